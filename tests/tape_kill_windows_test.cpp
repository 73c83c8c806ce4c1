// The Windows counterpart of tape_kill_test.cpp: a scripted session that keeps writing tape
// lines is ended with TerminateProcess at random moments; every line whose click had finished
// is in the file whole, at most the line of the click under way besides, never part of a line.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include "tests/tape_kill_check.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

constexpr int kCalculations = 1000;  // fewer than on Linux: a start under Wine is slow

TEST(TapeKill, NoLineLostOrCutWhenTerminated) {
    TempDir dir;
    const std::string scriptPath = dir.file("script.txt");
    const std::string tape = dir.file("tasma.txt");
    {
        std::ofstream script(pathOf(scriptPath), std::ios::binary);
        script << "file " << tape << "\nCheck1\nCommand1\n";
        for (int i = 0; i < kCalculations; ++i) script << "przycisk2\ndodaj\nprzycisk3\nrownasie\n";
    }
    std::mt19937 random(20261213);
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove(pathOf(tape));
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE input = CreateFileW(pathOf(scriptPath).wstring().c_str(), GENERIC_READ,
                                   FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(input, INVALID_HANDLE_VALUE);
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        PROCESS_INFORMATION child{};
        std::wstring command = L"\"" + pathOf(RACHOMAT_REPLAY).wstring() + L"\"";
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                   CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child));
        CloseHandle(writeEnd);
        CloseHandle(input);

        const int clicksBeforeKill =
            std::uniform_int_distribution<int>(3, kCalculations * 2)(random);
        std::string output;
        char buffer[65536];
        int newlines = 0;
        DWORD n = 0;
        while (newlines < clicksBeforeKill &&
               ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) {
            output.append(buffer, n);
            newlines += static_cast<int>(std::count(buffer, buffer + n, '\n'));
        }
        Sleep(std::uniform_int_distribution<DWORD>(0, 2)(random));
        const bool terminated = TerminateProcess(child.hProcess, 9);
        WaitForSingleObject(child.hProcess, INFINITE);
        while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
            output.append(buffer, n);
        CloseHandle(readEnd);
        DWORD status = 0;
        GetExitCodeProcess(child.hProcess, &status);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        ASSERT_TRUE(terminated && status == 9) << "the session ended before it was terminated";

        expectWholeLinesKept(output, bytesOf(tape), round);
    }
}

}  // namespace
}  // namespace rachomat::test
