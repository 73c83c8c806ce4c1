#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "core/decimal.h"
#include "core/logic.h"
#include "core/places.h"
#include "core/vat_rate.h"

// What was keyed since the tape on screen began: every command that counts for the numbers, in
// order, with the rows each made. It is what a correction changes: a keyed amount's keys put
// right, taken out with the key after them, or an amount keyed before them; the engine then runs
// the keys again and every row, total and register follows. The rows before the keys began (kept
// by a version that kept no keys) are fixed: none of them can be corrected.
namespace rachomat {

// The settings a start of the program puts in force (the window's, and the logic the session
// kept).
struct StartSettings {
    DecimalPlaces places = DecimalPlaces::Floating;
    Rounding rounding = Rounding::HalfUp;
    VatRate vatRate = VatRate::Percent23;
    Logic logic = Logic::Calculator;

    bool operator==(const StartSettings&) const = default;
};

struct KeyedRecord {
    enum class Kind : std::uint8_t {
        Keys,     // a run of the keys that type a number: `text` holds them (kKeyChars)
        Command,  // any other command that counts for the numbers
        Restart,  // the program started again here: nothing pending, the settings of `settings`
    };
    Kind kind = Kind::Command;
    Command command = Command::Digit0;
    bool refused = false;  // the command was refused, with a box, when it ran
    // Keys of an amount a correction keyed: they begin a number of their own.
    bool newNumber = false;
    StartSettings settings;
    std::int64_t time = 0;  // when it ran (LocalTime::packed)
    // Keys: the keys; Paste: the number pasted, as the display takes it ("1234.56").
    std::string text;
    // RecallTapeRow: the row recalled, as the record that made it and the row among its rows;
    // with no record, a fixed row by its number (or none, the record that made it taken out).
    std::optional<std::size_t> recalledRecord;
    std::size_t recalledRow = 0;
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

    // What it did when it last ran: the rows it made, and, when it took a keyed number (its
    // first row is that amount), the record whose keys began the number.
    std::size_t firstRow = 0;
    std::size_t rows = 0;
    std::optional<std::size_t> amountFrom;
    Decimal rowAmount;  // that first row's amount
    // Its first row's amount before the first correction of it, which the row shows.
    std::optional<Decimal> was;
};

// The keys of a Keys record, each one character: the digit keys, the point, the sign key and
// Backspace.
inline constexpr char kPointKey = '.';
inline constexpr char kSignKey = '~';
inline constexpr char kBackspaceKey = '<';
std::optional<char> keyCharOf(Command command);  // nothing for another command
Command commandOfKey(char key);                  // key one of the above

// The word a command kept among the keys is written with where they are kept ("add",
// "square-root"), and the command of a word: nothing for another command or word.
const char* keyedWord(Command command);
std::optional<Command> keyedCommandByWord(std::string_view word);

// Whether a command is kept among the keys: all but those of the tape file, the tape on screen
// and its days, Undo and Redo, the corrections themselves and About.
bool isKeyed(Command command);

// The keys that type an amount as a person would: its digits, the point and its decimals (the
// point even for a whole number: in places A a whole number typed without one is in grosze),
// the sign key after them for a negative one. Nothing for an amount the display could not take
// (more than 15 significant digits, or beyond its range).
std::optional<std::string> keysOfAmount(const Decimal& amount);

// A change of the records: those from `from` on, `removed` of them, replaced by `inserted`.
// Undone by the change the other way round (inverse()).
struct KeyedEdit {
    std::size_t from = 0;
    std::vector<KeyedRecord> removed;
    std::vector<KeyedRecord> inserted;
    // The last record removed and the last inserted are one (the key that took an amount
    // corrected): what names it follows it.
    bool lastKept = false;
    // The notes of the rows of records taken out (kept here, so that the edit undone brings them
    // back), and those the records put in get: by the record's place among them and the row's
    // among its rows.
    struct Note {
        std::size_t record = 0;
        std::size_t row = 0;
        std::string text;
    };
    std::vector<Note> removedNotes;
    std::vector<Note> insertedNotes;
    // The recalls after it of rows it took out: by the recall's place after the edit, the record
    // and row they named before it, so that the edit undone makes them name those again
    // (`recallsLost` filled as the edit is made, `recallsFound` given back as it is undone).
    struct Recall {
        std::size_t at = 0;
        std::optional<std::size_t> record;
        std::size_t row = 0;
    };
    std::vector<Recall> recallsLost;
    std::vector<Recall> recallsFound;

    KeyedEdit inverse() const {
        KeyedEdit back{from, inserted, removed, lastKept, insertedNotes, removedNotes, {}, {}};
        // The recalls lost named places after this edit; before it they stood `shift` earlier.
        const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(inserted.size()) -
                                     static_cast<std::ptrdiff_t>(removed.size());
        for (Recall r : recallsLost) {
            r.at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r.at) - shift);
            back.recallsFound.push_back(r);
        }
        return back;
    }
};

class KeyedHistory {
  public:
    // No keys, after `fixedRows` fixed rows.
    void clear(std::size_t fixedRows);
    std::size_t fixedRows() const { return fixedRows_; }
    const std::vector<KeyedRecord>& records() const { return records_; }
    std::vector<KeyedRecord>& records() { return records_; }
    bool empty() const { return records_.empty(); }

    // The record that made a row, if any.
    std::optional<std::size_t> recordOfRow(std::size_t row) const;
    // The record whose first row is a keyed amount: the row is that amount.
    std::optional<std::size_t> keyedRecordOfRow(std::size_t row) const;

    // The changes of the keys that put right, take out, or key an amount before the keyed
    // amount of `row` (keyedRecordOfRow). The time of the records keyed for it is `time`.
    std::optional<KeyedEdit> correction(std::size_t row, const Decimal& amount) const;
    std::optional<KeyedEdit> deletion(std::size_t row) const;
    std::optional<KeyedEdit> insertion(std::size_t row, const Decimal& amount,
                                       Operation sign) const;
    // The records with the edit made (the rows each made are then the old ones until they run
    // again); a recall of a row made by a record after it still names that row.
    void apply(KeyedEdit& edit);

  private:
    // The records of the keyed amount of record `at`: from the one that began it to `at`
    // itself, and among them the ones that typed it.
    struct Span {
        std::size_t from;
        std::vector<std::size_t> typing;
    };
    Span spanOf(std::size_t at) const;
    KeyedEdit replacing(const Span& span, std::size_t to, std::vector<KeyedRecord> keyed,
                        bool keepLast) const;

    std::size_t fixedRows_ = 0;
    std::vector<KeyedRecord> records_;
};

}  // namespace rachomat
