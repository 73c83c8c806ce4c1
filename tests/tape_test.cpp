// The tape on every system; tape_posix_test.cpp and tape_windows_test.cpp hold the faults that
// belong to one system.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/inspection.h"
#include "tests/tape_fixture.h"

namespace rachomat::test {
namespace {

// startTape opens the file dialog once and shows the chosen name as the caption. Each number in
// the line gets a sign position, blank when positive, so " 2 +  3 =  5" has two blanks before 3
// and 5, and the line ends in "\r\n".
TEST_F(Tape, EqualsLineWithChosenFile) {
    Session s;
    startTape(s, tape);
    EXPECT_EQ(s.window.caption, tape);
    EXPECT_EQ(s.window.dialogs, 1);
    s.press("2 + 3 =");
    EXPECT_EQ(bytesOf(tape), " 2 +  3 =  5\r\n");
}

// The first Session ends at the closing brace, so its file is closed before the second Session
// opens the same path. The fourth line must follow the first three, not replace them.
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

// The dialogs of a tape on its own: the file dialog chooses `path`, and no box is expected.
class TapeDialogs : public Dialogs {
  public:
    // The file dialog always answers with path_. Any message box is treated as a test failure, so
    // a test built on these dialogs also checks that nothing was asked.
    explicit TapeDialogs(std::string path) : path_(std::move(path)) {}
    // Answering No keeps the part going after the failure is recorded, so the rest of the test
    // still runs.
    Answer messageBox(const std::string& text, Buttons, Icon, const std::string&) override {
        ADD_FAILURE() << "unexpected box: " << text;
        return Answer::No;
    }
    std::optional<std::string> chooseTapeFile() override { return path_; }

  private:
    std::string path_;
};

// A chained line copies the number's text as it stood; whatever the text holds goes to the file
// in Windows-1250.
TEST_F(Tape, NonAsciiIsWrittenInWindows1250) {
    // Drives the tape part directly, with no Session. The fixture is also called Tape, so the
    // part's own class needs its full name.
    TapeDialogs dialogs(tape);
    const Formats formats(".");
    rachomat::Tape part(dialogs, formats);
    // toggle turns the tape on and browse asks the dialogs for a file. takeNewFile must then
    // report the newly chosen file before fileName can be compared.
    part.toggle();
    part.browse();
    ASSERT_TRUE(part.takeNewFile());
    ASSERT_EQ(part.fileName(), tape);
    // The chained line keeps the typed text "3ś" as it stood. In Windows-1250, "ś" becomes the
    // single byte 0x9C, which the expected line shows as "3\x9C".
    part.read(Step::chained(2, kAddition, "3ś", 3, 5));
    // A figure step writes "DANE:", then one line per datum, then its label with the result.
    part.read(Step::figure("średnia = ", D("1.5"), {D("1.5")}));
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 + 3\x9C suma koncowa= 5", "DANE:", " 1.5",
                                        "\x9C"
                                        "rednia =  1.5"}));
}

// The percent and function lines in the tape's own number form: a sign position, no zero before
// a bare point, "." whatever the locale; " * " when no operation was pending.
TEST_F(Tape, PercentAndFunctionLinesOfThePart) {
    TapeDialogs dialogs(tape);
    // The formats use "," as the separator, yet every expected line below uses ".". This shows
    // that the tape's number form ignores the locale.
    const Formats formats(",");
    rachomat::Tape part(dialogs, formats);
    part.toggle();
    part.browse();
    part.read(Step::percent(250, kMultiplication, 23, D("57.5")));
    // With no operation pending (kNone), the line gets " * " as its sign. 0.5 is written as " .5":
    // a blank for the sign and no zero before the point.
    part.read(Step::percent(2, kNone, 25, D("0.5")));
    // A negative number puts its "-" in the sign position, so "-1" has no blank before it, and
    // -0.995 becomes "-.995".
    part.read(Step::percent(-1, kSubtraction, D("0.5"), D("-0.995")));
    part.read(Step::percent(1, kDivision, 8, D("12.5")));
    part.read(Step::function("SinX", -30, D("-0.5")));
    part.read(Step::function("X ^ 3", D("0.5"), D("0.125")));
    // 1e-20 is written in exponent form as " 1E-20", with the sign blank kept.
    part.read(Step::function("log", D("1e-20"), -20));
    EXPECT_EQ(bytesOf(tape), tapeLines({" 250 *  23 % =  57.5", " 2 *  25 % =  .5",
                                        "-1 -  .5 % = -.995", " 1 /  8 % =  12.5", "SinX -30 = -.5",
                                        "X ^ 3  .5 =  .125", "log  1E-20 = -20"}));
}

// Nothing is written, and nothing asked, while the tape is off.
TEST_F(Tape, PartWritesNothingWhileOff) {
    TapeDialogs dialogs(tape);
    const Formats formats(".");
    rachomat::Tape part(dialogs, formats);
    // The tape is never toggled on here, so each kind of step is read while off. The dialogs would
    // fail the test if any of them asked a question.
    part.read(Step::calculation(2, kAddition, 3, 5));
    part.read(Step::chained(2, kAddition, "3", 3, 5));
    part.read(Step::percent(200, kAddition, 10, 220));
    part.read(Step::function("sqr", 9, 3));
    part.read(Step::figure("Mediana = ", 1, {1}));
    EXPECT_FALSE(part.isOn());
    EXPECT_EQ(part.descriptor(), -1);
    EXPECT_FALSE(std::filesystem::exists(pathOf(tape)));
}

TEST_F(Tape, NonAsciiFileName) {
    Session s;
    const std::string name = dir.file("taśma ą.txt");
    // The name with "ś" and "ą" must reach both the file system and the caption unchanged.
    startTape(s, name);
    s.press("2 + 3 =");
    EXPECT_EQ(s.window.caption, name);
    EXPECT_EQ(bytesOf(name), " 2 +  3 =  5\r\n");
}

TEST_F(Tape, UncheckClosesAndDisablesThenTheSameFileIsOpenedAgain) {
    Session s;
    startTape(s, tape);
    // Unchecking closes the file and disables Command1 (the file choice). The chosen name is kept
    // for later.
    s.press("2 + 3 = Check1");
    EXPECT_FALSE(s.window.isEnabled(Control::Command1));
    EXPECT_EQ(tapeOf(s.engine()).descriptor(), -1);
    s.press("1 + 1 =");  // tape off: nothing written
    // Checking again re-enables Command1. The next line reopens the kept name and appends to it,
    // with no dialog or box.
    s.press("Check1");
    EXPECT_TRUE(s.window.isEnabled(Control::Command1));
    s.press("4 + 5 =");  // the file name is still set: it is opened again and appended to
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9"}));
    EXPECT_TRUE(s.window.boxes.empty());
}

TEST_F(Tape, ChoosingTheSameFileAgainKeepsAppending) {
    Session s;
    startTape(s, tape);
    // Command1 is pressed twice, and each time the dialog gives the same file. All three lines end
    // up in it in order, so choosing again never truncates the file.
    s.press("2 + 3 = Check1 Check1 Command1 4 + 5 = Command1 1 + 1 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9", " 1 +  1 =  2"}));
}

TEST_F(Tape, ChoosingAnotherFileClosesTheOld) {
    Session s;
    startTape(s, tape);
    s.press("2 + 3 =");
    // The descriptor is saved now so the test can later check that choosing another file closed
    // it.
    const int oldDescriptor = tapeOf(s.engine()).descriptor();
    s.window.fileAnswer = dir.file("druga.txt");
    s.press("Command1 4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5"}));
    EXPECT_EQ(bytesOf(dir.file("druga.txt")), tapeLines({" 4 +  5 =  9"}));
    EXPECT_EQ(s.window.caption, dir.file("druga.txt"));
    EXPECT_FALSE(descriptorIsOpen(oldDescriptor));  // the old file was closed
}

TEST_F(Tape, LeavingTheDialogChangesNothing) {
    Session s;
    startTape(s, tape);
    // Resetting fileAnswer makes the dialog return nothing, as a cancel would. The caption and the
    // open file must stay as they were.
    s.window.fileAnswer.reset();
    s.press("Command1");
    EXPECT_EQ(s.window.caption, tape);
    s.press("2 + 3 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5"}));
}

TEST_F(Tape, LeavingTheDialogBeforeAnyFileKeepsTheCaption) {
    Session s;
    // A cancelled first choice leaves the tape on with no file. So the next line shows the kAsk
    // box, and the default caption remains.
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
    // Check1 with no file chosen makes each equals line ask. Answering No opens no dialog and
    // drops that line, giving two boxes for two lines.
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
    // Only the first line asks. Its dialog gives the file, and that line is written first, so the
    // second line needs no box.
    s.press("Check1 2 + 3 = 4 + 5 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.dialogs, 1);
    EXPECT_EQ(s.window.caption, tape);
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9"}));
}

TEST_F(Tape, YesThenCancelDropsTheLineAndAsksAgain) {
    Session s;
    // No file answer is set, so every dialog is cancelled. Each of the two lines asks again and
    // opens the dialog again: two boxes and two dialogs.
    s.press("Check1 2 + 3 = 4 + 5 =");
    EXPECT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.dialogs, 2);
}

TEST_F(Tape, UncheckWithNoFileOpenDoesNothing) {
    Session s;
    // Toggling with no file ever opened must neither show a box nor leave a descriptor.
    s.press("Check1 Check1 Check1 Check1");
    EXPECT_TRUE(s.window.boxes.empty());
    EXPECT_EQ(tapeOf(s.engine()).descriptor(), -1);
}

TEST_F(Tape, FileRemovedBetweenLinesIsCreatedAgainAfterReopen) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 = Check1");
    // The file is removed while the tape is off. Turning it back on recreates the file holding
    // only the new line.
    std::filesystem::remove(pathOf(tape));
    s.press("Check1 4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 4 +  5 =  9"}));
}

TEST_F(Tape, FileReplacedWhileOpenGetsTheLine) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    // The file is renamed while open and a new file takes its name. The next line goes to the file
    // now under the chosen name, and the renamed file keeps only the old line.
    std::filesystem::rename(pathOf(tape), pathOf(dir.file("stara.txt")));
    std::ofstream(pathOf(tape), std::ios::binary) << "nowy\r\n";
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({"nowy", " 4 +  5 =  9"}));
    EXPECT_EQ(bytesOf(dir.file("stara.txt")), tapeLines({" 2 +  3 =  5"}));
}

// Permissions are checked when a file is opened: the open file still takes the next line.
TEST_F(Tape, FileMadeReadOnlyWhileOpenStillGetsTheLine) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 2 + 3 =");
    std::filesystem::permissions(pathOf(tape), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 +  5 =  9"}));
    EXPECT_TRUE(s.window.boxes.empty());
}

TEST_P(Unopenable, BoxNamesFileAndReasonThenTheNextLineAsksAgain) {
    const UnopenableCase& c = GetParam();
    // Root can create files in a read-only folder, so this case cannot fail for root here.
    if (runsAsRoot() && std::string(c.name) == "ReadOnlyFolder") {
        GTEST_SKIP() << "root writes into read-only folders (RefusedToAnOrdinaryUser covers it)";
    }
    TempDir dir;
    const std::string path = c.path(dir);
    Session s;
    s.window.fileAnswer = path;
    s.press("Check1 Command1");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    const RecordedBox& box = s.window.boxes[0];
    // The reason is the system's error text for the failed open, appended after the path.
    EXPECT_EQ(box.text, "Nie można otworzyć pliku " + path + ": " + c.reason);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.title, "Rachomat");
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(tapeOf(s.engine()).descriptor(), -1);
    // A failed open leaves the tape on with no file. So the next line shows kAsk, and the dialog's
    // new answer, dobry.txt, receives that line.
    s.window.fileAnswer = dir.file("dobry.txt");
    s.press("2 + 3 =");
    ASSERT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.boxes[1].text, kAsk);
    EXPECT_EQ(bytesOf(dir.file("dobry.txt")), tapeLines({" 2 +  3 =  5"}));
}

}  // namespace
}  // namespace rachomat::test
