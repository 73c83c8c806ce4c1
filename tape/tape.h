#pragma once

#include <string>
#include <vector>

#include "arithmetic/operation.h"
#include "core/dialogs.h"
#include "core/formats.h"
#include "core/screen.h"

// The tape: the switch "Zapis do pliku", the file chosen with "Przegladaj", and every line
// written to it. Each calculation hands over its numbers; the tape writes its line only while
// it is switched on, in Windows-1250 with CR LF, and asks for a file when none is chosen.
namespace rachomat {

class Tape {
  public:
    Tape(Dialogs& dialogs, StatusTexts& status, const Formats& formats)
        : dialogs_(dialogs), status_(status), formats_(formats) {}
    ~Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    void toggle();  // a click on "Zapis do pliku": off closes the file, its name stays chosen
    void browse();  // a click on "Przegladaj"

    bool isOn() const { return on_; }
    const std::string& fileName() const { return fileName_; }
    int descriptor() const { return fd_; }  // -1 while no file is open

    // The lines. `start` is the value the operation started from; `shown` the display text of
    // a chained step's number, exactly as it stood.
    void chainedStep(const Decimal& start, Operation op, const std::string& shown,
                     const Decimal& total);
    void calculation(const Decimal& start, Operation op, const Decimal& operand,
                     const Decimal& result);
    // " 250 *  23 % =  57.5": the value reached, the pending operation (" * " with none).
    void percent(const Decimal& start, Operation op, const Decimal& percent,
                 const Decimal& result);
    // "sqr  9 =  3": the key's caption, its argument and its result.
    void function(const char* caption, const Decimal& argument, const Decimal& result);
    void statistics(const std::vector<Decimal>& values, const char* label,
                    const Decimal& figure);

  private:
    void record(const std::string& line);  // appends one line, asking for a file when none
    bool chooseAndOpen();                  // true when a file is then open
    bool open(const std::string& path);
    void close();
    void writeLine(const std::string& line);  // reports a failed write in a box

    Dialogs& dialogs_;
    StatusTexts& status_;
    const Formats& formats_;
    bool on_ = false;
    int fd_ = -1;
    std::string fileName_;  // the file chosen in the dialog; empty until one is chosen
};

}  // namespace rachomat
