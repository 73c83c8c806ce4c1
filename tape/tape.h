#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dialogs.h"
#include "core/formats.h"
#include "core/step.h"
#include "tape/tape_table.h"

// The tape: the switch "Zapis do pliku", the file chosen with "Przegladaj", and every step
// written to it as lines. It writes only while it is switched on, in Windows-1250 with CR LF,
// and asks for a file when none is chosen.
namespace rachomat {

// The subtotal's mark on screen, and in the tape file, whose code page has no such character.
inline constexpr const char* kSubtotalMark = "\u25C7";  // ◇
inline constexpr const char* kSubtotalFileMark = "<>";

// One line of a step as the tape writes it (UTF-8, without its line end), with the number it
// gives, if any: a result, a figure, a value of the data list, the memory.
struct TapeRow {
    std::string text;
    std::optional<Decimal> result;
};

// How many rows a step has (a figure: "DANE:", its data, the figure; any other step: one), and
// each of them, its numbers in the decimal places of the step.
std::size_t tapeRowCount(const Step& step);
TapeRow tapeRow(const Step& step, std::size_t row, const Formats& formats);

// A correction of the tape on screen, as the tape file tells it: what was done on which row
// (numbered from 1), and the rows that differ after it, each with its number.
struct TapeCorrection {
    enum class Kind { Corrected, Deleted, Inserted, Undone, Redone };
    Kind kind = Kind::Corrected;
    std::size_t row = 0;
    Decimal before;  // the amount corrected or deleted
    Decimal after;   // the amount it was corrected to, or inserted
    Operation sign = kAddition;  // of an amount inserted
    std::vector<std::pair<std::size_t, PaperRow>> changed;
};

// The lines of a correction: "KOREKTA poz. 12: 9.99 -> 19.99", "KOREKTA poz. 12: usunięto
// 9.99", "KOREKTA poz. 12: wstawiono - 5", "KOREKTA cofnięta", "KOREKTA ponowiona", then
// "poz. 13:  29.99 *" for each row that differs, its number in the places given.
std::vector<std::string> correctionLines(const TapeCorrection& correction,
                                         const Formats& formats);

class Tape {
  public:
    Tape(Dialogs& dialogs, const Formats& formats) : dialogs_(dialogs), formats_(formats) {}
    ~Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    void toggle();  // a click on "Zapis do pliku": off closes the file, its name stays chosen
    void browse();  // a click on "Przegladaj"
    // The switch and the file as a session kept them. A file chosen and gone since turns the
    // switch off (false); the file is opened at the first line, as after a click.
    bool restore(bool on, const std::string& file);

    // Writes the step's lines while the tape is on.
    void read(const Step& step);
    // Writes a correction's lines after those before, while the tape is on: the file is never
    // written anew.
    void read(const TapeCorrection& correction);

    bool isOn() const { return on_; }
    const std::string& fileName() const { return fileName_; }
    int descriptor() const { return fd_; }  // -1 while no file is open
    // True once after a file was chosen and opened: the caption then names it.
    bool takeNewFile() {
        const bool chosen = newFile_;
        newFile_ = false;
        return chosen;
    }

  private:
    void record(const std::string& line);  // appends one line, asking for a file when none
    bool chooseAndOpen();                  // true when a file is then open
    bool open(const std::string& path);
    void close();
    void writeLine(const std::string& line);  // reports a failed write in a box

    Dialogs& dialogs_;
    const Formats& formats_;
    bool on_ = false;
    int fd_ = -1;
    std::string fileName_;  // the file chosen in the dialog; empty until one is chosen
    bool newFile_ = false;
};

}  // namespace rachomat
