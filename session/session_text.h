#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/day_name.h"
#include "core/decimal.h"
#include "core/logic.h"
#include "history/keyed_history.h"
#include "tape/tape_table.h"

// The session as it is kept on the disk between runs: the rows of the tape on screen with their
// numbers, the memory, the grand total and its count, and the tape's switch with its file.
//
// The file is UTF-8 text with LF line ends. Its first line names the format and its version:
//   rachomat-session 2
// (a file of version 1, with rows as texts, is read as well).
// Then come batches, one a command that changed something, each ended by a line
//   end HASH
// where HASH is the 16 hex digits of the 64-bit FNV-1a hash of the batch's lines before it (LF
// included). A batch holds records, one a line, a later record of a kind replacing an earlier:
//   memory NUMBER            the memory register
//   grand-total NUMBER COUNT the grand total and how many results it holds
//   tape on|off [PATH]       the switch "Zapis do pliku" and the file chosen, if any
//   item TIME|- NUMBER|- COUNT MARK
//                            a row of the tape on screen, after those before it: when it was
//                            made (202612131405 is 13.12.2026 14:05), its amount ("-": none),
//                            the count a total holds (0: none told) and the rest of the line
//                            its mark ("+", "VAT 23%", ...)
//   note ROW TEXT            the note of the row numbered ROW (from 1); an empty TEXT: none
//   row NUMBER|- TEXT        a row kept by version 1 as its text, after those before it
//   day NAME FROM TO NUMBER NUMBER COUNT
//                            the rows FROM to TO (from 0, TO not included) and their notes leave
//                            this tape for the kept day NAME ("2026-12-14", "2026-12-14#2"),
//                            with that day's memory, grand total and count; the rows after them
//                            move up. Applied at the batch's end, in order. The day's file is
//                            written after the batch, and the session then written anew without
//                            them: a start that finds the record finishes the move (it writes
//                            the day's file where it is missing), so a crash never loses the rows
//                            nor keeps them twice.
//   taken-back NAME          the kept day NAME came back into this tape (undone): its file, while
//                            still there, is removed at the next start
//   column LOGIC NUMBER COUNT NUMBER|-
//                            the logic (calculator or adding), and the adding machine's column:
//                            its total, how many amounts it holds, its last amount ("-": none);
//                            written once either is not as at a first start
// Since version 3 the session also keeps the keys that made the rows, so that an amount keyed
// can be corrected after a restart. They apply at the batch's end, in order:
//   keys-start FIXED LOGIC PLACES ROUNDING VAT NUMBER NUMBER COUNT FLAGS NUMBER|- NUMBER NUMBER
//              OPERATION COUNT NUMBER COUNT NUMBER|- TEXT
//                            the keys begin anew after the first FIXED rows (which have none),
//                            from this state: the settings (as the "column" and replay words
//                            write them), the memory, the grand total and its count; FLAGS, four
//                            of "0" and "1": the display's number starts anew at the next digit,
//                            it is new for the pending operation, it was typed whole, the
//                            statistics mode is on; the display's exact number; the running
//                            total, the first operand, the operation pending (0 to 4) and the
//                            amounts counted; the column's total, amounts and last amount; and
//                            the rest of the line the display's text
//   keys-start-list NUMBER...   the statistics' data list then
//   keys-start-text N TEXT   the text of status panel N (0 to 3) then, or of the caption (4)
//   keys TEXT                keys that type a number, one character each: the digits, "." the
//                            point, "~" the sign key, "<" Backspace
//   keys-new TEXT            the same, keyed by a correction: they begin a number of their own
//   key TIME WORD REFUSED NUMBER|- [ARGUMENT]
//                            a command: when it ran, its word (history/keyed_history.cpp),
//                            1 where it was refused with a box (else 0), the amount its first
//                            row had before it was first corrected ("-": none), and for a paste
//                            the number pasted, for a recall of a row RECORD|- ROW: the key
//                            (counted from the start of the keys) whose rows hold it and the row
//                            among them, or "-" and the row's number among the fixed ones
//   restart TIME LOGIC PLACES ROUNDING VAT
//                            the program started again: nothing pending, these settings
// A "day" record ends the keys: its rows are fixed from then on.
// A NUMBER is exact: its digits, "E", its exponent ("-12345E-2" is -123.45). Between a record's
// word and its fields goes one blank; a row's text, a mark and a note are the rest of the line,
// with "%", LF and CR written as "%25", "%0A" and "%0D".
//
// A batch is written whole with one write; a crash or a power cut during it leaves a tail
// without its "end" line, which reading drops: the session loses at most the command that was
// being kept. Anything else that is not as above makes the whole file unreadable.
namespace rachomat {

inline constexpr int kSessionVersion = 3;

// The logic of the keys and the adding machine's column.
struct Column {
    Logic logic = Logic::Calculator;
    Decimal total;
    std::uint32_t items = 0;
    std::optional<Decimal> last;

    bool operator==(const Column&) const = default;
};

// A day's tape put away, as a day's file keeps it: its rows and notes (by row, from 0), and the
// memory, grand total and count it had then.
struct KeptTape {
    std::vector<PaperRow> rows;
    std::map<std::size_t, std::string> notes;
    Decimal memory;
    Decimal grandTotal;
    std::uint32_t grandTotalCount = 0;
};

// A day a session's file gave away (its "day" record), whose own file may not be written yet.
struct HandedDay {
    DayName name;
    KeptTape tape;
};

// The keys of the tape and the state they start from, as the engine's parts hold it.
struct KeysStart {
    std::size_t fixedRows = 0;
    StartSettings settings;
    Decimal memory;
    Decimal grandTotal;
    std::uint32_t grandTotalCount = 0;
    std::string entryText = "0";
    std::optional<Decimal> entryExact;
    bool startsNew = false;
    bool newNumber = false;
    bool typedWhole = false;
    Decimal chainTotal;
    Decimal chainFirst;
    int pending = 0;
    std::uint32_t chainItems = 0;
    Decimal columnTotal;
    std::uint32_t columnItems = 0;
    std::optional<Decimal> columnLast;
    bool statisticsOn = false;
    std::vector<Decimal> values;
    std::array<std::string, 5> texts;  // the four panels and the caption
};
struct KeptKeys {
    KeysStart start;
    std::vector<KeyedRecord> records;
};

struct SessionState {
    std::vector<PaperRow> rows;
    std::map<std::size_t, std::string> notes;  // by row, from 0
    Decimal memory;
    Decimal grandTotal;
    std::uint32_t grandTotalCount = 0;
    bool tapeOn = false;
    std::string tapeFile;          // empty while none was chosen
    std::optional<Column> column;  // nothing: none kept (the logic is the window's setting)
    std::optional<KeptKeys> keys;  // nothing: none kept (a version before 3, or a day handed over)
    // Read only, never written whole: the days the file gave away, and those taken back.
    std::vector<HandedDay> handedOver;
    std::vector<DayName> takenBack;
};

// Why a file is no session this program can read.
enum class SessionProblem {
    NotASession,   // no first line of the format: another file, random bytes, cut in its first line
    NewerVersion,  // a version this program does not know
    Damaged,       // a batch whose hash, record or number is wrong
    TooLarge,      // larger than any session this program writes
};

// Sessions grow about 80 bytes a row; a file beyond this is no session of ours.
inline constexpr std::size_t kLargestSession = 256u * 1024 * 1024;

// One batch being put together: the records of one command's changes.
class SessionBatch {
  public:
    void row(const PaperRow& row);
    void note(std::size_t row, const std::string& text);  // row from 0
    void memory(const Decimal& value);
    void grandTotal(const Decimal& total, std::uint32_t count);
    void tape(bool on, const std::string& file);
    void column(const Column& column);
    // The rows `from` to `to` (from 0) leave the tape for the day `name`, which keeps the memory
    // and grand total given; first in its batch.
    void handOver(const DayName& name, std::size_t from, std::size_t to, const Decimal& memory,
                  const Decimal& grandTotal, std::uint32_t count);
    void takenBack(const DayName& name);
    // The keys begin anew from `start`; a key after those before it (a Keys record open for
    // more keys is not written until another follows it).
    void keysStart(const KeysStart& start);
    void key(const KeyedRecord& record);

    bool empty() const { return lines_.empty(); }
    // The batch's lines with its "end" line.
    std::string text() const;

  private:
    std::string lines_;
};

// The first line of every session file.
std::string sessionHeader();

// A whole file holding `state` in one batch (neither its days handed over nor those taken back).
std::string sessionText(const SessionState& state);
// A whole file holding `state` and the record that the days named came back into it.
std::string sessionText(const SessionState& state, const std::vector<DayName>& takenBack);

struct SessionReading {
    SessionState state;
    std::optional<SessionProblem> problem;  // set: nothing of `state` is to be used
    std::size_t wholeBytes = 0;             // the bytes of the header and the complete batches
    std::size_t batches = 0;                // complete batches read
    int version = 0;                        // the format's version the file was written in
};

SessionReading readSession(std::string_view bytes);

// The rows `from` to `to` of the state and their notes moved out into a day of its own, which
// takes the memory and grand total of `totals` (appended to state.handedOver), as a "day" record
// does: false, and nothing moved, for rows that are not there.
bool handOverRows(SessionState& state, const DayName& name, std::size_t from, std::size_t to,
                  KeptTape&& totals);

// "-12345E-2": a number as the session writes it, and back (nothing for anything else).
std::string exactText(const Decimal& x);
std::optional<Decimal> readExact(std::string_view text);

}  // namespace rachomat
