#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "frontend/frontend.h"
#include "frontend/printout.h"
#include "frontend/recording_window.h"

// A scripted session without a screen. The script has one item a line:
//   blank lines and lines starting with "#"   skipped
//   separator C                               the locale's decimal separator from now on (".")
//   answer yes | answer no                    how the following Yes/No boxes are answered (yes)
//   file PATH | file cancel                   what the following file dialogs return (cancel)
//   a control name (przycisk7, dodaj, ...)    a click on that control
//   backspace | delete | copy | paste TEXT    the keyboard's Backspace, Delete, Ctrl+C, and
//                                             Ctrl+V with TEXT (the rest of the line) on the
//                                             clipboard
//   memory-store, memory-add, memory-subtract,
//   memory-recall, memory-clear               MS, M+, M-, MR, MC (Ctrl+M, P, Q, R, L)
//   recall N                                  row N (from 1) of the tape on screen put on the
//                                             display; ignored for a row that is not there
//   tape-rows                                 a line of the rows of the tape on screen
//   note N TEXT                               TEXT as the note of row N (from 1)
//   correct N AMOUNT                          the keyed amount of row N (from 1) corrected to
//                                             AMOUNT ("19.99", "-5": read as a paste is)
//   delete-row N                              the keyed amount of row N deleted with its key
//   insert-row N AMOUNT +|-                   AMOUNT (not negative) keyed with + or - before the
//                                             keys of row N's amount
//   now YYYY-MM-DD HH:MM                      the time rows are made at from now on
//   decimals F|0|1|2|3|4|A | rounding 5/4|up|down
//                                             the settings of results, as their menu items
//                                             choose them
//   grand-total, grand-total-clear            GT (Ctrl+G) and its clearing
//   add-vat, remove-vat                       +VAT (Ctrl+B) and -VAT (Ctrl+N)
//   vat-rate 23|8|5                           the VAT rate, as its menu item chooses it
//   new-session, clear-tape, undo, redo       "Nowa sesja", "Wyczyść taśmę", "Cofnij", "Ponów"
//   days                                      a line of the days kept, newest first
//   open-day DATE[#N] | close-day             a kept day shown in place of the tape on screen,
//                                             and the tape shown again
//   delete-day DATE[#N]                       a kept day removed, after the Yes/No box
//   print-pages                               a line of the printout's pages of all the rows
//   export PATH                               every row written to PATH as CSV
// After every click or key one line of JSON goes to `out` (tape-rows prints its own). Returns
// the exit status: 0, or 2 when a line is not understood (named by its number on `err`).
namespace rachomat {

// The command line's options.
struct ReplayOptions {
    // --session PATH: the session is kept in PATH as the windows keep theirs: what it holds
    // comes back at the start, and each item's changes are in it before its line is written.
    // Empty: no session, nothing kept.
    std::string session;
    // --now: the time rows are made at and printouts are dated with (without it, the local
    // time then).
    std::optional<LocalTime> now;
    // --largest-tape N: the rows past which a kept session's older days move to their files at
    // the start (Engine::kLargestTape unless set), for tests of that move on small tapes.
    std::optional<std::size_t> largestTape;
};

int runReplay(std::istream& script, std::ostream& out, std::ostream& err,
              const ReplayOptions& options = {});

// A script run item by item on a calculator of its own, as runReplay() runs one: for a program
// that makes its script as it goes (the tests' random sessions) and reads the calculator between
// the items.
class ReplaySession {
  public:
    explicit ReplaySession(const ReplayOptions& options = {});
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // One item of a script (a line without its line end; blank lines and comments do nothing):
    // its JSON lines go to `out`, or nowhere when it is null. False, with the reason in `why`,
    // for a line that is not understood.
    bool item(std::string_view line, std::ostream* out, std::string& why);
    // Whether the last item's click or key was ignored, as its line says.
    bool ignored() const { return ignored_; }

    Frontend& front() { return front_; }
    RecordingWindow& window() { return window_; }

  private:
    RecordingWindow window_;
    Frontend front_;
    bool ignored_ = false;
};

// The options of the command line read into `options`: false, with the reason on `err`, for
// an argument that is not one of them (--help and --version are the program's).
bool readReplayOptions(int argc, char* argv[], ReplayOptions& options, std::ostream& err);

// What `rachomat-replay --help` prints: the script items and the keys of each JSON line, as
// the manual page and the README also give them.
std::string replayUsage();

// The keys of a JSON line, in the order they are written (boxes carry the keys of a box).
inline constexpr const char* kLineKeys[] = {
    "control",  "ignored", "display",  "panels", "caption", "check1",
    "check2",   "memory",  "disabled", "boxes",  "dialogs", "decimals",
    "rounding", "gt",      "vat",      "logic",  "items"};
inline constexpr const char* kBoxKeys[] = {"text", "title", "buttons", "icon", "answer"};

}  // namespace rachomat
