#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QApplication>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "qt/qt_window.h"

#ifndef RACHOMAT_VERSION
#define RACHOMAT_VERSION "dev"
#endif

namespace {

// The keys of the keypad's controls, then every other key from the front end's table.
std::string usage() {
    return "Usage: rachomat [-h | --help | --version]\n"
           "A desk calculator in one window, labelled in Polish; it takes no other arguments.\n"
           "Keys: digits, , or . for the point, + - * /, = or Enter, %, F9 (+/-),\n"
           "Esc (CE: once the number being typed, twice everything),\n"
           "Insert (add the number to the data list),\n"
           "letters for the function keys: q x^2, # x^3, @ root, s sin, o cos, t tg, g ctg,\n"
           "l log, n ln; and\n" +
           rachomat::keysHelp() +
           "The session (the tape's rows, the memory, GT, the tape switch and file) comes back\n"
           "at the next start, from $XDG_STATE_HOME/rachomat/session.txt (without that variable\n"
           "~/.local/state/rachomat/session.txt); \"Pamiętaj sesję\" in the context menu stops\n"
           "keeping it, \"Nowa sesja\" empties it.\n"
           "See rachomat(1).\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that they need no display.
    const std::string_view argument = argc == 2 ? argv[1] : "";  // when it is the only one
    if (argument == "--help" || argument == "-h") {
        std::cout << usage();
        return 0;
    }
    if (argument == "--version") {
        std::cout << "rachomat " RACHOMAT_VERSION "\n";
        return 0;
    }
    if (argc > 1) {
        std::cerr << "rachomat: unknown argument: " << argv[1] << "\nTry 'rachomat --help'.\n";
        return 2;
    }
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
