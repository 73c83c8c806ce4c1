#include <iostream>

#include "tools/replay_session.h"

int main() {
    return rachomat::runReplay(std::cin, std::cout, std::cerr);
}
