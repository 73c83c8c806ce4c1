// Tape faults as they arise on Windows: the system's reasons, folders, named pipes (which live
// under \\.\pipe\ and are opened by their clients without waiting). A file with the read-only
// attribute is refused the same way as a folder (access denied); Wine run as root writes such
// files anyway, so that case is not here.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "engine/inspection.h"
#include "system/windows_text.h"
#include "tests/tape_fixture.h"

namespace rachomat::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Files, Unopenable,
    testing::Values(UnopenableCase{"MissingFolder",
                                   [](const TempDir& d) { return d.file("brak/tasma.txt"); },
                                   systemMessage(ERROR_PATH_NOT_FOUND)},
                    UnopenableCase{"Folder", [](const TempDir& d) { return utf8Of(d.path()); },
                                   systemMessage(ERROR_ACCESS_DENIED)},
                    UnopenableCase{"PipeWithoutServer",
                                   [](const TempDir&) {
                                       return std::string("\\\\.\\pipe\\rachomat-nikt-") +
                                              std::to_string(GetCurrentProcessId());
                                   },
                                   systemMessage(ERROR_FILE_NOT_FOUND)}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe server of the test's own: one instance, inbound, bytes.
class TapePipe : public Tape {
  protected:
    void SetUp() override {
        server = CreateNamedPipeW(pathOf(name).wstring().c_str(), PIPE_ACCESS_INBOUND,
                                  PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                  nullptr);
        ASSERT_NE(server, INVALID_HANDLE_VALUE);
    }
    void TearDown() override {
        if (server != INVALID_HANDLE_VALUE)
            CloseHandle(server);
    }
    std::string name = "\\\\.\\pipe\\rachomat-tasma-" + std::to_string(GetCurrentProcessId());
    HANDLE server = INVALID_HANDLE_VALUE;
};

TEST_F(TapePipe, WithReaderGetsWholeLinesThenAReaderLeavingIsAFailedWrite) {
    Session s;
    startTape(s, name);
    EXPECT_EQ(s.window.caption, name);
    s.press("2 + 3 = 4 - 1 =");
    const std::string expected = tapeLines({" 2 +  3 =  5", " 4 -  1 =  3"});
    std::string received(expected.size(), '\0');
    DWORD n = 0;
    ASSERT_TRUE(
        ReadFile(server, received.data(), static_cast<DWORD>(received.size()), &n, nullptr));
    received.resize(n);
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(s.window.boxes.empty());

    // The server goes away: the next line is reported, the program goes on.
    CloseHandle(server);
    server = INVALID_HANDLE_VALUE;
    s.press("CE 1 + 1 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text.rfind("Wiersz nie został zapisany do pliku " + name + ": ", 0),
              0u)
        << s.window.boxes[0].text;
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    EXPECT_EQ(s.window.display, " 2");
}

// The only instance is taken by another client: the tape is refused at once, it does not wait
// for the instance to be free.
TEST_F(TapePipe, BusyIsRefusedAtOnceAndTheNextLineAsksAgain) {
    const HANDLE other = CreateFileW(pathOf(name).wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    Session s;
    s.window.fileAnswer = name;
    s.press("Check1 Command1");
    CloseHandle(other);
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].text,
              "Nie można otworzyć pliku " + name + ": " + systemMessage(ERROR_PIPE_BUSY));
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(tapeOf(s.engine()).descriptor(), -1);
    s.window.yesNoAnswer = Answer::No;
    s.press("2 + 3 =");
    ASSERT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.boxes[1].text, kAsk);
}

// Another program may read the tape while the calculator writes it.
TEST_F(Tape, OthersMayReadAndAppendWhileItIsOpen) {
    Session s;
    startTape(s, tape);
    s.press("2 + 3 =");
    const HANDLE other =
        CreateFileW(pathOf(tape).wstring().c_str(), FILE_APPEND_DATA,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(other, "inny\r\n", 6, &n, nullptr);
    CloseHandle(other);
    s.press("4 + 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", "inny", " 4 +  5 =  9"}));
}

}  // namespace
}  // namespace rachomat::test
