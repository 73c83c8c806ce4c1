// Shows the calculator's window on the current display (Xvfb in scripts/screenshot.sh), clicks
// the controls named after the file name (or presses Ctrl with a letter, given as "ctrl+P":
// the memory's keys, Ctrl+T for the tape pane), waits until it is drawn, and saves what the
// display server shows of it as a PNG.
#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "frontend/controls.h"
#include "qt/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rachomat-screenshot OUTPUT.png [CONTROL | ctrl+LETTER ...]\n");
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
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.size() == 6 && argument.startsWith(QStringLiteral("ctrl+"))) {
            window.frontend().key({.letter = argument.back().toUpper().toLatin1(), .ctrl = true});
            continue;
        }
        const auto control = rachomat::controlByName(argv[i]);
        if (!control) {
            std::fprintf(stderr, "rachomat-screenshot: no control %s\n", argv[i]);
            return 2;
        }
        // Clicked as a person would: a check box toggles, a disabled button does nothing.
        if (auto* button = qobject_cast<QAbstractButton*>(window.widget(*control)))
            button->click();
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
