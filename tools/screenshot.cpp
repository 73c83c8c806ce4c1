// Shows the calculator's window on the current display (Xvfb in scripts/screenshot.sh), takes the
// steps named after the file name, waits until it is drawn, and saves what the display server
// shows of it as a PNG. A step is one argument:
//   a control's name (przycisk7, dodaj, ...)  a click on it
//   ctrl+LETTER                               Ctrl with the letter: the memory's keys, Ctrl+T for
//                                             the tape pane, Ctrl+B for +VAT
//   type KEYS                                 the keys typed one by one ("12.5*3=")
//   now YYYY-MM-DD HH:MM                      the time rows are made at from now on
//   note N TEXT                               TEXT as the note of the tape's row N (from 1)
//   menu [SUBMENU/]ITEM                       the window menu's item chosen ("Miejsca po
//                                             przecinku/A")
#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/local_time.h"
#include "frontend/controls.h"
#include "qt/qt_window.h"

namespace {

using rachomat::Frontend;

// The text after `word` and a blank, or nothing when the step is not that word's.
std::optional<std::string> after(const std::string& step, const std::string& word) {
    if (step.size() <= word.size() || step.compare(0, word.size() + 1, word + " ") != 0)
        return std::nullopt;
    return step.substr(word.size() + 1);
}

bool chooseMenuItem(Frontend& front, const std::string& path) {
    for (const rachomat::MenuEntry& entry : front.menu(rachomat::kWindowMenu)) {
        const std::string name =
            entry.submenu.empty() ? entry.text : entry.submenu + "/" + entry.text;
        if (!entry.separator && (name == path || name.substr(0, name.find('\t')) == path))
            return front.perform(entry.action);
    }
    return false;
}

// One step taken: false when it is none of the steps, or could not be taken.
bool take(rachomat::QtWindow& window, const std::string& step) {
    Frontend& front = window.frontend();
    if (step.size() == 6 && step.starts_with("ctrl+")) {
        front.key(
            {.letter = char(std::toupper(static_cast<unsigned char>(step.back()))), .ctrl = true});
        return true;
    }
    if (const auto keys = after(step, "type")) {
        for (char c : *keys) front.key({.typed = c});
        return true;
    }
    if (const auto time = after(step, "now")) {
        const auto now = rachomat::localTimeByText(*time);
        if (now)
            front.engine().setClock([now] { return *now; });
        return now.has_value();
    }
    if (const auto note = after(step, "note")) {
        const std::size_t blank = note->find(' ');
        const int row = std::atoi(note->substr(0, blank).c_str());
        return row > 0 && blank != std::string::npos &&
               front.noteTapeRow(std::size_t(row - 1), note->substr(blank + 1));
    }
    if (const auto item = after(step, "menu"))
        return chooseMenuItem(front, *item);
    const auto control = rachomat::controlByName(step.c_str());
    if (!control)
        return false;
    // Clicked as a person would: a check box toggles, a disabled button does nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(window.widget(*control)))
        button->click();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rachomat-screenshot OUTPUT.png [STEP ...]\n");
        return 2;
    }
    if (QString::fromLocal8Bit(argv[1]) == "--icon" && argc == 3) {
        return rachomat::QtWindow::iconPixmap().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    rachomat::QtWindow window;
    window.move(0, 0);
    window.show();
    for (int i = 2; i < argc; ++i) {
        if (!take(window, argv[i])) {
            std::fprintf(stderr, "rachomat-screenshot: cannot take the step %s\n", argv[i]);
            return 2;
        }
    }
    int status = 1;
    QTimer::singleShot(1000, [&] {
        const QPixmap shot = window.screen()->grabWindow(window.winId());
        status = shot.save(output) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
