#pragma once

// A program of the build run as a child process, its standard input read from a file and
// everything it prints collected: either to its end, or killed at a chosen moment (SIGKILL on
// POSIX, TerminateProcess on Windows) the way a crash or a kill from outside ends it.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace rachomat::test {

// When to kill: once this many lines were printed, and a pause more.
struct KillAt {
    int lines = 0;
    std::chrono::microseconds pause{0};
};

struct ChildRun {
    std::string output;   // all it printed, up to its end
    bool killed = false;  // it was still running when it was killed
    int status = -1;      // its exit status, when it ended by itself
};

#ifdef _WIN32

inline constexpr UINT kKilledStatus = 9;

inline ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath, std::optional<KillAt> killAt = {}) {
    ChildRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE input = CreateFileW(pathOf(inputPath).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                               &inherit, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return run;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        CloseHandle(input);
        return run;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION child{};
    std::wstring command = L"\"" + pathOf(program).wstring() + L"\"";
    for (const std::string& argument : arguments)
        command += L" \"" + pathOf(argument).wstring() + L"\"";
    const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    CloseHandle(writeEnd);
    CloseHandle(input);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }

    char buffer[65536];
    DWORD n = 0;
    int newlines = 0;
    while ((!killAt || newlines < killAt->lines) &&
           ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        run.output.append(buffer, n);
        newlines += static_cast<int>(std::count(buffer, buffer + n, '\n'));
    }
    bool terminated = false;
    if (killAt) {
        Sleep(static_cast<DWORD>(
            std::chrono::duration_cast<std::chrono::milliseconds>(killAt->pause).count()));
        terminated = TerminateProcess(child.hProcess, kKilledStatus);
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    // What it printed before it died: each line is an item that had finished.
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        run.output.append(buffer, n);
    CloseHandle(readEnd);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    run.killed = terminated && status == kKilledStatus;
    if (!run.killed)
        run.status = static_cast<int>(status);
    return run;
}

#else

inline ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath, std::optional<KillAt> killAt = {}) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }

    char buffer[65536];
    int newlines = 0;
    while (!killAt || newlines < killAt->lines) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(n));
        newlines += static_cast<int>(std::count(buffer, buffer + n, '\n'));
    }
    if (killAt) {
        usleep(static_cast<useconds_t>(killAt->pause.count()));
        kill(child, SIGKILL);
    }
    // What it printed before it died: each line is an item that had finished.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

#endif

}  // namespace rachomat::test
