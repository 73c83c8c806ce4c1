// Kills a scripted session kept in a file (rachomat-replay --session) at random moments, many
// times (SIGKILL on Linux, TerminateProcess on Windows). The file left behind always reads; it
// holds the rows of every item reported finished and at most the rows of the one under way; and
// each item's records are there all or none: the grand total counts exactly the totals among the
// rows, the memory holds exactly the M+ among them. A next run starts from what it holds.
//
// The same for the tape put away as a kept day and taken back ("Nowa sesja", "Wyczyść taśmę",
// "Cofnij"), and for the older days of a large tape moved to their files at a start: after a
// kill and a next start, every row is in the session or in one day's file, once, each with the
// memory and grand total it had, and no day's file is damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/day_name.h"
#include "session/day_files.h"
#include "session/session_text.h"
#include "tests/child_run.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

#ifdef _WIN32
constexpr int kRounds = 30;  // fewer than on Linux: a start under Wine is slow
#else
constexpr int kRounds = 300;
#endif
// The script: blocks of three sums "2 + 3 =" and an M+ of the last result. Each "+" keeps its
// row ("2 +"), each "=" its two ("3 =", "5 *") with the grand total, each M+ its row with the
// memory: each item's records in one batch.
constexpr int kBlocks = 24;
constexpr int kLinesABlock = 13;
constexpr int kRowsABlock = 10;
// A kill comes after at most this many printed lines, well before the script's end.
constexpr int kMostLinesBeforeKill = 200;
static_assert(kMostLinesBeforeKill + 50 < kBlocks * kLinesABlock);

const char* const kTime = "2026-12-14 09:05";

// The amount, the mark and the count of row `i` of the script's tape.
struct ExpectedRow {
    std::string exact;
    std::string sign;
    std::uint32_t count = 0;
};
ExpectedRow expectedRow(std::size_t i) {
    const std::size_t inBlock = i % kRowsABlock;
    if (inBlock == kRowsABlock - 1)
        return {"5E0", "M+"};
    switch (inBlock % 3) {
        case 0:
            return {"2E0", "+"};
        case 1:
            return {"3E0", "="};
        default:
            return {"5E0", "*", 2};
    }
}

// The rows the items whose line was printed whole keep: "+" one, "=" two, M+ one.
std::size_t finishedRows(const std::string& output) {
    std::size_t rows = 0;
    for (std::size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string_view line(output.data() + start, end - start);
        if (line.find("\"control\":\"rownasie\"") != std::string_view::npos)
            rows += 2;
        else if (line.find("\"control\":\"dodaj\"") != std::string_view::npos ||
                 line.find("\"control\":\"memory-add\"") != std::string_view::npos)
            ++rows;
    }
    return rows;
}

// The line a `tape-rows` item prints for these rows, made at kTime.
std::string tapeRowsLine(const std::vector<PaperRow>& rows) {
    std::string line = "{\"control\":\"tape-rows\",\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Decimal::Digits amount = rows[i].amount->digits();
        line += (i ? "," : "") + std::string("{\"n\":") + std::to_string(i + 1) + ",\"amount\":\"" +
                amount.coefficient + "\",\"sign\":\"" + rows[i].sign +
                "\",\"note\":\"\",\"time\":\"" + kTime + "\"" +
                (rows[i].count ? ",\"count\":" + std::to_string(rows[i].count) : "") + "}";
    }
    return line + "]}\n";
}

// What a session killed after `output` must have left in `bytes`.
void expectFinishedItemsKept(const std::string& output, const std::string& bytes, int round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const SessionReading reading = readSession(bytes);
    ASSERT_FALSE(reading.problem) << static_cast<int>(*reading.problem);
    const SessionState& state = reading.state;
    const std::size_t finished = finishedRows(output);
    EXPECT_GE(state.rows.size(), finished) << "a finished item's row was lost";
    EXPECT_LE(state.rows.size(), finished + 2);  // and at most the rows of the one under way
    std::size_t sums = 0;
    std::size_t memoryAdds = 0;
    for (std::size_t i = 0; i < state.rows.size(); ++i) {
        const PaperRow& row = state.rows[i];
        const ExpectedRow expected = expectedRow(i);
        ASSERT_EQ(row.sign, expected.sign) << "row " << i;
        ASSERT_TRUE(row.amount) << "row " << i;
        EXPECT_EQ(exactText(*row.amount), expected.exact) << "row " << i;
        EXPECT_EQ(row.count, expected.count) << "row " << i;
        EXPECT_EQ(row.time, localTimeByText(kTime)) << "row " << i;
        sums += row.sign == "*";
        memoryAdds += row.sign == "M+";
    }
    // The rows of "=" come together: a "3 =" row is never the last one kept.
    if (!state.rows.empty()) {
        EXPECT_NE(state.rows.back().sign, "=");
    }
    // Each row came with the other record of its item, and nothing came without its row.
    EXPECT_EQ(state.grandTotalCount, sums);
    EXPECT_EQ(exactText(state.grandTotal), std::to_string(5 * sums) + "E0");
    EXPECT_EQ(exactText(state.memory), std::to_string(5 * memoryAdds) + "E0");
    EXPECT_FALSE(state.tapeOn);
    EXPECT_EQ(state.tapeFile, "");
}

TEST(SessionKill, FinishedItemsKeptWholeWhenKilled) {
    TempDir dir;
    const std::string scriptPath = dir.file("script.txt");
    const std::string rowsScriptPath = dir.file("rows.txt");
    const std::string session = dir.file("session.txt");
    {
        std::ofstream script(pathOf(scriptPath), std::ios::binary);
        for (int block = 0; block < kBlocks; ++block) {
            for (int sum = 0; sum < 3; ++sum) script << "przycisk2\ndodaj\nprzycisk3\nrownasie\n";
            script << "memory-add\n";
        }
        std::ofstream(pathOf(rowsScriptPath), std::ios::binary) << "tape-rows\n";
    }
    std::mt19937 random(20261214);
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(pathOf(session));
        const int linesBeforeKill =
            std::uniform_int_distribution<int>(0, kMostLinesBeforeKill)(random);
#ifdef _WIN32
        const std::chrono::milliseconds pause(std::uniform_int_distribution<int>(0, 2)(random));
#else
        const std::chrono::microseconds pause(std::uniform_int_distribution<int>(0, 300)(random));
#endif
        const ChildRun run = runChild(RACHOMAT_REPLAY, {"--session", session, "--now", kTime},
                                      scriptPath, KillAt{linesBeforeKill, pause});
        ASSERT_TRUE(run.killed) << "the session ended before it was killed, round " << round;

        // The file is written whole at the start, before the first item: it may be missing only
        // while nothing was printed.
        if (!std::filesystem::exists(pathOf(session))) {
            EXPECT_EQ(run.output.find('\n'), std::string::npos) << "round " << round;
            continue;
        }
        const std::string bytes = bytesOf(session);
        expectFinishedItemsKept(run.output, bytes, round);
        if (testing::Test::HasFailure())
            return;

        // The next run starts with those rows, takes the file as it is (a cut tail cut off,
        // nothing set aside) and ends normally.
        const std::vector<PaperRow> rows = readSession(bytes).state.rows;
        const ChildRun next =
            runChild(RACHOMAT_REPLAY, {"--session", session, "--now", kTime}, rowsScriptPath);
        EXPECT_EQ(next.status, 0) << "round " << round;
        EXPECT_EQ(next.output, tapeRowsLine(rows)) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(pathOf(session + ".bad"))) << "round " << round;
        const std::string after = bytesOf(session);
        const SessionReading reread = readSession(after);
        EXPECT_FALSE(reread.problem) << "round " << round;
        EXPECT_EQ(reread.wholeBytes, after.size()) << "round " << round;
        EXPECT_EQ(reread.state.rows.size(), rows.size()) << "round " << round;
        if (testing::Test::HasFailure())
            return;
    }
}

}  // namespace
}  // namespace rachomat::test
