#include <iostream>
#include <string_view>

#include "tools/replay_session.h"

#ifndef RACHOMAT_VERSION
#define RACHOMAT_VERSION "dev"
#endif

// The script comes on standard input; the only arguments are --help and --version.
int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << rachomat::replayUsage();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "rachomat-replay " RACHOMAT_VERSION "\n";
        return 0;
    }
    if (argc > 1) {
        std::cerr << "rachomat-replay: unknown argument: " << argv[1]
                  << "\nTry 'rachomat-replay --help'.\n";
        return 2;
    }
    return rachomat::runReplay(std::cin, std::cout, std::cerr);
}
