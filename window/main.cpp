#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QApplication>
#include <thread>

#include "window/qt_window.h"

int main(int argc, char* argv[]) {
    // One malloc arena for every thread: a calculator gains nothing from more, and a second
    // arena for the thread below would hold memory of its own for the life of the program.
    mallopt(M_ARENA_MAX, 1);
    // Reading the system's font configuration is the longest step before the window can show
    // its first text; it runs on another core while Qt connects to the display.
    std::thread fonts([] { FcInit(); });
    QApplication app(argc, argv);
    fonts.join();
    rachomat::QtWindow window;
    window.show();
    return QApplication::exec();
}
