#pragma once

#include <gtest/gtest.h>

#include <string>

// What a replay session ended at a random moment must leave behind: a tape of whole lines, every
// line whose calculation was reported finished, and at most the one being written besides.
namespace rachomat::test {

inline const std::string kKillLine = " 2 +  3 =  5\r\n";

// `output` is what the session printed before it ended, `tape` the bytes of its tape file.
inline void expectWholeLinesKept(const std::string& output, const std::string& tape, int round) {
    std::size_t finished = 0;
    for (std::size_t at = output.find("\"control\":\"rownasie\""); at != std::string::npos;
         at = output.find("\"control\":\"rownasie\"", at + 1)) {
        // Count only lines printed whole.
        if (output.find('\n', at) != std::string::npos)
            ++finished;
    }
    ASSERT_EQ(tape.size() % kKillLine.size(), 0u) << "part of a line in round " << round;
    const std::size_t lines = tape.size() / kKillLine.size();
    for (std::size_t i = 0; i < lines; ++i) {
        ASSERT_EQ(tape.compare(i * kKillLine.size(), kKillLine.size(), kKillLine), 0)
            << "line " << i;
    }
    EXPECT_GE(lines, finished) << "a finished line was lost in round " << round;
    EXPECT_LE(lines, finished + 1) << "round " << round;
}

}  // namespace rachomat::test
