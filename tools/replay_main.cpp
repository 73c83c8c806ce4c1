#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <iostream>
#include <string_view>

#include "tools/replay_session.h"

#ifndef RACHOMAT_VERSION
#define RACHOMAT_VERSION "dev"
#endif

// The script comes on standard input; the arguments are --help, --version or the options.
int main(int argc, char* argv[]) {
#ifdef _WIN32
    // The same bytes as on Linux: no CR added before LF on output, none taken from the script.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << rachomat::replayUsage();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "rachomat-replay " RACHOMAT_VERSION "\n";
        return 0;
    }
    rachomat::ReplayOptions options;
    if (!rachomat::readReplayOptions(argc, argv, options, std::cerr))
        return 2;
    return rachomat::runReplay(std::cin, std::cout, std::cerr, options);
}
