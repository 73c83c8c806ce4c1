#pragma once

#include <string>

#include "arithmetic/chain.h"
#include "core/control.h"
#include "core/dialogs.h"
#include "core/formats.h"
#include "core/screen.h"
#include "functions/function_keys.h"
#include "keypad/entry.h"
#include "statistics/statistics.h"
#include "tape/tape.h"

// The calculator: every number and everything the screen shows. A window forwards each click
// by control id and renders screen() afterwards; the engine reaches a person only through
// Dialogs (message boxes and the tape file's dialog) and never reads a window.
namespace rachomat {

class Engine {
  public:
    // Starts as the window first shows it: normal mode, the tape off, display "0".
    Engine(Dialogs& dialogs, std::string decimalSeparator);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A click as a person makes it: false, and nothing happens, on a disabled control; a check
    // box changes its value. A key that would show or store a number that is not finite is
    // undone and a box says why.
    bool press(Control control);

    // The keyboard's editing of the number being typed (no control of their own): Backspace,
    // and a number read from the clipboard put on the display as if it had been typed.
    void backspace();
    void paste(const std::string& typedNumber);
    // Delete: only the number being entered is cleared; the calculation goes on.
    void clearEntry();

    // The last press was refused without a box (a digit past what the display can show): the
    // window beeps.
    bool refused() const { return refused_; }

    const Screen& screen() const { return screen_; }
    // The screen before the last command, and the parts of it the command changed (ScreenPart
    // bits; the display's bit may be set for the same text written again).
    const Screen& previousScreen() const { return previous_; }
    unsigned lastChanges() const { return lastChanges_; }

    const std::string& decimalSeparator() const { return formats_.separator(); }
    void setDecimalSeparator(std::string separator);

    // The parts, for reading.
    const Entry& entry() const { return entry_; }
    const Chain& chain() const { return chain_; }
    const Statistics& statistics() const { return statistics_; }
    const Tape& tape() const { return tape_; }

  private:
    void dispatch(Control control);
    void showAbout();
    void refresh(unsigned alsoParts = 0);  // the screen from the parts

    Dialogs& dialogs_;
    Formats formats_;
    StatusTexts status_;
    Entry entry_;
    Tape tape_;
    Chain chain_;
    FunctionKeys functions_;
    Statistics statistics_;
    Screen screen_;
    Screen previous_;
    unsigned lastChanges_ = 0;
    unsigned shownVersion_ = 0;
    bool refused_ = false;
};

}  // namespace rachomat
