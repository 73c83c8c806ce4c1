#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs.h"
#include "core/screen.h"
#include "engine/engine.h"
#include "frontend/actions.h"
#include "frontend/control.h"
#include "frontend/layout.h"
#include "frontend/presentation.h"
#include "frontend/printout.h"
#include "frontend/tape_lines.h"
#include "session/session_io.h"
#include "tape/tape_export.h"

// What the Qt window and the Windows window share between a person and the engine: which key
// does what, what the menus hold, where the focus goes, the text Ctrl+C copies, and what a
// screen reader hears after each command. A window gives it a Surface, hands it every key,
// click and menu choice, and renders and focuses what it is told.
namespace rachomat {

// What a window keeps between runs (Qt's settings, the Windows registry) and gives the front end
// when it starts: whether the tape pane is shown, the settings of results, the VAT rate, the
// width the pane was dragged to (twips; 0 for the default), and whether the session is kept for
// the next run ("Pamiętaj sesję").
struct KeptSettings {
    bool tapePaneShown = false;
    DecimalPlaces places = DecimalPlaces::Floating;
    Rounding rounding = Rounding::HalfUp;
    VatRate vatRate = VatRate::Percent23;
    int tapePaneWidth = 0;
    bool rememberSession = true;
    Logic logic = Logic::Calculator;

    bool operator==(const KeptSettings&) const = default;
};

// "Poprzednie taśmy…": the days kept, newest first, in a list of these columns, a line a day with
// what a screen reader hears of it; whether it can be opened (not damaged) and removed (not in a
// window that keeps nothing). The dialog's buttons open the day selected, remove it, or close.
inline constexpr const char* kKeptDaysTitle = "Poprzednie taśmy";
inline constexpr std::array<const char*, 4> kKeptDayHeaders{"Dzień", "Pozycje", "GT", "Uwagi"};
inline constexpr const char* kOpenDayButton = "Otwórz";
inline constexpr const char* kRemoveDayButton = "Usuń";
inline constexpr const char* kCloseDaysButton = "Zamknij";
inline constexpr const char* kNoKeptDaysText = "Nie ma zachowanych taśm";
struct KeptDayLine {
    std::array<std::string, 4> cells;
    std::string heard;
    bool canOpen = true;
    bool canRemove = true;
};
// What the person chose in it: a line opened or removed.
struct KeptDayChoice {
    std::size_t line = 0;
    bool remove = false;
};

// What a window does for the front end besides the dialogs: draw the screen, speak, beep,
// show a short notice at the display, hold the clipboard, and show its tape pane and move the
// focus where the front end says.
class Surface : public Dialogs {
  public:
    // The whole screen; `before` is what was shown until now (nothing the first time), so a
    // window may redraw only what changed.
    virtual void render(const Screen& screen, const Screen* before) = 0;
    // Said to a screen reader without moving the focus.
    virtual void announce(const std::string& text) = 0;
    virtual void beep() = 0;
    // A notice near the display, and the same notice gone (the front end says when).
    virtual void showNotice(const std::string& text) = 0;
    virtual void hideNotice(const std::string& text) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // The settings a window keeps for the next run, each time one of them changes.
    virtual void keep(const KeptSettings& /*settings*/) {}

    // The tape on screen, for a window that has one (a window without one keeps the defaults):
    // shown or hidden, the lines a person selected in it (Frontend::tapeLines()), its current
    // line, and whether it has the focus; the note of a line's row edited in place (the window
    // hands the text kept to Frontend::noteTapeLine()).
    virtual void showTapePane(bool /*shown*/) {}
    virtual std::vector<std::size_t> selectedTapeLines() const { return {}; }
    virtual std::optional<std::size_t> currentTapeLine() const { return std::nullopt; }
    virtual void setCurrentTapeLine(std::size_t /*line*/) {}
    virtual bool tapePaneHasFocus() const { return false; }
    virtual void editTapeNote(std::size_t /*line*/) {}
    // Check and correct: the column of the pane's current cell (nothing where the pane has no
    // columns of its own to move between); the amount of a line's row edited in place in its
    // "Kwota" cell, starting from the amount as its cell shows it without the mark (the window
    // hands the text kept, on Enter, to Frontend::correctTapeLine(); Esc drops it); and the
    // amount to insert before a line's row asked for in a modal box titled kInsertRowTitle
    // with kInsertRowPrompt (the text typed, or nothing when the person left it).
    virtual std::optional<TapeColumn> currentTapeColumn() const { return std::nullopt; }
    virtual void editTapeAmount(std::size_t /*line*/) {}
    virtual std::optional<std::string> askInsertedAmount(std::size_t /*line*/) {
        return std::nullopt;
    }
    // The focus moved to the pane, or to a control of the keypad.
    virtual void focusTapePane() {}
    virtual void focusControl(Control /*control*/) {}

    // The tape handed over. The printer and the range (every row, or the selection where there
    // is one) chosen in the system's print dialog, and the pages drawn there as they are, line
    // by line in a fixed-width face within kPrintMarginMillimetres of margin: false when the
    // person left the dialog or the printing failed. A file and its format chosen in the
    // system's save dialog, which proposes `proposedName` in the person's documents folder, or
    // nothing when the person left it. The date and time a printout is dated with.
    virtual bool printTape(const TapePrintout& /*printout*/) { return false; }
    virtual std::optional<TapeFileChoice> chooseTapeExportFile(
        const std::string& /*proposedName*/) {
        return std::nullopt;
    }
    virtual LocalTime now() const { return localTimeNow(); }

    // "Poprzednie taśmy…" as a modal dialog of the window (its title kKeptDaysTitle), `current`
    // selected first: the line chosen and what for, or nothing when the person closed it. "Otwórz"
    // (and Enter, a double click) is disabled on a line that cannot be opened, "Usuń" (and
    // Delete) on one that cannot be removed.
    virtual std::optional<KeptDayChoice> chooseKeptDay(const std::vector<KeptDayLine>& /*lines*/,
                                                       std::size_t /*current*/) {
        return std::nullopt;
    }
};

// Said after MS, M+ and M- with the memory's plain form, and after MC.
inline constexpr const char* kMemoryHeard = "Pamięć M: ";
inline constexpr const char* kMemoryEmptyHeard = "Pamięć M pusta";
// Said after the grand total was cleared (after GT itself: grandTotalDescription()).
inline constexpr const char* kGrandTotalClearedHeard = "Suma GT wyczyszczona";
// Said before the subtotal's number.
inline constexpr const char* kSubtotalHeard = "Podsuma ";
// Said after "Nowa sesja".
inline constexpr const char* kNewSessionHeard = "Nowa sesja: taśma, pamięć i GT puste";
// Said after "Wyczyść taśmę", Undo, and a kept day closed or removed.
inline constexpr const char* kTapeClearedHeard =
    "Taśma wyczyszczona, zachowana w poprzednich taśmach";
inline constexpr const char* kUndoneHeard = "Cofnięto";
inline constexpr const char* kDayClosedHeard = "Bieżąca taśma";
inline constexpr const char* kDayRemovedHeard = "Taśma usunięta, Ctrl+Z ją przywróci";

// Check and correct: what is heard after a correction, a deletion and an insertion (the
// display's number follows), after Redo, and why a row or a text typed for it was not taken;
// the box that asks for an amount to insert.
inline constexpr const char* kCorrectedHeard = "Poprawiono, taśma przeliczona: ";
inline constexpr const char* kRowDeletedHeard = "Usunięto pozycję, taśma przeliczona: ";
inline constexpr const char* kRowInsertedHeard = "Wstawiono pozycję, taśma przeliczona: ";
inline constexpr const char* kRedoneHeard = "Ponowiono";
inline constexpr const char* kResultNotCorrectable =
    "Tej pozycji nie można poprawić: to wynik, nie wpisana kwota";
inline constexpr const char* kKeysNotKept =
    "Tej pozycji nie można poprawić: taśma nie zachowała klawiszy, którymi ją wpisano";
inline constexpr const char* kNotAnAmount = "To nie jest kwota";
inline constexpr const char* kInsertRowTitle = "Wstaw pozycję";
inline constexpr const char* kInsertRowPrompt =
    "Kwota ze znakiem (+ albo −), wpisana przed tą pozycją:";

// Above the tape pane while a kept day is shown in its place: "Taśma z dnia 14.12.2026, tylko do
// odczytu" (empty for the tape of this session).
std::string tapePaneTitle(const Screen& screen);

// The lines of "Poprzednie taśmy…" for the days kept, each GT in the places of results.
std::vector<KeptDayLine> keptDayLines(const std::vector<KeptDay>& days, const Engine& engine);

// The question before a kept day is removed.
std::string removeDayQuestion(const KeptDay& day);

// The text that "Kopiuj" copies for a row of the tape numbered `number` (from 1): its cells
// separated by tabs, the amount in its plain form in the places of results ("3\t7,99\t+\tFaktura
// 12"), so that a spreadsheet puts the amounts in a column of numbers of their own.
std::string copiedRow(std::size_t number, const PaperRow& row, std::string_view note,
                      const Formats& formats);

// The name the save dialog proposes for the tape: "taśma-2026-12-13.csv", dated `today`.
std::string proposedTapeFileName(const LocalTime& today);

// What Ctrl+C copies: the display's number without its sign position, its point written as the
// system's decimal separator ("1350,06"), so that a spreadsheet reads it as a number.
std::string copiedText(const Screen& screen, std::string_view separator);

// What a screen reader hears after a command that showed no box, or nothing.
std::optional<std::string> heardAfter(Command command, const Screen& before, const Screen& after);

// A menu's item as a window shows it: the text with its key after a tab ("Kopiuj\tCtrl+C"),
// whether it can be chosen now, whether it can be checked and is; or a separator. `action` is its
// row in actions(), which the window hands back to perform() when the item is chosen. Items with a
// submenu's title stand together, and the window puts them in a submenu of that title.
struct MenuEntry {
    std::size_t action = 0;
    std::string text;
    bool enabled = true;
    bool checkable = false;  // a choice or a switch, checked or not
    bool checked = false;
    bool separator = false;
    std::string submenu;
};

// The items of a menu, in order, for a screen, a tape pane shown or not and a session kept or
// not: each enabled where its command is, and a switch labelled or checked by its state.
// "Pamiętaj sesję" is disabled where the session is another window's (`sessionHeld` false).
std::vector<MenuEntry> menuEntries(MenuPlace place, const Screen& screen, bool tapePaneShown,
                                   bool sessionKept = true, bool sessionHeld = true);

// The control the focus goes back to when it leaves the tape pane, when no enabled control of
// the keypad had it before: the display, where every key of the calculator works.
inline constexpr Control kKeypadHome = Control::wyswietlacz;

class Frontend : private Dialogs {
  public:
    Frontend(Surface& surface, std::string decimalSeparator);

    // Draws the whole screen (the first time, or anew); a window starts with what it kept,
    // and the session kept in the system's place for it (session/session_io.h), or in
    // `sessionFile` (none when empty). A session that could not come back is said once. The
    // first window of a session holds it (a lock on `sessionFile`.lock, released when the
    // process ends); a second one shows what it holds, keeps nothing, and says so once.
    void start();
    void start(const KeptSettings& kept);
    void start(const KeptSettings& kept, const std::string& sessionFile);

    // A click on a control (a button pressed, a check box toggled by the person): false when
    // the control is disabled.
    bool click(Control control);
    // A command, with its argument: false when it is not enabled. The window draws what it
    // changed, and a screen reader hears what it says. GrandTotal right after GrandTotal, with
    // no key of the calculator between, clears the grand total (ClearGrandTotal).
    bool run(Command command, const CommandArgument& argument = kNoArgument);
    // A key pressed anywhere in the window: true when it was the calculator's (the window then
    // passes it on no further).
    bool key(const KeyStroke& stroke);
    // Any key or click of a person, the calculator's or not: a notice at the display goes.
    void input();

    // The items of a menu, in order, as things stand now.
    std::vector<MenuEntry> menu(MenuPlace place) const;
    // An action of the table done, as its key or its menu item does it: false when it did
    // nothing (its command not enabled, no pane to move to).
    bool perform(std::size_t action);

    // The focus: a control of the keypad took it, or the pane did. The pane, reached with no
    // current row, starts at the newest; leaving it, the focus goes back to the control that
    // had it before (kKeypadHome when that one is gone or disabled).
    void controlFocused(Control control);
    void tapePaneFocused();

    bool tapePaneShown() const { return tapePaneShown_; }
    void toggleTapePane();
    // "Pamiętaj sesję": off deletes the kept session, on keeps this run's from now on.
    bool sessionKept() const { return engine_.keepsSession(); }
    void toggleSessionKept();
    // False in a window that found its session held by another.
    bool sessionHeld() const { return sessionHeld_; }

    // "Poprzednie taśmy…": the dialog, a day opened in the pane's place (the pane shown), and a
    // day removed after a question.
    bool showKeptDays();
    std::vector<KeptDay> keptDays() const { return engine_.keptDays(); }
    bool openKeptDay(const DayName& day);
    bool removeKeptDay(const DayName& day);
    std::string tapePaneTitle() const { return rachomat::tapePaneTitle(engine_.screen()); }
    // The pane's width in twips as a window shows it, and the width a person dragged it to,
    // kept for the next run (never narrower than the default).
    int tapePaneWidth() const { return tapePaneWidthShown(tapePaneWidth_); }
    void resizeTapePane(int twips);

    // The keys and their commands, for tests and scripted sessions.
    void backspace() { run(Command::Backspace); }
    void clearEntry() { run(Command::ClearEntry); }  // Delete
    void copy();
    bool paste();  // false when the clipboard held no number
    // The tape on screen: a row's number put on the display (rows from 0), the rows emptied
    // (the file is left alone), and rows copied, one a line, as they stand (copiedRow()).
    bool recallTapeRow(std::size_t row) { return run(Command::RecallTapeRow, row); }
    void clearTapeRows() { run(Command::ClearTapeRows); }
    void copyTapeRows(const std::vector<std::size_t>& rows);
    bool noteTapeRow(std::size_t row, const std::string& text) {
        return run(Command::NoteTapeRow, RowNote{row, text});
    }

    // The tape pane's lines (rows, and the dates between days) as a window lists them: each
    // cell's text, its tooltip (when the row was made), what a screen reader hears of it; a
    // line's row put on the display or given a note (false for a date line).
    const TapeLines& tapeLines() const;
    std::string tapeCell(std::size_t line, TapeColumn column) const;
    std::string tapeLineTip(std::size_t line) const;
    std::string tapeLineHeard(std::size_t line) const;
    bool recallTapeLine(std::size_t line);
    bool noteTapeLine(std::size_t line, const std::string& text);
    // Check and correct on a line's row: whether its amount was keyed; its amount corrected to
    // the text typed (read as a pasted number is, with its sign), the amount deleted with the
    // key that took it, and an amount typed with its sign ("-12,50": with −) keyed before it.
    // False when nothing changed: a row whose amount can't be corrected, or a text that is no
    // amount (a beep, a notice and the reason heard), or a correction refused (a box).
    bool tapeLineCorrectable(std::size_t line) const;
    bool correctTapeLine(std::size_t line, std::string_view typed);
    bool deleteTapeLine(std::size_t line);
    bool insertTapeLine(std::size_t line, std::string_view typed);
    // The rows of the lines given, in order, without the date lines.
    std::vector<std::size_t> rowsOfLines(const std::vector<std::size_t>& lines) const;
    // The tape handed over: the pages of the rows given (none: all of them) dated `time`; the
    // print dialog for every row, or the rows selected in the pane; every row written to a file (a
    // box naming the file and the reason when it could not be, and false), and the same after
    // the save dialog chose the file.
    std::vector<PrintPage> printPages(const std::vector<std::size_t>& rows,
                                      const LocalTime& time) const;
    bool printTape();
    bool saveTape(const std::string& path, TapeFileFormat format);
    bool saveTapeAs();

    Engine& engine() { return engine_; }
    // The rows of the tape on screen, for the window's list (Screen::tapeRows counts them).
    const TapeRows& tapeRows() const { return engine_.tapeRows(); }
    const Screen& screen() const { return engine_.screen(); }

  private:
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;
    void render();
    void otherKey();
    void leaveTapePane();
    KeptSettings kept() const;
    std::string tapeRowsText(const std::vector<std::size_t>& rows) const;
    void editCurrentNote();
    std::optional<std::size_t> correctableRow(std::size_t line);  // or why not, told
    std::optional<Decimal> amountTyped(std::string_view typed);    // or why not, told
    bool runOnRow(Command command, const CommandArgument& argument);
    void tell(const std::string& why);  // a beep, a notice at the display, and heard

    Surface& surface_;
    std::string sessionFile_;  // where the session is kept while "Pamiętaj sesję" is on
    session_io::FileLock sessionLock_;
    bool sessionHeld_ = true;
    bool rememberKept_ = true;  // the setting as kept, which a second window never changes
    int boxesShown_ = 0;        // a click that showed a box was heard through it
    // The last key of the calculator was GrandTotal, which showed the total: pressed again, it
    // clears it. Any other key, menu item or click of the calculator's ends it.
    bool grandTotalShown_ = false;
    // The refused paste's notice while it is up: the one record of it.
    std::optional<std::string> notice_;
    bool tapePaneShown_ = false;
    int tapePaneWidth_ = 0;              // as kept: 0 for the default
    Control keypadFocus_ = kKeypadHome;  // where the focus goes back to from the pane
    Engine engine_;
    mutable TapeLines lines_;  // follows the engine's rows when asked for
};

}  // namespace rachomat
