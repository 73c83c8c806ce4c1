#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs.h"
#include "core/screen.h"
#include "engine/engine.h"
#include "frontend/control.h"
#include "frontend/presentation.h"

// What the Qt window and the Windows window share between a person and the engine: which key
// does what, the text Ctrl+C copies, how a pasted text is read, and what a screen reader hears
// after each command. A window gives it a Surface and renders what it is told.
namespace rachomat {

// A key as a window saw it. `typed` is the character it made (ASCII, 0 for none), `named` the
// named key (frontend/layout.h: kEscape, kDelete, kEnter, kBackspace), `letter` the key's letter
// in upper case when Ctrl is held ('C', 'V').
struct KeyStroke {
    char typed = 0;
    unsigned named = 0;
    char letter = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// What a window does for the front end besides the dialogs: draw the screen, speak, beep,
// show a short notice at the display, and hold the clipboard.
class Surface : public Dialogs {
  public:
    // The whole screen; `before` is what was shown until now (nothing the first time), so a
    // window may redraw only what changed.
    virtual void render(const Screen& screen, const Screen* before) = 0;
    // Said to a screen reader without moving the focus.
    virtual void announce(const std::string& text) = 0;
    virtual void beep() = 0;
    // A notice near the display, gone at the next key or click.
    virtual void showNotice(const std::string& text) = 0;
    virtual void hideNotice() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;
    // Ctrl+T: the tape on screen shown or hidden (a window without one ignores it).
    virtual void toggleTapePane() {}
};

// Said, with a beep, when the clipboard holds no number, or one longer than the display shows.
inline constexpr const char* kNotANumberHeard = "Schowek nie zawiera liczby";
inline constexpr const char* kTooManyDigitsHeard = "Liczba ma więcej niż 15 cyfr";

// Said after MS, M+ and M- with the memory's plain form, and after MC.
inline constexpr const char* kMemoryHeard = "Pamięć M: ";
inline constexpr const char* kMemoryEmptyHeard = "Pamięć M pusta";

// The memory's commands by the letter held with Ctrl: M store, P add, Q subtract, R recall,
// L clear; nothing for any other letter.
std::optional<Command> commandOfCtrl(char letter);

// A pasted text read: the number as the display shows it, or why it was refused.
struct PastedText {
    std::optional<std::string> number;
    const char* refusal = kNotANumberHeard;
};

// The number a pasted text stands for, in the calculator's plain form of its value with "." as
// the point ("1.234,56 zł" gives "1234.56", "2,5E3" gives "2500"). Taken: an optional sign,
// digits grouped by threes with spaces, apostrophes or the other point where both "." and ","
// appear, one decimal point, an exponent, a trailing "zł" or "PLN"; blanks around it are
// dropped. Refused: any other text, a number beyond the calculator's range, and one of more
// than 15 significant digits.
PastedText readPastedNumber(std::string_view text);

// What Ctrl+C copies: the display's number without its sign position, its point written as the
// system's decimal separator ("1350,06"), so that a spreadsheet reads it as a number.
std::string copiedText(const Screen& screen, std::string_view separator);

// What a screen reader hears after a click on `control` that showed no box, or nothing.
std::optional<std::string> heardAfter(Command command, const Screen& before, const Screen& after);

class Frontend : private Dialogs {
  public:
    Frontend(Surface& surface, std::string decimalSeparator);

    // Draws the screen for the first time.
    void start();

    // A click on a control (a button pressed, a check box toggled by the person): false when
    // the control is disabled.
    bool click(Control control);
    // A command, with the text that goes with it (a paste's number): false when it is not
    // enabled. The window draws what it changed, and a screen reader hears what it says.
    bool run(Command command, std::string_view text = {});
    // A key pressed anywhere in the window: true when it was the calculator's.
    bool key(const KeyStroke& stroke);
    void backspace();
    void clearEntry();  // Delete
    void copy();
    // The tape on screen: a row's number put on the display (rows from 0), the rows emptied
    // (the file is left alone), and rows copied, one a line.
    bool recallTapeRow(std::size_t row);
    void clearTapeRows();
    void copyTapeRows(const std::vector<std::size_t>& rows);
    std::string tapeRowsText(const std::vector<std::size_t>& rows) const;
    // An item of the window's or the pane's menu chosen: its command, or what it does to the
    // window (the pane shown or hidden) or to the rows selected in the pane.
    void choose(const MenuItem& item, const std::vector<std::size_t>& selectedRows);
    bool paste();  // false when the clipboard held no number

    Engine& engine() { return engine_; }
    // The rows of the tape on screen, for the window's list (Screen::tapeRows counts them).
    const TapeRows& tapeRows() const { return engine_.tapeRows(); }
    const Screen& screen() const { return engine_.screen(); }

  private:
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;
    void render();
    void hideNotice();  // the refused-paste notice goes at the next key or click

    Surface& surface_;
    int boxesShown_ = 0;  // a click that showed a box was heard through it
    bool noticeShown_ = false;
    Engine engine_;
};

}  // namespace rachomat
