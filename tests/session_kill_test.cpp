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

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

// The tape put away as a kept day ("Nowa sesja", "Wyczyść taśmę") and taken back ("Cofnij").

// A row as the checks compare it: its exact amount, its mark, its count and when it was made.
struct Row {
    std::string exact;
    std::string sign;
    std::uint32_t count = 0;
    std::string time;  // "2026-12-14 09:10"

    bool operator==(const Row&) const = default;
};

// The rows, the memory and the grand total of the session, or of a kept day.
struct Tape {
    std::vector<Row> rows;
    std::string memory = "0E0";
    std::string grandTotal = "0E0";
    std::uint32_t count = 0;

    bool operator==(const Tape&) const = default;
};

// All a session keeps: its own tape and the days beside it.
struct Kept {
    Tape session;
    std::map<DayName, Tape> days;

    bool operator==(const Kept&) const = default;
};

std::string describe(const Tape& tape) {
    std::string text = "memory " + tape.memory + ", grand total " + tape.grandTotal + " of " +
                       std::to_string(tape.count) + ", rows:";
    for (const Row& row : tape.rows)
        text += " [" + row.exact + " " + row.sign + " " + std::to_string(row.count) + " " +
                row.time + "]";
    return text;
}

std::string describe(const Kept& kept) {
    std::string text = "  session: " + describe(kept.session) + "\n";
    for (const auto& [name, tape] : kept.days)
        text += "  day " + dayNameText(name) + ": " + describe(tape) + "\n";
    return text;
}

Tape tapeOf(const std::vector<PaperRow>& rows, const Decimal& memory, const Decimal& grandTotal,
            std::uint32_t count) {
    Tape tape{{}, exactText(memory), exactText(grandTotal), count};
    for (const PaperRow& row : rows)
        tape.rows.push_back({row.amount ? exactText(*row.amount) : "-", row.sign, row.count,
                             row.time ? isoTimeText(*row.time) : "-"});
    return tape;
}

std::string exactOf(int n) {
    return std::to_string(n) + "E0";
}

enum class Key { Now, Digit, Plus, Equals, MemoryAdd, NewSession, ClearTape, Undo };

struct ScriptItem {
    Key key;
    int digit = 0;     // a digit's
    std::string time;  // the time of "now"
};

std::string lineOf(const ScriptItem& item) {
    switch (item.key) {
        case Key::Now:
            return "now " + item.time;
        case Key::Digit:
            return "przycisk" + std::to_string(item.digit);
        case Key::Plus:
            return "dodaj";
        case Key::Equals:
            return "rownasie";
        case Key::MemoryAdd:
            return "memory-add";
        case Key::NewSession:
            return "new-session";
        case Key::ClearTape:
            return "clear-tape";
        case Key::Undo:
            return "undo";
    }
    return {};
}

constexpr int kSegments = 12;
const char* const kFirstTime = "2026-12-14 09:00";

// Segments of one or two sums and an M+, three a date, each ended by a tape put away in turn:
// cleared and taken back, a new session, a new session taken back, cleared. So days of the same
// date get numbers, a name taken back is used again, and the memory and grand total go on across
// a cleared tape and start again after a new session. A few sums at the end.
std::vector<ScriptItem> putAwayScript() {
    static constexpr int kSums[][2] = {{2, 3}, {1, 4}, {3, 3}, {4, 5}, {2, 7}, {1, 1}, {6, 2}};
    std::vector<ScriptItem> script;
    int sums = 0;
    const auto sum = [&] {
        const auto& pair = kSums[sums++ % 7];
        script.push_back({Key::Digit, pair[0], {}});
        script.push_back({Key::Plus, 0, {}});
        script.push_back({Key::Digit, pair[1], {}});
        script.push_back({Key::Equals, 0, {}});
    };
    for (int segment = 0; segment < kSegments; ++segment) {
        char time[32];
        std::snprintf(time, sizeof time, "2026-12-%02d 09:%02d", 14 + segment / 3, 10 + segment);
        script.push_back({Key::Now, 0, time});
        for (int i = 0; i <= segment % 2; ++i) sum();
        script.push_back({Key::MemoryAdd, 0, {}});
        switch (segment % 4) {
            case 0:
                script.push_back({Key::ClearTape, 0, {}});
                script.push_back({Key::Undo, 0, {}});
                break;
            case 1:
                script.push_back({Key::NewSession, 0, {}});
                break;
            case 2:
                script.push_back({Key::NewSession, 0, {}});
                script.push_back({Key::Undo, 0, {}});
                break;
            default:
                script.push_back({Key::ClearTape, 0, {}});
                break;
        }
    }
    for (int i = 0; i < 4; ++i) sum();
    return script;
}

// What the script's items keep, item by item, as the calculator is meant to keep it: each sum
// "a + b =" the rows "a +", "b =" and "a+b *" (a total of two amounts) and a+b on the grand
// total; each M+ the row "a+b M+" and a+b on the memory; a put away tape a day of the date of
// its last row, named with the first number of that date no day has.
class KeptModel {
  public:
    void apply(const ScriptItem& item) {
        switch (item.key) {
            case Key::Now:
                time_ = item.time;
                return;
            case Key::Digit:
                entry_ = item.digit;
                return;
            case Key::Plus:
                row(entry_, "+");
                operand_ = entry_;
                break;
            case Key::Equals:
                row(entry_, "=");
                last_ = operand_ + entry_;
                row(last_, "*", 2);
                grandTotal_ += last_;
                ++count_;
                break;
            case Key::MemoryAdd:
                row(last_, "M+");
                memory_ += last_;
                break;
            case Key::NewSession:
                putAway(true);
                return;
            case Key::ClearTape:
                putAway(false);
                return;
            case Key::Undo:
                undo();
                return;
        }
        taken_.reset();  // Undo lasts until the tape, the memory or the grand total change
    }

    Kept kept() const { return {tape(), days_}; }

  private:
    struct Taken {
        std::vector<Row> rows;
        int memory;
        int grandTotal;
        std::uint32_t count;
        std::optional<DayName> day;
    };

    void row(int amount, const char* sign, std::uint32_t count = 0) {
        rows_.push_back({exactOf(amount), sign, count, time_});
    }
    Tape tape() const { return {rows_, exactOf(memory_), exactOf(grandTotal_), count_}; }

    void putAway(bool wholeSession) {
        if (rows_.empty() && (!wholeSession || (memory_ == 0 && grandTotal_ == 0 && count_ == 0)))
            return;
        Taken taken{rows_, memory_, grandTotal_, count_, std::nullopt};
        if (!rows_.empty()) {
            const LocalTime date = *localTimeByText(rows_.back().time);
            DayName name{date.year, date.month, date.day, 1};
            while (days_.contains(name)) ++name.number;
            days_[name] = tape();
            taken.day = name;
        }
        rows_.clear();
        if (wholeSession) {
            memory_ = 0;
            grandTotal_ = 0;
            count_ = 0;
        }
        taken_ = std::move(taken);
    }

    void undo() {
        if (!taken_)
            return;
        rows_ = std::move(taken_->rows);
        memory_ = taken_->memory;
        grandTotal_ = taken_->grandTotal;
        count_ = taken_->count;
        if (taken_->day)
            days_.erase(*taken_->day);
        taken_.reset();
    }

    std::string time_;
    int entry_ = 0;
    int operand_ = 0;
    int last_ = 0;
    std::vector<Row> rows_;
    int memory_ = 0;
    int grandTotal_ = 0;
    std::uint32_t count_ = 0;
    std::map<DayName, Tape> days_;
    std::optional<Taken> taken_;
};

// The folder a round's session is kept in, made afresh for each round and removed at the end:
// in memory (/dev/shm) where the system has that, so that the syncs of hundreds of rounds cost
// little. A kill ends the process, not the system: what it leaves is the same as on a disk.
class SessionFolder {
  public:
    explicit SessionFolder(const TempDir& dir) : path_(dir.path() / "kept") {
#ifndef _WIN32
        static int made = 0;
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error))
            path_ = std::filesystem::path("/dev/shm") /
                    ("rachomat-" + std::to_string(getpid()) + "-" + std::to_string(made++));
#endif
    }
    ~SessionFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;

    void fresh() const {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
    }
    const std::filesystem::path& path() const {
        return path_;
    }
    std::string session() const {
        return utf8Of(path_ / "session.txt");
    }

  private:
    std::filesystem::path path_;
};

// The session's folder as a kill left it, or as a start left it.
struct Observed {
    Kept kept;
    std::vector<std::string> problems;  // what a start may never leave behind
    bool dayNamed = false;              // the session names a day handed over ("day")
    bool takenBack = false;             // the session names a day taken back ("taken-back")
    int filesBeingWritten = 0;          // a file's new bytes, written beside it when the kill came
};

Observed observe(const std::filesystem::path& folder) {
    Observed seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = utf8Of(entry.path().filename());
        if (name == "session.txt" || name == "session.txt.lock")
            continue;
        if (name.find(".~") != std::string::npos) {
            ++seen.filesBeingWritten;
            continue;
        }
        const auto day = dayByFileName(name);
        KeptTape tape;
        if (!day)
            seen.problems.push_back("a file that is none of the session's: " + name);
        else if (readDayFile(utf8Of(entry.path()), tape) != DayRead::Read)
            seen.problems.push_back("a damaged day: " + name);
        else if (!tape.notes.empty())
            seen.problems.push_back("notes no row had: " + name);
        else
            seen.kept.days[*day] =
                tapeOf(tape.rows, tape.memory, tape.grandTotal, tape.grandTotalCount);
    }
    const std::string bytes = bytesOf(utf8Of(folder / "session.txt"));
    const SessionReading reading = readSession(bytes);
    if (reading.problem) {
        seen.problems.push_back("the session does not read: " +
                                std::to_string(static_cast<int>(*reading.problem)));
        return seen;
    }
    const SessionState& state = reading.state;
    seen.kept.session = tapeOf(state.rows, state.memory, state.grandTotal, state.grandTotalCount);
    seen.dayNamed = !state.handedOver.empty();
    seen.takenBack = !state.takenBack.empty();
    if (!state.notes.empty() || state.tapeOn || !state.tapeFile.empty())
        seen.problems.push_back("the session holds what the script never made");
    return seen;
}

// The lines a `days` and a `tape-rows` item print for what `kept` holds.
std::string dumpLines(const Kept& kept) {
    std::string days = "{\"control\":\"days\",\"days\":[";
    for (auto it = kept.days.rbegin(); it != kept.days.rend(); ++it) {
        const Tape& tape = it->second;
        const std::string gt =
            tape.count > 0 ? tape.grandTotal.substr(0, tape.grandTotal.size() - 2) : "";
        days += (it == kept.days.rbegin() ? "" : ",") + std::string("{\"day\":\"") +
                dayNameText(it->first) + "\",\"rows\":" + std::to_string(tape.rows.size()) +
                ",\"gt\":\"" + gt + "\",\"count\":" + std::to_string(tape.count) + "}";
    }
    // Where the day changes from one row to the next, a line of the new day's date.
    std::string rows = "{\"control\":\"tape-rows\",\"rows\":[";
    for (std::size_t i = 0; i < kept.session.rows.size(); ++i) {
        const Row& row = kept.session.rows[i];
        const std::string date = row.time.substr(0, 10);
        if (i > 0 && kept.session.rows[i - 1].time.substr(0, 10) != date)
            rows += ",{\"date\":\"" + date + "\"}";
        rows += (i ? "," : "") + std::string("{\"n\":") + std::to_string(i + 1) + ",\"amount\":\"" +
                row.exact.substr(0, row.exact.size() - 2) + "\",\"sign\":\"" + row.sign +
                "\",\"note\":\"\",\"time\":\"" + row.time + "\"" +
                (row.count ? ",\"count\":" + std::to_string(row.count) : "") + "}";
    }
    return days + "]}\n" + rows + "]}\n";
}

// A start after a kill: it ends normally and leaves the folder whole, holding all the items
// finished before the kill, and the one under way all or none (`finished` items of `expected`,
// or one more). The start's `days` and `tape-rows` show the same.
void expectStartKeepsFinished(const std::string& session, const std::string& dumpScript,
                              const std::vector<Kept>& expected, std::size_t finished) {
    const ChildRun next =
        runChild(RACHOMAT_REPLAY, {"--session", session, "--now", kFirstTime}, dumpScript);
    EXPECT_EQ(next.status, 0);
    const Observed after = observe(pathOf(session).parent_path());
    for (const std::string& problem : after.problems) ADD_FAILURE() << problem;
    EXPECT_FALSE(after.dayNamed || after.takenBack) << "a start left a move unfinished";
    const bool asFinished = after.kept == expected[finished];
    const bool withOneMore = finished + 1 < expected.size() && after.kept == expected[finished + 1];
    EXPECT_TRUE(asFinished || withOneMore)
        << "after " << finished << " items finished, kept:\n"
        << describe(after.kept) << "expected:\n"
        << describe(expected[finished]) << "or:\n"
        << (finished + 1 < expected.size() ? describe(expected[finished + 1]) : "");
    EXPECT_EQ(next.output, dumpLines(after.kept));
}

// Kills the script, each round at one of the items of `aims` (chosen at random), a random pause
// after the line of the item before it; then checks a start after it.
void killPutAwayItems(const std::vector<Key>& aims, int rounds, unsigned seed) {
    TempDir dir;
    const std::string scriptPath = dir.file("script.txt");
    const std::string dumpPath = dir.file("dump.txt");
    const SessionFolder kept(dir);
    const std::filesystem::path& folder = kept.path();
    const std::string session = kept.session();
    // What is kept after each number of items that print a line; and the aimed items, by the
    // number of lines before them.
    std::vector<Kept> expected(1);
    std::vector<int> aimed;
    std::string scriptText;
    {
        KeptModel model;
        for (const ScriptItem& item : putAwayScript()) {
            scriptText += lineOf(item) + "\n";
            model.apply(item);
            if (item.key == Key::Now)
                continue;
            if (std::find(aims.begin(), aims.end(), item.key) != aims.end())
                aimed.push_back(static_cast<int>(expected.size()) - 1);
            expected.push_back(model.kept());
        }
        std::ofstream(pathOf(scriptPath), std::ios::binary) << scriptText;
        std::ofstream(pathOf(dumpPath), std::ios::binary) << "days\ntape-rows\n";
    }

    // The whole script first, not killed: the program keeps what the model says, and the time
    // the aimed items take tells how long after their start a kill is to come.
    kept.fresh();
    std::chrono::microseconds longest{100};
    {
        Child whole(RACHOMAT_REPLAY, {"--session", session, "--now", kFirstTime}, scriptPath);
        std::vector<std::chrono::microseconds> took;
        auto before = std::chrono::steady_clock::now();
        while (whole.readLine()) {
            const auto now = std::chrono::steady_clock::now();
            took.push_back(std::chrono::duration_cast<std::chrono::microseconds>(now - before));
            before = now;
        }
        ASSERT_EQ(whole.finish().status, 0);
        ASSERT_EQ(took.size() + 1, expected.size());
        for (const int line : aimed) longest = std::max(longest, took[line]);
        expectStartKeepsFinished(session, dumpPath, expected, expected.size() - 1);
        if (testing::Test::HasFailure())
            return;
    }

    std::mt19937 random(seed);
    int notBegun = 0;
    int ended = 0;
    int dayNamed = 0;
    int takenBack = 0;
    int filesBeingWritten = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        kept.fresh();
        const int target =
            aimed[std::uniform_int_distribution<std::size_t>(0, aimed.size() - 1)(random)];
        const std::chrono::microseconds pause(
            std::uniform_int_distribution<long long>(0, longest.count())(random));
        // The script through a pipe left open: done with it, the session waits for more, so
        // that a kill always finds it running.
        Child child(RACHOMAT_REPLAY, {"--session", session, "--now", kFirstTime});
        ASSERT_TRUE(child.send(scriptText));
        for (int lines = 0; lines < target && child.readLine(); ++lines) {
        }
        pauseFor(pause);
        child.kill();
        const ChildRun run = child.finish();
        ASSERT_TRUE(run.killed) << "the session ended before it was killed";
        const auto finished =
            static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n'));

        // How far the aimed item got, for the figures at the end.
        const Observed left = observe(folder);
        dayNamed += left.dayNamed;
        takenBack += left.takenBack;
        filesBeingWritten += left.filesBeingWritten;
        if (!left.dayNamed && !left.takenBack && left.problems.empty()) {
            if (finished > static_cast<std::size_t>(target) ||
                left.kept == expected[static_cast<std::size_t>(target) + 1])
                ++ended;
            else if (left.kept == expected[static_cast<std::size_t>(target)])
                ++notBegun;
        }

        expectStartKeepsFinished(session, dumpPath, expected, finished);
        if (testing::Test::HasFailure())
            return;
    }
    std::printf(
        "[ kills    ] %d rounds: the aimed item not begun %d, ended %d; caught with a day "
        "named in the session %d, with a day taken back %d; files left half written %d\n",
        rounds, notBegun, ended, dayNamed, takenBack, filesBeingWritten);
}

#ifdef _WIN32
constexpr int kPutAwayRounds = 20;  // fewer than on Linux: a start under Wine is slow
#else
constexpr int kPutAwayRounds = 300;
#endif

TEST(SessionKill, NewSessionKeepsEveryRowOnceWhenKilled) {
    killPutAwayItems({Key::NewSession}, kPutAwayRounds, 20261215);
}

TEST(SessionKill, UndoKeepsEveryRowOnceWhenKilled) {
    killPutAwayItems({Key::ClearTape, Key::Undo}, kPutAwayRounds, 20261216);
}

// The older days of a tape past its largest, moved to their files at a start: a tape of 100 000
// rows as the calculator moves it, and a small one moved past a lower limit (--largest-tape),
// whose starts are quick enough for as many rounds as the other kills.
struct MoveCase {
    int rowsOf[3];                       // the rows of each of the three dates
    std::optional<std::size_t> largest;  // --largest-tape, or the calculator's own
    int rounds;
    int notesEvery;
};
#ifdef _WIN32
// A start under Wine is slow: the large tape a few rounds.
constexpr MoveCase kLargeMove{{30000, 30000, 40001}, std::nullopt, 2, 9973};
#else
// Each round of the large tape reads its 100 000 rows at least twice (the start killed, the next
// one): a few rounds, the small tape the many.
constexpr MoveCase kLargeMove{{30000, 30000, 40001}, std::nullopt, 10, 9973};
constexpr MoveCase kSmallMove{{300, 300, 401}, 1000, 300, 97};
#endif

// A session of three dates, each row its own amount, some with notes; past the rows beyond
// which a start moves the days before the last one out.
SessionState largeSession(const MoveCase& c) {
    SessionState state;
    int n = 0;
    for (int date = 0; date < 3; ++date) {
        for (int i = 0; i < c.rowsOf[date]; ++i, ++n) {
            state.rows.push_back({Decimal(n + 1),
                                  "+",
                                  0,
                                  LocalTime{2026, 12, 12 + date, 8 + i / 60 % 12, i % 60},
                                  {},
                                  {}});
            if (n % c.notesEvery == 0)
                state.notes[static_cast<std::size_t>(n)] = "uwaga " + std::to_string(n);
        }
    }
    state.memory = Decimal(42);
    state.grandTotal = Decimal(1234);
    state.grandTotalCount = 7;
    return state;
}

// The files of a session's folder and their bytes, but for its lock and files half written.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = utf8Of(entry.path().filename());
        if (!name.ends_with(".lock") && name.find(".~") == std::string::npos)
            files[name] = bytesOf(utf8Of(entry.path()));
    }
    return files;
}

// Those of `files` whose bytes are not as in `wanted`, and those missing or left over.
std::string differences(const std::map<std::string, std::string>& files,
                        const std::map<std::string, std::string>& wanted) {
    std::string text;
    for (const auto& [name, bytes] : files) {
        const auto it = wanted.find(name);
        if (it == wanted.end())
            text += " left over: " + name;
        else if (it->second != bytes)
            text += " not the same: " + name;
    }
    for (const auto& [name, bytes] : wanted) {
        if (!files.contains(name))
            text += " missing: " + name;
    }
    return text;
}

// The rows `from` to `to` of `state` with their notes, as a day's own.
void expectDayOf(const std::filesystem::path& folder, const char* file, const SessionState& state,
                 std::size_t from, std::size_t to) {
    SCOPED_TRACE(file);
    KeptTape tape;
    ASSERT_EQ(readDayFile(utf8Of(folder / file), tape), DayRead::Read);
    EXPECT_TRUE(tape.rows ==
                std::vector<PaperRow>(state.rows.begin() + from, state.rows.begin() + to));
    std::map<std::size_t, std::string> notes;
    for (const auto& [row, text] : state.notes) {
        if (row >= from && row < to)
            notes[row - from] = text;
    }
    EXPECT_EQ(tape.notes, notes);
    EXPECT_TRUE(tape.memory.isZero());
    EXPECT_TRUE(tape.grandTotal.isZero());
    EXPECT_EQ(tape.grandTotalCount, 0u);
}

void killMovesAtStart(const MoveCase& c, unsigned seed) {
    TempDir dir;
    const SessionFolder kept(dir);
    const std::filesystem::path& folder = kept.path();
    const std::string session = kept.session();
    const std::string emptyScript = dir.file("empty.txt");
    std::ofstream(pathOf(emptyScript), std::ios::binary).flush();
    const SessionState large = largeSession(c);
    const std::size_t firstDay = static_cast<std::size_t>(c.rowsOf[0]);
    const std::size_t olderDays = firstDay + static_cast<std::size_t>(c.rowsOf[1]);
    const std::string original = sessionText(large);
    // What the move leaves in the session: the last date's rows and notes, with the memory and
    // the grand total.
    SessionState last;
    last.rows.assign(large.rows.begin() + static_cast<std::ptrdiff_t>(olderDays), large.rows.end());
    for (const auto& [row, text] : large.notes) {
        if (row >= olderDays)
            last.notes[row - olderDays] = text;
    }
    last.memory = large.memory;
    last.grandTotal = large.grandTotal;
    last.grandTotalCount = large.grandTotalCount;
    const std::string lastText = sessionText(last);

    std::vector<std::string> arguments{"--session", session, "--now", "2026-12-14 20:00"};
    if (c.largest) {
        arguments.push_back("--largest-tape");
        arguments.push_back(std::to_string(*c.largest));
    }
    const auto fresh = [&] {
        kept.fresh();
        std::ofstream(pathOf(session), std::ios::binary) << original;
    };
    const auto sessionSize = [&] {
        std::error_code error;
        return std::filesystem::file_size(pathOf(session), error);
    };
    // The move has begun once the session's file changed or the first day's file is there, and
    // ended once the session's file is the one without the older days.
    const auto moveBegun = [&] {
        std::error_code error;
        return sessionSize() != original.size() ||
               std::filesystem::exists(folder / "day-2026-12-12.txt", error);
    };
    // A start that never gets there (it waits for its script after the start) is given up on
    // after a minute, for the checks after it to fail rather than the test to hang.
    const auto waitFor = [](Child& start, const auto& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (start.running() && !condition() && std::chrono::steady_clock::now() < giveUp)
            pauseFor(std::chrono::microseconds(200));
    };

    // A start not killed first: the two older days in their files, the last one in the session
    // with the memory and grand total, and the days listed. How long it takes to the move, and
    // the move itself, tell when the kills are to come.
    fresh();
    std::chrono::microseconds toMove{0};
    std::chrono::microseconds moving{0};
    {
        Child start(RACHOMAT_REPLAY, arguments);
        const auto began = std::chrono::steady_clock::now();
        waitFor(start, moveBegun);
        const auto seen = std::chrono::steady_clock::now();
        waitFor(start, [&] { return sessionSize() == lastText.size(); });
        const auto done = std::chrono::steady_clock::now();
        toMove = std::chrono::duration_cast<std::chrono::microseconds>(seen - began);
        moving = std::chrono::duration_cast<std::chrono::microseconds>(done - seen);
        EXPECT_EQ(start.ask("days"),
                  "{\"control\":\"days\",\"days\":[{\"day\":\"2026-12-13\",\"rows\":" +
                      std::to_string(c.rowsOf[1]) +
                      ",\"gt\":\"\",\"count\":0},{\"day\":\"2026-12-12\",\"rows\":" +
                      std::to_string(c.rowsOf[0]) + ",\"gt\":\"\",\"count\":0}]}");
        ASSERT_EQ(start.finish().status, 0);
    }
    expectDayOf(folder, "day-2026-12-12.txt", large, 0, firstDay);
    expectDayOf(folder, "day-2026-12-13.txt", large, firstDay, olderDays);
    EXPECT_TRUE(bytesOf(session) == lastText);
    const std::map<std::string, std::string> moved = filesOf(folder);
    ASSERT_EQ(moved.size(), 3u);
    if (testing::Test::HasFailure())
        return;

    std::mt19937 random(seed);
    int notBegun = 0;
    int midway = 0;
    int ended = 0;
    int killedTwice = 0;
    for (int round = 0; round < c.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fresh();
        // Three rounds of four aimed at the move itself, once it began; the fourth anywhere in
        // the start. The input stays open: a start that was not killed waits for its script.
        const auto kill = [&](bool aimed) {
            Child start(RACHOMAT_REPLAY, arguments);
            if (aimed) {
                waitFor(start, moveBegun);
                pauseFor(std::chrono::microseconds(
                    std::uniform_int_distribution<long long>(0, moving.count())(random)));
            } else {
                pauseFor(std::chrono::microseconds(std::uniform_int_distribution<long long>(
                    0, (toMove + moving).count())(random)));
            }
            start.kill();
            return start.finish().killed;
        };
        ASSERT_TRUE(kill(round % 4 != 3)) << "the start ended before it was killed";
        const std::map<std::string, std::string> left = filesOf(folder);
        if (left == moved)
            ++ended;
        else if (left.size() == 1 && left.begin()->second == original)
            ++notBegun;
        else
            ++midway;
        // Now and then the start that finishes the move is killed too.
        if (round % 4 == 1) {
            ASSERT_TRUE(kill(false)) << "the second start ended before it was killed";
            ++killedTwice;
        }

        // The next start finishes what is left of the move: the same files, byte for byte, as
        // the start that was not killed left.
        const ChildRun next = runChild(RACHOMAT_REPLAY, arguments, emptyScript);
        EXPECT_EQ(next.status, 0);
        EXPECT_EQ(next.output, "");
        EXPECT_EQ(differences(filesOf(folder), moved), "");
        if (testing::Test::HasFailure())
            return;
    }
    std::printf(
        "[ kills    ] %d starts killed: before the move %d, during it %d, after it %d; "
        "%d starts finishing a move killed as well; a start took %lld ms to the move and "
        "%lld ms in it\n",
        c.rounds, notBegun, midway, ended, killedTwice,
        static_cast<long long>(toMove.count() / 1000),
        static_cast<long long>(moving.count() / 1000));
}

#ifndef _WIN32
TEST(SessionKill, OlderDaysMovedOnceWhenKilledAtStart) {
    killMovesAtStart(kSmallMove, 20261217);
}
#endif

TEST(SessionKill, OlderDaysOfALargeTapeMovedOnceWhenKilledAtStart) {
    killMovesAtStart(kLargeMove, 20261218);
}

// Corrections of a tape of sums "2 + 3 =": the i-th corrects the 2 of the i-th sum to 10 + i,
// and every row after it follows. Each is kept as the whole session written anew, so a kill leaves
// the tape as before the correction under way or after it, never between, and its keys whole: a
// next start can correct again.
constexpr int kCorrectedSums = 150;
constexpr int kCorrections = 60;

std::vector<PaperRow> sumsCorrected(int corrections) {
    std::vector<PaperRow> rows;
    const LocalTime time = *localTimeByText(kTime);
    for (int sum = 0; sum < kCorrectedSums; ++sum) {
        const int first = sum < corrections ? 10 + sum : 2;
        rows.push_back({Decimal(first), "+", 0, time, {}, {}});
        rows.push_back({Decimal(3), "=", 0, time, {}, {}});
        rows.push_back({Decimal(first + 3), "*", 2, time, {}, {}});
    }
    return rows;
}

std::string withoutMarks(std::vector<PaperRow> rows) {
    for (PaperRow& row : rows) row.was.reset();
    return tapeRowsLine(rows);
}

// A `tape-rows` line without what the corrected rows had before.
std::string withoutMarks(std::string line) {
    for (std::size_t at; (at = line.find(",\"was\":\"")) != std::string::npos;)
        line.erase(at, line.find('"', at + 8) + 1 - at);
    return line;
}

TEST(SessionKill, CorrectionKeptWholeOrNotAtAllWhenKilled) {
    TempDir dir;
    const std::string scriptPath = dir.file("script.txt");
    const std::string nextPath = dir.file("next.txt");
    const std::string session = dir.file("session.txt");
    {
        std::ofstream script(pathOf(scriptPath), std::ios::binary);
        for (int sum = 0; sum < kCorrectedSums; ++sum)
            script << "przycisk2\ndodaj\nprzycisk3\nrownasie\n";
        for (int i = 0; i < kCorrections; ++i)
            script << "correct " << 3 * i + 1 << " " << 10 + i << "\n";
        // The last sum, never corrected by the script, corrected by the next start.
        std::ofstream(pathOf(nextPath), std::ios::binary)
            << "tape-rows\ncorrect " << 3 * (kCorrectedSums - 1) + 1 << " 7\n";
    }
    constexpr int kKeyLines = 4 * kCorrectedSums;
    std::mt19937 random(20261219);
    int midway = 0;
    for (int round = 0; round < kRounds / 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(pathOf(session));
        const int corrections = std::uniform_int_distribution<int>(0, kCorrections - 10)(random);
#ifdef _WIN32
        const std::chrono::milliseconds pause(std::uniform_int_distribution<int>(0, 3)(random));
#else
        const std::chrono::microseconds pause(std::uniform_int_distribution<int>(0, 2000)(random));
#endif
        const ChildRun run = runChild(RACHOMAT_REPLAY, {"--session", session, "--now", kTime},
                                      scriptPath, KillAt{kKeyLines + corrections, pause});
        ASSERT_TRUE(run.killed) << "the session ended before it was killed";
        const auto printed = static_cast<int>(std::count(run.output.begin(), run.output.end(), '\n'));
        const int finished = printed - kKeyLines;
        ASSERT_GE(finished, 0);

        const SessionReading reading = readSession(bytesOf(session));
        ASSERT_FALSE(reading.problem);
        const std::string kept = withoutMarks(reading.state.rows);
        const bool before = kept == withoutMarks(sumsCorrected(finished));
        const bool after = kept == withoutMarks(sumsCorrected(finished + 1));
        EXPECT_TRUE(before || after) << finished << " corrections finished, not the tape kept";
        midway += after;
        ASSERT_TRUE(reading.state.keys) << "the keys were not kept";

        // The next start shows those rows and corrects the last sum: its keys came back whole.
        const ChildRun next =
            runChild(RACHOMAT_REPLAY, {"--session", session, "--now", kTime}, nextPath);
        EXPECT_EQ(next.status, 0);
        const std::size_t lineEnd = next.output.find('\n');
        ASSERT_NE(lineEnd, std::string::npos);
        EXPECT_TRUE(withoutMarks(next.output.substr(0, lineEnd + 1)) == kept)
            << "the next start does not show the rows kept";
        EXPECT_NE(next.output.find("\"control\":\"correct\",\"ignored\":false"), std::string::npos)
            << "the next start did not correct the last sum";
        std::vector<PaperRow> corrected = reading.state.rows;
        corrected[corrected.size() - 3].amount = Decimal(7);
        corrected.back().amount = Decimal(10);
        EXPECT_TRUE(withoutMarks(readSession(bytesOf(session)).state.rows) ==
                    withoutMarks(corrected))
            << "the last sum not corrected as keyed";
        if (testing::Test::HasFailure())
            return;
    }
    std::printf("[ kills    ] %d sessions killed while correcting, %d of them with the correction "
                "under way kept\n",
                kRounds / 3, midway);
}

}  // namespace
}  // namespace rachomat::test
