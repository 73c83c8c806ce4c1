// Shows the calculator's window on the current display (Xvfb in scripts/screenshot.sh), waits
// until it is drawn, and saves what the display server shows of it as a PNG.
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "window/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rachomat-screenshot OUTPUT.png\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    rachomat::QtWindow window;
    window.move(0, 0);
    window.show();
    int status = 1;
    QTimer::singleShot(1000, [&] {
        const QPixmap shot = window.screen()->grabWindow(window.winId());
        status = shot.save(output) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
