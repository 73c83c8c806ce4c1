#pragma once

// A program of the build run as a child process, everything it prints collected. Its standard
// input is read from a file, or from a pipe the test writes line by line (a person typing, one
// key at a time). It runs to its end, or is killed at a chosen moment (SIGKILL on POSIX,
// TerminateProcess on Windows) the way a crash or a kill from outside ends it.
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
#endif

// One child process, started at once. Destroyed while it runs, it is killed and waited for.
class Child {
  public:
    // Its standard input read from the file at `inputPath`, or, without one, from a pipe that
    // send() writes and closeInput() ends.
    Child(const std::string& program, const std::vector<std::string>& arguments,
          const std::optional<std::string>& inputPath = std::nullopt);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const;
    // Bytes to its standard input; false when it can no longer read them.
    bool send(const std::string& text);
    void closeInput();
    // More of what it printed, added to output(), waiting for it: false at the end of its output.
    bool readMore();
    // The next line it printed, without its LF, waiting for it: nothing when its output ended
    // first.
    std::optional<std::string> readLine() {
        std::size_t end;
        while ((end = output_.find('\n', lineStart_)) == std::string::npos) {
            if (!readMore())
                return std::nullopt;
        }
        std::string line = output_.substr(lineStart_, end - lineStart_);
        lineStart_ = end + 1;
        return line;
    }
    // One line of script sent, and the line it prints for it.
    std::optional<std::string> ask(const std::string& item) {
        if (!send(item + "\n"))
            return std::nullopt;
        return readLine();
    }
    const std::string& output() const { return output_; }
    // Not ended yet.
    bool running();
    void kill();
    // Waited for to its end, all it printed read (its input ended first).
    ChildRun finish();

  private:
#ifdef _WIN32
    HANDLE process_ = nullptr;
    HANDLE toChild_ = nullptr;    // our end of the pipe of its input
    HANDLE fromChild_ = nullptr;  // our end of the pipe of its output
    bool terminated_ = false;
#else
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::optional<int> waitStatus_;  // once it was waited for
#endif
    std::string output_;
    std::size_t lineStart_ = 0;
    bool finished_ = false;
};

#ifdef _WIN32

inline Child::Child(const std::string& program, const std::vector<std::string>& arguments,
                    const std::optional<std::string>& inputPath) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childInput = nullptr;
    if (inputPath) {
        childInput = CreateFileW(pathOf(*inputPath).wstring().c_str(), GENERIC_READ,
                                 FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
        if (childInput == INVALID_HANDLE_VALUE)
            return;
    } else {
        if (!CreatePipe(&childInput, &toChild_, &inherit, 0))
            return;
        SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
    }
    HANDLE childOutput = nullptr;
    if (!CreatePipe(&fromChild_, &childOutput, &inherit, 0)) {
        CloseHandle(childInput);
        return;
    }
    SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    PROCESS_INFORMATION child{};
    std::wstring command = L"\"" + pathOf(program).wstring() + L"\"";
    for (const std::string& argument : arguments)
        command += L" \"" + pathOf(argument).wstring() + L"\"";
    const bool spawned = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    // Its ends are its own: a child started later inherits none of them.
    CloseHandle(childOutput);
    CloseHandle(childInput);
    if (!spawned)
        return;
    CloseHandle(child.hThread);
    process_ = child.hProcess;
}

inline bool Child::started() const {
    return process_ != nullptr;
}

inline bool Child::send(const std::string& text) {
    DWORD written = 0;
    return toChild_ != nullptr &&
           WriteFile(toChild_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

inline void Child::closeInput() {
    if (toChild_ != nullptr)
        CloseHandle(toChild_);
    toChild_ = nullptr;
}

inline bool Child::readMore() {
    char buffer[65536];
    DWORD n = 0;
    if (fromChild_ == nullptr || !ReadFile(fromChild_, buffer, sizeof buffer, &n, nullptr) ||
        n == 0)
        return false;
    output_.append(buffer, n);
    return true;
}

inline bool Child::running() {
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

inline void Child::kill() {
    if (process_ != nullptr && TerminateProcess(process_, kKilledStatus))
        terminated_ = true;
}

inline ChildRun Child::finish() {
    ChildRun run;
    if (process_ == nullptr || finished_)
        return run;
    finished_ = true;
    closeInput();
    // What it printed before it ended (each line is an item that had finished), read to the
    // pipe's end, which comes with its own.
    while (readMore()) {
    }
    CloseHandle(fromChild_);
    fromChild_ = nullptr;
    WaitForSingleObject(process_, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process_, &status);
    run.output = output_;
    run.killed = terminated_ && status == kKilledStatus;
    if (!run.killed)
        run.status = static_cast<int>(status);
    return run;
}

inline Child::~Child() {
    if (!started())
        return;
    if (running())
        kill();
    finish();
    CloseHandle(process_);
}

inline void pauseFor(std::chrono::microseconds pause) {
    Sleep(static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(pause).count()));
}

#else

inline Child::Child(const std::string& program, const std::vector<std::string>& arguments,
                    const std::optional<std::string>& inputPath) {
    // Every end of a pipe closes on exec: a child started later holds none of them (one that
    // held the input of another would keep that one from ever seeing its end).
    int in[2] = {-1, -1};
    int out[2];
    if (!inputPath && pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        if (!inputPath) {
            close(in[0]);
            close(in[1]);
        }
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inputPath)
        posix_spawn_file_actions_addopen(&actions, 0, inputPath->c_str(), O_RDONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (!inputPath)
        close(in[0]);
    if (spawned != 0) {
        close(out[0]);
        if (!inputPath)
            close(in[1]);
        return;
    }
    pid_ = child;
    toChild_ = in[1];
    fromChild_ = out[0];
}

inline bool Child::started() const {
    return pid_ > 0;
}

inline bool Child::send(const std::string& text) {
    // A child that ended is told by a failed write, not by SIGPIPE ending the test.
    static const bool pipeSignalIgnored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)pipeSignalIgnored;
    std::size_t done = 0;
    while (toChild_ >= 0 && done < text.size()) {
        const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return toChild_ >= 0;
}

inline void Child::closeInput() {
    if (toChild_ >= 0)
        close(toChild_);
    toChild_ = -1;
}

inline bool Child::readMore() {
    char buffer[65536];
    if (fromChild_ < 0)
        return false;
    const ssize_t n = read(fromChild_, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

inline bool Child::running() {
    if (pid_ <= 0 || waitStatus_)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return true;
    waitStatus_ = status;
    return false;
}

inline void Child::kill() {
    if (pid_ > 0 && !waitStatus_)
        ::kill(pid_, SIGKILL);
}

inline ChildRun Child::finish() {
    ChildRun run;
    if (pid_ <= 0 || finished_)
        return run;
    finished_ = true;
    closeInput();
    // What it printed before it ended (each line is an item that had finished), read to the
    // pipe's end, which comes with its own.
    while (readMore()) {
    }
    close(fromChild_);
    fromChild_ = -1;
    if (!waitStatus_) {
        int status = 0;
        waitpid(pid_, &status, 0);
        waitStatus_ = status;
    }
    run.output = output_;
    run.killed = WIFSIGNALED(*waitStatus_) && WTERMSIG(*waitStatus_) == SIGKILL;
    if (WIFEXITED(*waitStatus_))
        run.status = WEXITSTATUS(*waitStatus_);
    return run;
}

inline Child::~Child() {
    if (!started())
        return;
    if (running())
        kill();
    finish();
}

inline void pauseFor(std::chrono::microseconds pause) {
    usleep(static_cast<useconds_t>(pause.count()));
}

#endif

// Run with its input from a file: to its end, or killed once it printed `killAt.lines` lines
// and the pause passed.
inline ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath, std::optional<KillAt> killAt = {}) {
    Child child(program, arguments, inputPath);
    if (!child.started())
        return {};
    for (std::ptrdiff_t newlines = 0; !killAt || newlines < killAt->lines;) {
        const std::size_t before = child.output().size();
        if (!child.readMore())
            break;
        newlines += std::count(child.output().begin() + static_cast<std::ptrdiff_t>(before),
                               child.output().end(), '\n');
    }
    if (killAt) {
        pauseFor(killAt->pause);
        child.kill();
    }
    return child.finish();
}

}  // namespace rachomat::test
