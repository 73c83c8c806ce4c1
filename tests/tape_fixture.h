#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {

inline const std::string kAsk = "Żaden plik nie został otwarty\rczy chcesz teraz otworzyć?";

class Tape : public testing::Test {
  protected:
    // A session with "Zapis do pliku" checked and `path` chosen with "Przegladaj".
    static void startTape(Session& s, const std::string& path) {
        s.window.fileAnswer = path;
        s.press("Check1 Command1");
    }
    TempDir dir;
    std::string tape = dir.file("tasma.txt");
};

inline bool descriptorIsOpen(int fd) {
#ifdef _WIN32
    return _get_osfhandle(fd) != -1;
#else
    return fcntl(fd, F_GETFD) != -1;
#endif
}

inline bool runsAsRoot() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

// A file the tape cannot open: how to make one, and the reason its box gives.
struct UnopenableCase {
    const char* name;
    std::string (*path)(const TempDir&);
    std::string reason;
};

inline void PrintTo(const UnopenableCase& c, std::ostream* out) {
    *out << c.name;
}

class Unopenable : public testing::TestWithParam<UnopenableCase> {};

}  // namespace rachomat::test
