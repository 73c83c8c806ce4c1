// The Windows counterpart of tape_kill_test.cpp: a scripted session that keeps writing tape
// lines is ended with TerminateProcess at random moments; every line whose click had finished
// is in the file whole, at most the line of the click under way besides, never part of a line.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "tests/child_run.h"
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
        const int clicksBeforeKill =
            std::uniform_int_distribution<int>(3, kCalculations * 2)(random);
        const std::chrono::milliseconds pause(std::uniform_int_distribution<DWORD>(0, 2)(random));
        const ChildRun run =
            runChild(RACHOMAT_REPLAY, {}, scriptPath, KillAt{clicksBeforeKill, pause});
        ASSERT_TRUE(run.killed) << "the session ended before it was terminated";

        expectWholeLinesKept(run.output, bytesOf(tape), round);
    }
}

}  // namespace
}  // namespace rachomat::test
