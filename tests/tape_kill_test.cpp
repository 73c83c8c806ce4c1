// Kills a scripted session (rachomat-replay) that keeps writing tape lines, at random moments,
// many times: every line whose click had finished is in the file whole, at most the line of
// the click under way is there besides, and the file never holds part of a line.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "tests/child_run.h"
#include "tests/tape_kill_check.h"
#include "tests/temp_dir.h"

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
        // Let it run for a random number of finished clicks plus a random moment more.
        const int clicksBeforeKill =
            std::uniform_int_distribution<int>(3, kCalculations * 2)(random);
        const std::chrono::microseconds pause(
            std::uniform_int_distribution<unsigned>(0, 300)(random));
        const ChildRun run =
            runChild(RACHOMAT_REPLAY, {}, scriptPath, KillAt{clicksBeforeKill, pause});
        ASSERT_TRUE(run.killed) << "the session ended before it was killed";

        expectWholeLinesKept(run.output, bytesOf(tape), round);
    }
}

}  // namespace
}  // namespace rachomat::test
