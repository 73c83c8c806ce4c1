// Kills a scripted session (rachomat-replay) that keeps writing tape lines, at random moments,
// many times: every line whose click had finished is in the file whole, at most the line of
// the click under way is there besides, and the file never holds part of a line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include "tests/tape_kill_check.h"
#include "tests/temp_dir.h"

extern char** environ;

namespace rachomat::test {
namespace {

constexpr int kCalculations = 3000;

TEST(TapeKill, NoLineLostOrCutWhenKilled) {
    TempDir dir;
    const std::string scriptPath = dir.file("script.txt");
    const std::string tape = dir.file("tasma.txt");
    {
        std::ofstream script(scriptPath);
        script << "file " << tape << "\nCheck1\nCommand1\n";
        for (int i = 0; i < kCalculations; ++i) script << "przycisk2\ndodaj\nprzycisk3\nrownasie\n";
    }
    std::mt19937 random(20261212);
    for (int round = 0; round < 40; ++round) {
        std::filesystem::remove(tape);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, scriptPath.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(RACHOMAT_REPLAY), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, RACHOMAT_REPLAY, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);

        // Let it run for a random number of finished clicks plus a random moment more.
        const int clicksBeforeKill =
            std::uniform_int_distribution<int>(3, kCalculations * 2)(random);
        std::string output;
        char buffer[65536];
        int newlines = 0;
        while (newlines < clicksBeforeKill) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(n));
            newlines += static_cast<int>(std::count(buffer, buffer + n, '\n'));
        }
        usleep(std::uniform_int_distribution<unsigned>(0, 300)(random));
        kill(child, SIGKILL);
        // Everything it printed before it died: each line is a click that had finished.
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended before it was killed";

        expectWholeLinesKept(output, bytesOf(tape), round);
    }
}

}  // namespace
}  // namespace rachomat::test
