// Tape faults as they arise on POSIX systems: the errno texts, file-size limits, a full device,
// a different user, named pipes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/inspection.h"
#include "tape/tape_io.h"
#include "tests/tape_fixture.h"

namespace rachomat::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Files, Unopenable,
    testing::Values(
        UnopenableCase{"MissingFolder", [](const TempDir& d) { return d.file("brak/tasma.txt"); },
                       "No such file or directory"},
        UnopenableCase{"Folder", [](const TempDir& d) { return d.path().string(); },
                       "Is a directory"},
        UnopenableCase{"ReadOnlyFolder",
                       [](const TempDir& d) {
                           std::filesystem::create_directory(d.path() / "ro");
                           chmod((d.path() / "ro").c_str(), 0555);
                           return d.file("ro/tasma.txt");
                       },
                       "Permission denied"},
        UnopenableCase{"NameTooLong",
                       [](const TempDir& d) { return d.file(std::string(300, 'a') + ".txt"); },
                       "File name too long"}),
    [](const auto& info) { return std::string(info.param.name); });

// Root may write anywhere: a child that has become an ordinary user meets the read-only folder
// as a person would.
TEST(TapeFaults, ReadOnlyFolderRefusedToAnOrdinaryUser) {
    if (geteuid() != 0)
        GTEST_SKIP() << "the read-only folder case above runs as this user";
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::create_directory(dir.path() / "ro");
    chmod((dir.path() / "ro").c_str(), 0555);
    const std::string path = dir.file("ro/tasma.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        Session s;
        s.window.fileAnswer = path;
        s.press("Check1 Command1");
        s.window.yesNoAnswer = Answer::No;
        s.press("2 + 3 =");  // no file is open, so the line asks for one
        const bool refused =
            s.window.boxes.size() == 2 &&
            s.window.boxes[0].text == "Nie można otworzyć pliku " + path + ": Permission denied" &&
            s.window.boxes[0].icon == Icon::Critical && s.window.boxes[1].text == kAsk &&
            s.window.caption == "Rachomat Tryb Normalny" && tapeOf(s.engine()).descriptor() == -1;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused as expected, 3: could not drop root";
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The tape saved into a folder an ordinary user may not write to: the box says why, and the
// file there before is left as it was, with nothing beside it.
TEST(SaveTapeFaults, ReadOnlyFolderLeavesTheOldFileAlone) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become an ordinary user";
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::create_directory(dir.path() / "ro");
    const std::string path = dir.file("ro/taśma.csv");
    std::ofstream(pathOf(path), std::ios::binary) << "old";
    chmod((dir.path() / "ro").c_str(), 0555);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        Session s;
        s.press("2 + 3 =");
        const bool refused =
            !s.front.saveTape(path, TapeFileFormat::Csv) && s.window.boxes.size() == 1 &&
            s.window.boxes[0].text == "Nie można zapisać pliku " + path + ": Permission denied" &&
            s.window.boxes[0].icon == Icon::Critical;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused as expected, 3: could not drop root";
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "ro"), {}), 1);
}

// A write that stops part-way (at the file size limit): the part written goes, and the file
// there before stays whole.
TEST(SaveTapeFaults, WriteCutShortLeavesTheOldFileAlone) {
    TempDir dir;
    const std::string path = dir.file("t.csv");
    std::ofstream(pathOf(path), std::ios::binary) << "old";
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    const bool written = tape_io::writeFileAtomically(path, std::string(1000, 'x'), why);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TapeFaults, FullDeviceReportsTheLineNotWritten) {
    Session s;
    s.window.fileAnswer = "/dev/full";
    s.press("Check1 Command1 2 + 3 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text,
              "Wiersz nie został zapisany do pliku /dev/full: No space left on device");
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    EXPECT_EQ(s.window.display, " 5");
}

// A write that stops part-way (here at the file size limit) is taken back whole.
TEST_F(Tape, LineCutShortIsTakenBack) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    const std::string first = tapeLines({" 2 +  3 =  5"});
    ASSERT_EQ(bytesOf(tape), first);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = first.size() + 5;  // room for part of the next line only
    setrlimit(RLIMIT_FSIZE, &limit);
    s.press("4 + 5 =");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text.rfind("Wiersz nie został zapisany do pliku " + tape, 0), 0u);
    EXPECT_EQ(bytesOf(tape), first);
    s.press("1 + 1 =");
    EXPECT_EQ(bytesOf(tape), first + tapeLines({" 1 +  1 =  2"}));
}

// Removed while open: the next line would go to a file nobody can see, so the chosen name is
// opened (created) again and the line goes there. (On Windows a removed file that is still open
// keeps its name until it is closed, or loses it at once, depending on the version.)
TEST_F(Tape, FileRemovedWhileOpenIsCreatedAgain) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    std::filesystem::remove(pathOf(tape));
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 4 +  5 =  9"}));
    EXPECT_TRUE(s.window.boxes.empty());
}

// A write that fails outright (here a file that refuses every write) is reported each time, and
// the program goes on.
TEST(TapeFaults, EveryFailedWriteIsReported) {
    Session s;
    s.window.fileAnswer = "/dev/full";
    s.press("Check1 Command1 2 + 3 = 4 + 5 = Check2 1 ZATW srednia");
    // Two equals lines, then a block of three lines.
    EXPECT_EQ(s.window.boxes.size(), 5u);
    EXPECT_EQ(s.window.display, " 1");
}

// A named pipe is a name the file dialog accepts. Opening one with no reader must not block;
// the alarm ends the test process if it ever does, so a regression fails instead of hanging.
class TapeFifo : public Tape {
  protected:
    void SetUp() override {
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        alarm(20);
    }
    void TearDown() override { alarm(0); }
    std::string fifo = dir.file("potok");
};

TEST_F(TapeFifo, WithoutReaderIsRefusedAtOnceAndTheNextLineAsksAgain) {
    Session s;
    s.window.fileAnswer = fifo;
    s.press("Check1 Command1");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text,
              "Nie można otworzyć pliku " + fifo + ": No such device or address");
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    EXPECT_EQ(s.window.boxes[0].title, "Rachomat");
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(tapeOf(s.engine()).descriptor(), -1);
    s.window.yesNoAnswer = Answer::No;
    s.press("2 + 3 =");
    ASSERT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.boxes[1].text, kAsk);
    EXPECT_EQ(s.window.display, " 5");
}

TEST_F(TapeFifo, WithReaderGetsWholeLinesThenAReaderLeavingIsAFailedWrite) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Session s;
    startTape(s, fifo);
    EXPECT_EQ(s.window.caption, fifo);
    s.press("2 + 3 = 4 - 1 =");
    const std::string expected = tapeLines({" 2 +  3 =  5", " 4 -  1 =  3"});
    std::string received(expected.size() + 16, '\0');
    const ssize_t n = ::read(reader, received.data(), received.size());
    ASSERT_GT(n, 0);
    received.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(s.window.boxes.empty());

    // With the reader gone the pipe is broken: the line is reported, the program lives on.
    ::close(reader);
    s.press("CE 1 + 1 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text,
              "Wiersz nie został zapisany do pliku " + fifo + ": Broken pipe");
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    EXPECT_EQ(s.window.display, " 2");
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);  // no signal left waiting either
}

}  // namespace
}  // namespace rachomat::test
