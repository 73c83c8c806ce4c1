#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

const std::string kAsk = "Żaden plik nie został otwarty\rczy chcesz teraz otworzyć?";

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

TEST_F(Tape, EqualsLineWithChosenFile) {
    Session s;
    startTape(s, tape);
    EXPECT_EQ(s.window.caption, tape);
    EXPECT_EQ(s.window.dialogs, 1);
    s.press("2 + 3 =");
    EXPECT_EQ(bytesOf(tape), " 2 +  3 =  5\r\n");
}

TEST_F(Tape, AppendsAcrossSessionsAndNeverTruncates) {
    {
        Session s;
        startTape(s, tape);
        s.press("2 + 3 = 1 + 1 = 4 - 1 =");
    }
    const std::string first = tapeLines({" 2 +  3 =  5", " 1 +  1 =  2", " 4 -  1 =  3"});
    ASSERT_EQ(bytesOf(tape), first);
    Session s;
    startTape(s, tape);
    s.press("6 / 3 =");
    EXPECT_EQ(bytesOf(tape), first + tapeLines({" 6 /  3 =  2"}));
}

TEST_F(Tape, NonAsciiIsWrittenInWindows1250) {
    Session s;
    startTape(s, tape);
    // A chained line copies the display text as it stands.
    s.press("2 + 3");
    s.window.display = "3ś";
    s.press("+");
    EXPECT_EQ(bytesOf(tape), " 2 + 3\x9C suma koncowa= 5\r\n");
}

TEST_F(Tape, NonAsciiFileName) {
    Session s;
    const std::string name = dir.file("taśma ą.txt");
    startTape(s, name);
    s.press("2 + 3 =");
    EXPECT_EQ(s.window.caption, name);
    EXPECT_EQ(bytesOf(name), " 2 +  3 =  5\r\n");
}

TEST_F(Tape, UncheckClosesAndDisablesThenTheSameFileIsOpenedAgain) {
    Session s;
    startTape(s, tape);
    s.press("2 + 3 = Check1");
    EXPECT_FALSE(s.window.isEnabled(Control::Command1));
    EXPECT_EQ(s.form.state().numerpliku, -1);
    s.press("1 + 1 =");  // tape off: nothing written
    s.press("Check1");
    EXPECT_TRUE(s.window.isEnabled(Control::Command1));
    s.press("4 + 5 =");  // the file name is still set: it is opened again and appended to
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9"}));
    EXPECT_TRUE(s.window.boxes.empty());
}

TEST_F(Tape, ChoosingTheSameFileAgainKeepsAppending) {
    Session s;
    startTape(s, tape);
    s.press("2 + 3 = Check1 Check1 Command1 4 + 5 = Command1 1 + 1 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9", " 1 +  1 =  2"}));
}

TEST_F(Tape, ChoosingAnotherFileClosesTheOld) {
    Session s;
    startTape(s, tape);
    s.press("2 + 3 =");
    const int oldDescriptor = s.form.state().numerpliku;
    s.window.fileAnswer = dir.file("druga.txt");
    s.press("Command1 4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5"}));
    EXPECT_EQ(bytesOf(dir.file("druga.txt")), tapeLines({" 4 +  5 =  9"}));
    EXPECT_EQ(s.window.caption, dir.file("druga.txt"));
    EXPECT_EQ(fcntl(oldDescriptor, F_GETFD), -1);  // the old file was closed
}

TEST_F(Tape, LeavingTheDialogChangesNothing) {
    Session s;
    startTape(s, tape);
    s.window.fileAnswer.reset();
    s.press("Command1");
    EXPECT_EQ(s.window.caption, tape);
    s.press("2 + 3 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5"}));
}

TEST_F(Tape, LeavingTheDialogBeforeAnyFileKeepsTheCaption) {
    Session s;
    s.press("Check1 Command1");
    EXPECT_EQ(s.window.dialogs, 1);
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    s.press("2 + 3 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text, kAsk);
}

TEST_F(Tape, NoFileChosenAsksAndNoDropsTheLine) {
    Session s;
    s.window.yesNoAnswer = Answer::No;
    s.press("Check1 2 + 3 = 4 + 5 =");
    ASSERT_EQ(s.window.boxes.size(), 2u);
    for (const auto& box : s.window.boxes) {
        EXPECT_EQ(box.text, kAsk);
        EXPECT_EQ(box.title, "o qtwa !!!");
        EXPECT_EQ(box.buttons, Buttons::YesNo);
        EXPECT_EQ(box.icon, Icon::None);
    }
    EXPECT_EQ(s.window.dialogs, 0);
    EXPECT_EQ(s.window.display, " 9");  // the key finished its other steps
}

// Once the user has said where the tape goes, the line that asked is its first line.
TEST_F(Tape, YesAndAFileWritesTheLineThatAsked) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 2 + 3 = 4 + 5 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.dialogs, 1);
    EXPECT_EQ(s.window.caption, tape);
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9"}));
}

TEST_F(Tape, YesThenCancelDropsTheLineAndAsksAgain) {
    Session s;
    s.press("Check1 2 + 3 = 4 + 5 =");
    EXPECT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.dialogs, 2);
}

TEST_F(Tape, UncheckWithNoFileOpenDoesNothing) {
    Session s;
    s.press("Check1 Check1 Check1 Check1");
    EXPECT_TRUE(s.window.boxes.empty());
    EXPECT_EQ(s.form.state().numerpliku, -1);
}

struct UnopenableCase {
    const char* name;
    std::string (*path)(const TempDir&);
    const char* reason;
};

void PrintTo(const UnopenableCase& c, std::ostream* out) {
    *out << c.name;
}

class Unopenable : public testing::TestWithParam<UnopenableCase> {};

TEST_P(Unopenable, BoxNamesFileAndReasonThenTheNextLineAsksAgain) {
    const UnopenableCase& c = GetParam();
    if (geteuid() == 0 && std::string(c.name) == "ReadOnlyFolder") {
        GTEST_SKIP() << "root writes into read-only folders (RefusedToAnOrdinaryUser covers it)";
    }
    TempDir dir;
    const std::string path = c.path(dir);
    Session s;
    s.window.fileAnswer = path;
    s.press("Check1 Command1");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    const RecordedBox& box = s.window.boxes[0];
    EXPECT_EQ(box.text, "Nie można otworzyć pliku " + path + ": " + c.reason);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.title, "Rachomat");
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(s.form.state().numerpliku, -1);
    s.window.fileAnswer = dir.file("dobry.txt");
    s.press("2 + 3 =");
    ASSERT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.boxes[1].text, kAsk);
    EXPECT_EQ(bytesOf(dir.file("dobry.txt")), tapeLines({" 2 +  3 =  5"}));
}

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
            s.window.caption == "Rachomat Tryb Normalny" && s.form.state().numerpliku == -1;
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused as expected, 3: could not drop root";
    EXPECT_FALSE(std::filesystem::exists(path));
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

TEST_F(Tape, FileRemovedBetweenLinesIsCreatedAgainAfterReopen) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 = Check1");
    std::filesystem::remove(tape);
    s.press("Check1 4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 4 +  5 =  9"}));
}

// Removed while open: the next line would go to a file nobody can see, so the chosen name is
// opened (created) again and the line goes there.
TEST_F(Tape, FileRemovedWhileOpenIsCreatedAgain) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    std::filesystem::remove(tape);
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 4 +  5 =  9"}));
    EXPECT_TRUE(s.window.boxes.empty());
}

TEST_F(Tape, FileReplacedWhileOpenGetsTheLine) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    std::filesystem::rename(tape, dir.file("stara.txt"));
    std::ofstream(tape, std::ios::binary) << "nowy\r\n";
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({"nowy", " 4 +  5 =  9"}));
    EXPECT_EQ(bytesOf(dir.file("stara.txt")), tapeLines({" 2 +  3 =  5"}));
}

// Permissions are checked when a file is opened: the open file still takes the next line.
TEST_F(Tape, FileMadeReadOnlyWhileOpenStillGetsTheLine) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    chmod(tape.c_str(), 0444);
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9"}));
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
    EXPECT_EQ(s.form.state().numerpliku, -1);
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
