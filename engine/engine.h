#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arithmetic/adding_machine.h"
#include "arithmetic/chain.h"
#include "core/command.h"
#include "core/dialogs.h"
#include "core/formats.h"
#include "core/outcome.h"
#include "core/screen.h"
#include "engine/status_texts.h"
#include "entry/entry.h"
#include "history/keyed_history.h"
#include "memory/memory.h"
#include "session/day_files.h"
#include "session/session_keeper.h"
#include "statistics/statistics.h"
#include "tape/tape.h"
#include "tape/tape_rows.h"
#include "totals/grand_total.h"
#include "totals/vat.h"

// The calculator: every number and everything the screen shows. It takes the calculator's own
// commands, hands each to the part whose job it is, and applies what the part did: the one
// place that writes the screen's texts, hands steps to the tape and shows a refusal's box. It
// reaches a person only through Dialogs (message boxes and the tape file's dialog) and never
// reads a window.
namespace rachomat {

class Engine {
  public:
    // Starts as the window first shows it: normal mode, the tape off, display "0".
    Engine(Dialogs& dialogs, std::string decimalSeparator);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // False, and nothing happens, for a command that is not enabled. The argument goes with
    // Paste and RecallTapeRow (core/command.h). A command that would show or store a number
    // beyond the calculator's range is undone and a box says why.
    bool run(Command command, const CommandArgument& argument = kNoArgument);

    // The last command was refused without a box (a digit past what the display can show):
    // the window beeps.
    bool refused() const { return refused_; }

    const Screen& screen() const { return screen_; }
    // The screen before the last command, and the parts of it the command changed (ScreenPart
    // bits; the display's bit may be set for the same text written again, the settings' bit for
    // a setting chosen again).
    const Screen& previousScreen() const { return previous_; }
    unsigned lastChanges() const { return lastChanges_; }

    // The tape on screen: every step of this session as rows, or the kept day opened in its
    // place (Screen::tapeRows counts them, Screen::openDay names the day).
    const TapeRows& tapeRows() const { return openDay_ ? openDay_->rows : rows_; }

    // The session kept in the file at `path` from now on: with `restore`, what the file holds
    // comes back first (the rows on screen, the memory, the grand total and its count, the
    // tape's switch and file); without, this run's state replaces it. After that each
    // command's changes are on the disk before run() returns. What went wrong on the way comes
    // back as notes (also shown in the operation's panel), for a screen reader; the screen is
    // drawn anew after it.
    std::vector<std::string> keepSession(const std::string& path, bool restore = true);
    // No session kept any more, and its file deleted; the days kept stay where they are, and
    // new ones stay in memory.
    void forgetSession();
    bool keepsSession() const { return session_ != nullptr; }
    // The session at `path` shown as it is, kept by another window: its rows, memory and grand
    // total, and its days listed, with nothing of this run written there.
    void viewSession(const std::string& path);
    // The days kept beside the session at `path` listed, this run's new ones in memory (a run
    // that keeps no session).
    void listDaysBeside(const std::string& path);

    // Whether the row of the tape on screen (from 0) holds an amount that was keyed (typed,
    // pasted or recalled from the tape) in this tape's keys as the calculator knows them, so
    // that CorrectRow, DeleteRow and InsertRow take it: false for a result, a total, a row of a
    // kept day shown, and a row kept by a version that did not keep the keys.
    bool correctable(std::size_t row) const;
    // False for a row kept without the keys that made it (by a version that did not keep
    // them): such a row is never correctable.
    bool rowKeysKept(std::size_t row) const;

    // The days kept (the list of "Poprzednie taśmy"), newest first, and whether one of them can
    // be removed (false in a run that keeps no session, for a day on the disk).
    std::vector<KeptDay> keptDays() const { return days_.list(); }
    bool canRemove(const KeptDay& day) const { return day.inMemory || days_.writable(); }

    // A session's tape of more rows than this has its older days moved to their files when it is
    // kept (keepSession), so that it stays quick to read and write; a test may set it lower.
    static constexpr std::size_t kLargestTape = 100000;
    void setLargestTape(std::size_t rows) { largestTape_ = rows; }

    // The local time each row of the tape is made at (the system's clock unless set).
    void setClock(std::function<LocalTime()> clock) { clock_ = std::move(clock); }

    const std::string& decimalSeparator() const { return formats_.separator(); }
    void setDecimalSeparator(std::string separator);

  private:
    friend struct EngineInspection;  // tests, fuzzers and benchmarks read the parts

    // A command as run() runs it once enabled: undone, with a box, when a number would go out
    // of range. The tape's keys are what a correction runs again through it.
    void execute(Command command, const CommandArgument& argument);
    void dispatch(Command command, const CommandArgument& argument);
    // + - * / = % and the subtotal as an adding machine takes them.
    void addingMachineKey(Command command);
    void setLogic(Logic logic);
    std::uint32_t items() const;
    Outcome finishing(Outcome (Chain::*key)(const Entry&));
    std::optional<Outcome> finishPending();
    void changeMemory(Command command);
    void takeVat(Command command);
    void recallRow(std::size_t row);
    void readStep(Step&& step);
    void apply(Outcome&& outcome);
    void refuse(Refusal why);
    Outcome about() const;
    void refresh(unsigned alsoParts = 0);  // the screen from the parts
    void keepChanges();                    // this command's changes to the session's file
    void putAway(bool wholeSession);       // "Wyczyść taśmę" and "Nowa sesja"
    void undo();
    void openDay(const DayName& name);
    void removeDay(const DayName& name);
    void moveOlderDays(SessionState& state);
    LocalTime dayOfTape() const;

    // Check and correct. Everything a command can change of the numbers and texts, as the keys
    // of the tape start from it and a correction runs them again from it.
    struct Parts {
        Entry::State entry;
        Chain::State chain;
        AddingMachine::State column;
        Logic logic = Logic::Calculator;
        Statistics::State statistics;
        Decimal memory;
        GrandTotal::State grandTotal;
        DecimalPlaces places = DecimalPlaces::Floating;
        Rounding rounding = Rounding::HalfUp;
        VatRate vatRate = VatRate::Percent23;
        std::array<std::string, kPanelCount> panels;
        std::string caption;
    };
    Parts parts() const;
    void restoreParts(const Parts& parts);
    // The keys of the tape begin anew here, after `fixedRows` rows that have none.
    void beginKeys(std::size_t fixedRows);
    // What a key is measured against once it ran: the display's text then, and the rows and
    // steps of the tape.
    struct BeforeKey {
        unsigned version = 0;
        bool startsNew = false;
        std::size_t rows = 0;
        std::size_t steps = 0;
    };
    BeforeKey beforeKey() const;
    // A command run by a person, kept among the keys with what it did.
    void keepKey(Command command, const CommandArgument& argument, const BeforeKey& before);
    // What record `index` of `records` did, as it ran: its rows and the keyed number it took.
    void settleKey(std::vector<KeyedRecord>& records, std::size_t index, const BeforeKey& before);
    void restartAs(const StartSettings& settings);
    // The keys and their start as the session keeps them (those a person may still add to left
    // out), and a session's keys taken back: false, and the keys begun anew after every row, for
    // keys that do not make the rows the session kept.
    KeptKeys keptKeys() const;
    std::size_t keysToKeep() const;
    bool takeKeys(KeptKeys&& kept);
    // The keys run again from the last state kept at or before record `fromRecord` (a
    // checkpoint, or their start), their rows in place of those after it: false, with `refused`
    // said, where a key that was not refused is now (the parts and rows are then as the keys
    // left them, for the caller to put back).
    struct Refused {
        RefusalText why{"", Icon::None};  // the box the key gave
        std::size_t atRow = 0;
    };
    bool rerun(std::size_t fromRecord, Refused& refused);
    // The state before record `record` runs, kept every kCheckpointKeys records so that a
    // correction runs again only the keys from the last one before it.
    struct Checkpoint {
        std::size_t record = 0;
        std::size_t steps = 0;
        Parts parts;
        std::optional<std::size_t> typedFrom;
    };
    static constexpr std::size_t kCheckpointKeys = 4096;
    void checkpointBefore(std::size_t record);
    void correct(Command command, const CommandArgument& argument);
    // The edit made and the tape computed again (false: refused with a box, nothing changed).
    bool edit(KeyedEdit& edit);
    // The tape file told of an edit made: the rows from `fromRow` on that differ from `before`
    // (the rows as they were from there on, which the edit shifted by the rows it added).
    void tellTape(TapeCorrection&& told, std::size_t fromRow, const std::vector<PaperRow>& before);
    std::vector<PaperRow> rowsFrom(std::size_t row) const;
    std::size_t editedRow(const KeyedEdit& change) const;
    void undoCorrection();
    void redoCorrection();
    SessionState sessionState() const;
    Column column() const;   // the logic and the adding machine's column, as the session keeps them
    void noteSessionKept();  // what the file holds now, for the next changes

    Dialogs& dialogs_;
    Formats formats_;
    StatusTexts status_;
    Entry entry_;
    Tape tape_;
    Chain chain_;
    AddingMachine machine_;
    Logic logic_ = Logic::Calculator;
    Statistics statistics_;
    Memory memory_;
    GrandTotal grandTotal_;
    Vat vat_;
    TapeRows rows_;
    std::function<LocalTime()> clock_ = localTimeNow;
    std::size_t largestTape_ = kLargestTape;
    Screen screen_;
    Screen previous_;
    unsigned lastChanges_ = 0;
    unsigned shownVersion_ = 0;
    unsigned shownMemoryVersion_ = 0;
    unsigned shownGrandTotalVersion_ = 0;
    bool refused_ = false;

    // The days kept, the one shown in place of the tape, and what Undo takes back: the rows,
    // memory and grand total before a tape was put away (as the day named, unless it had no
    // rows), or a day removed. It lasts while the tape, the memory and the grand total stay as
    // the command left them (`left`, taken once it ran).
    DayShelf days_;
    struct OpenedDay {
        DayName name;
        TapeRows rows;
    };
    std::optional<OpenedDay> openDay_;
    struct TapeMark {
        unsigned rowsGeneration = 0;
        std::size_t rows = 0;
        unsigned notesVersion = 0;
        Decimal memory;
        Decimal grandTotal;
        std::uint32_t grandTotalCount = 0;
        bool operator==(const TapeMark&) const = default;
    };
    TapeMark tapeMark() const;
    struct Undoable {
        bool removedDay = false;
        std::optional<DayName> day;
        TapeRows rows;
        KeyedHistory keys;
        Parts keysStart;
        Decimal memory;
        GrandTotal::State grandTotal;
        std::optional<TapeMark> left;
    };
    std::optional<Undoable> undo_;

    // The keys of the tape on screen and the state they start from; the record whose keys began
    // the number on the display, while it is the one typed; the corrections Undo takes back
    // (the last last) and those Redo does again.
    KeyedHistory keys_;
    Parts keysStart_;
    std::optional<std::size_t> typedFrom_;
    unsigned keysBegun_ = 0;  // changes whenever the keys begin anew
    std::vector<Checkpoint> checkpoints_;
    std::vector<KeyedEdit> corrections_;
    std::vector<KeyedEdit> redone_;
    // While the keys run again: no box, no tape line, the steps made at the time of the key
    // (`keyTime_`); and whether the key refused or gave a box (a figure of too few data), and
    // that box.
    bool rerunning_ = false;
    std::int64_t keyTime_ = 0;
    bool refusedNow_ = false;
    RefusalText refusal_{"", Icon::None};  // the box of the last refusal, or of a box a key gave

    // The session's file, and what it holds as of the last command kept.
    std::unique_ptr<SessionKeeper> session_;
    struct KeptState {
        std::size_t rows = 0;
        unsigned rowsGeneration = 0;
        unsigned notesVersion = 0;
        std::map<std::size_t, std::string> notes;
        Decimal memory;
        GrandTotal::State grandTotal;
        bool tapeOn = false;
        std::string tapeFile;
        Column column;
        unsigned keysBegun = 0;
        std::size_t keys = 0;
    } kept_;
};

}  // namespace rachomat
