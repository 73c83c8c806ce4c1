// The session kept between runs: its file's format read back whatever was done to the file,
// and the calculator's rows, memory, grand total and tape switch coming back in the next run.
#include "tests/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "session/session_keeper.h"
#include "session/session_text.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

// Parses each amount the tests use from its decimal text, so a test's expected values and the
// state it builds start from the same exact numbers.
Decimal number(const char* text) {
    return Decimal::parse(text);
}

// The time that item rows get unless a test passes another, and the time stamped on the key
// records in the keys test below.
const LocalTime kMonday{2026, 12, 14, 9, 5};

// A row kept as text by an earlier version, and a row of an amount and its mark.
PaperRow textRow(const std::string& text, std::optional<Decimal> number) {
    // The sign stays empty, the count is 0 and there is no time, so the row is shown by its text
    // alone. Its amount may be absent, as for a heading row.
    return {number, "", 0, std::nullopt, text, {}};
}
// Builds a row with no text, so it is shown from its amount, mark and count. With count 0 no "n="
// part shows, as "2 +" in rowTexts' comment. Passing std::nullopt for time gives a row with no
// time at all.
PaperRow item(std::optional<Decimal> amount, const std::string& sign, std::uint32_t count = 0,
              std::optional<LocalTime> time = kMonday) {
    return {amount, sign, count, time, {}, {}};
}

// The rows kept, as a test writes them: "2 +", "5 * n=2", "MC"; a row kept as text, its text.
std::vector<std::string> rowTexts(const std::vector<PaperRow>& rows) {
    // Turns each row into what shownRow gives, so tests can compare whole tapes as lists of
    // strings.
    std::vector<std::string> texts;
    for (const PaperRow& row : rows) texts.push_back(shownRow(row));
    return texts;
}

// Checks every field of two states. Amounts and totals are compared through exactText, which
// carries the exponent as well as the digits. So -6.50 has to come back as itself and not as an
// equal value with fewer digits.
void expectSameState(const SessionState& a, const SessionState& b) {
    // ASSERT rather than EXPECT: with differing sizes the loop below would index past the shorter
    // list.
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        EXPECT_EQ(a.rows[i].text, b.rows[i].text) << i;
        EXPECT_EQ(a.rows[i].sign, b.rows[i].sign) << i;
        EXPECT_EQ(a.rows[i].count, b.rows[i].count) << i;
        EXPECT_EQ(a.rows[i].time, b.rows[i].time) << i;
        // Presence has to match before the dereference below, which would otherwise read an empty
        // optional.
        ASSERT_EQ(a.rows[i].amount.has_value(), b.rows[i].amount.has_value()) << i;
        if (a.rows[i].amount) {
            EXPECT_EQ(exactText(*a.rows[i].amount), exactText(*b.rows[i].amount)) << i;
        }
    }
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(exactText(a.memory), exactText(b.memory));
    EXPECT_EQ(exactText(a.grandTotal), exactText(b.grandTotal));
    EXPECT_EQ(a.grandTotalCount, b.grandTotalCount);
    EXPECT_EQ(a.tapeOn, b.tapeOn);
    EXPECT_EQ(a.tapeFile, b.tapeFile);
}

// Puts a hard case into every field. It has texts and marks with line breaks and percent signs, an
// amount with many leading zeros after the point and a 34-digit memory. There are counts near the
// top of uint32_t, a time of year 9999, a row with no time, characters written as Unicode escapes,
// and a tape path with backslashes, a space and a percent sign.
SessionState sampleState() {
    SessionState state;
    state.rows = {
        textRow(" 999.38 /  1.23 =  812.504065040650", number("812.504065040650")),
        textRow("DANE:", std::nullopt),
        textRow("odd % text\nwith a line\rbreak", number("-0.000000000000000000000000000000001")),
        item(number("14.992"), "średnia"),
        item(number("1234.5"), "VAT 23%", 0, LocalTime{9999, 12, 31, 23, 59}),
        item(std::nullopt, "MC"),
        item(number("6"), "*", 4000000000u),
        item(number("7"), "odd % mark\n", 0, std::nullopt)};
    // Notes are keyed by row index. Index 7 is the last of the eight rows, so a note on the final
    // row is covered too.
    state.notes = {
        {0, "Faktura 12/2026"}, {3, "100% \u0645\u0631\u062D\u0628\u0627 \U0001F600"}, {7, "a"}};
    state.memory = number("1234567890123456789012345678901234");
    state.grandTotal = number("-6.50");
    state.grandTotalCount = 4000000000u;
    state.tapeOn = true;
    state.tapeFile = "C:\\Dokumenty klienta\\taśma 100%.txt";
    return state;
}

// sessionText writes a whole state as a header and one batch, hence exactly one batch read back.
TEST(SessionFormat, WholeStateReadsBackExactly) {
    const SessionState state = sampleState();
    const SessionReading reading = readSession(sessionText(state));
    ASSERT_FALSE(reading.problem);
    expectSameState(reading.state, state);
    EXPECT_EQ(reading.batches, 1u);
}

// readExact takes only a coefficient, an upper-case E and an exponent, with a minus as the only
// sign allowed. Each accepted text comes back unchanged from exactText, e.g. "-5E-1" stays
// "-5E-1". Rejected are a point, a plus sign, a lower-case e, a leading space, an empty part, 35
// coefficient digits, and exponents beyond what "99E6111" and "E-6176" reach here.
TEST(SessionFormat, ExactNumbersOnlyInTheirOwnForm) {
    for (const char* good : {"0E0", "-5E-1", "1234567890123456789012345678901234E-6176", "99E6111"})
        EXPECT_EQ(exactText(*readExact(good)), good) << good;
    for (const char* bad : {"", "E", "5", "5E", "-E1", "1.5E0", "+5E0", "5E+1", "5e0", " 5E0",
                            "12345678901234567890123456789012345E0", "1E99999", "1E7000"})
        EXPECT_FALSE(readExact(bad)) << bad;
}

// Within one file, rows from each batch are appended in order, but memory and the tape switch take
// the last value written. The 5 in memory is replaced by the second batch's 0, and the tape path
// comes from the second batch.
TEST(SessionFormat, LaterRecordsReplaceEarlierOnesAndRowsAddUp) {
    SessionBatch first;
    first.row(textRow(" 2 +  3 =  5", number("5")));
    first.memory(number("5"));
    SessionBatch second;
    second.row(item(std::nullopt, "MC"));
    second.memory(number("0"));
    second.tape(false, "/tmp/t.txt");
    const SessionReading reading = readSession(sessionHeader() + first.text() + second.text());
    ASSERT_FALSE(reading.problem);
    EXPECT_EQ(rowTexts(reading.state.rows), (std::vector<std::string>{" 2 +  3 =  5", "MC"}));
    EXPECT_TRUE(reading.state.memory.isZero());
    EXPECT_EQ(reading.state.tapeFile, "/tmp/t.txt");
    EXPECT_EQ(reading.batches, 2u);
}

// A session of a header and three batches, and what it holds after each of them.
struct SmallSession {
    // Starts as the header. add appends each batch's text, so the offsets in batchEnds are sizes
    // of the whole file, header included.
    std::string bytes = sessionHeader();
    std::vector<std::size_t> batchEnds;  // the size of the file after each batch
    std::vector<SessionState> states;    // the state after each batch

    // The three batches differ on purpose. The first has memory and tape but no rows, the second a
    // row and a grand total, the third a row and a note. The state is updated by hand alongside
    // each batch, so states[i] is what reading up to batchEnds[i] must give.
    SmallSession() {
        SessionState state;
        SessionBatch a;
        a.memory(number("12.5"));
        a.tape(true, "/home/ksiegowa/taśma.txt");
        state.memory = number("12.5");
        state.tapeOn = true;
        state.tapeFile = "/home/ksiegowa/taśma.txt";
        add(a, state);
        SessionBatch b;
        b.row(item(number("5"), "*", 2));
        b.grandTotal(number("5"), 1);
        state.rows.push_back(item(number("5"), "*", 2));
        state.grandTotal = number("5");
        state.grandTotalCount = 1;
        add(b, state);
        SessionBatch c;
        c.row(item(number("2"), "+"));
        c.note(0, "Faktura 7");
        state.rows.push_back(item(number("2"), "+"));
        state.notes[0] = "Faktura 7";
        add(c, state);
    }
    // The size is taken after appending, so batchEnds[i] is the offset just past batch i. A cut at
    // exactly that offset still holds the batch whole.
    void add(const SessionBatch& batch, const SessionState& state) {
        bytes += batch.text();
        batchEnds.push_back(bytes.size());
        states.push_back(state);
    }
};

// What a crash or a power cut leaves: the file cut anywhere. Cut in its first line it is no
// session; anywhere else it is the batches written whole before the cut, never part of one.
TEST(SessionFormat, CutAtEveryByteGivesTheWholeBatchesBeforeTheCut) {
    const SmallSession small;
    // Cuts run from 0 up to one byte short of the full file, so every cut leaves something
    // missing.
    for (std::size_t cut = 0; cut < small.bytes.size(); ++cut) {
        const SessionReading reading = readSession(std::string_view(small.bytes).substr(0, cut));
        // Any cut inside the header line is rejected as no session, not read as an empty one.
        if (cut < sessionHeader().size()) {
            EXPECT_EQ(reading.problem, SessionProblem::NotASession) << cut;
            continue;
        }
        ASSERT_FALSE(reading.problem) << cut;
        std::size_t whole = 0;
        while (whole < small.batchEnds.size() && small.batchEnds[whole] <= cut) ++whole;
        EXPECT_EQ(reading.batches, whole) << cut;
        if (whole == 0) {
            expectSameState(reading.state, SessionState{});
        } else {
            expectSameState(reading.state, small.states[whole - 1]);
            // wholeBytes is where the last whole batch ends. The keeper cuts a torn tail back to
            // it, as TailOfAWriteCutShortIsCutOffAndKeepingGoesOn shows. It is not checked when no
            // batch is whole.
            EXPECT_EQ(reading.wholeBytes, small.batchEnds[whole - 1]) << cut;
        }
    }
}

// A changed byte in a batch followed by another is a file changed by hand or by a fault: none
// of it is used.
TEST(SessionFormat, ChangedByteBeforeTheLastBatchMakesItDamaged) {
    const SmallSession small;
    // Only bytes of the first two batches are changed. Each is followed by a whole third batch, so
    // a change there can't pass for a write cut short.
    for (std::size_t at = sessionHeader().size(); at < small.batchEnds[1]; ++at) {
        std::string bytes = small.bytes;
        // Swapping between 'x' and 'y' makes sure the byte really changes, even where it was
        // already 'x'.
        bytes[at] = bytes[at] == 'x' ? 'y' : 'x';
        const SessionReading reading = readSession(bytes);
        EXPECT_EQ(reading.problem, SessionProblem::Damaged) << at;
        EXPECT_TRUE(reading.state.rows.empty()) << at;
    }
}

TEST(SessionFormat, OtherFilesAndVersionsAreNoSession) {
    // Every case below either gives a bad first line or puts one bad record ahead of a body of
    // whole, good batches. The result must then be a problem with nothing taken from the body.
    const std::string body = sessionText(sampleState()).substr(sessionHeader().size());
    const struct {
        std::string bytes;
        SessionProblem problem;
    } cases[] = {
        {"rachomat-session 4\n" + body, SessionProblem::NewerVersion},
        {"rachomat-session 10\n" + body, SessionProblem::NewerVersion},
        {"rachomat-session x\n" + body, SessionProblem::NotASession},
        {"\xEF\xBB\xBFrachomat-session 1\n" + body, SessionProblem::NotASession},
        {"Lp.;Wiersz;Liczba\r\n1; 2 +  3 =  5;5\r\n", SessionProblem::NotASession},
        {std::string(4096, '\0'), SessionProblem::NotASession},
        {sessionHeader() + "row 5E0  5\nend 0000000000000000\n", SessionProblem::Damaged},
        {sessionHeader() + "rows 5E0  5\n" + body, SessionProblem::Damaged},
        {sessionHeader() + "grand-total 5E0 -1\n" + body, SessionProblem::Damaged},
        {sessionHeader() + "grand-total 5E0 4294967296\n" + body, SessionProblem::Damaged},
        {sessionHeader() + "tape maybe /x\n" + body, SessionProblem::Damaged},
        {sessionHeader() + "row 5E0 100%\n" + body, SessionProblem::Damaged},
    };
    // Each case must give its problem and leave no rows, whatever good batches follow.
    for (const auto& c : cases) {
        const SessionReading reading = readSession(c.bytes);
        EXPECT_EQ(reading.problem, c.problem) << c.bytes.substr(0, 40);
        EXPECT_TRUE(reading.state.rows.empty());
    }
}

TEST(SessionFormat, RandomBytesNeverPassForASession) {
    // A fixed seed makes every run see the same 2000 inputs, so a failure can be repeated.
    std::mt19937 random(20261213);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 300 bytes, so the empty input is among the cases.
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 300)(random), '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        // Half of them behind a right first line, so the batches are read.
        if (round % 2 == 1)
            bytes = sessionHeader() + bytes;
        const SessionReading reading = readSession(bytes);
        // Random bytes may be accepted only when they give an empty session. A lone header is
        // valid, but no random batch may be read as whole.
        if (!reading.problem) {
            EXPECT_EQ(reading.batches, 0u);  // no batch of random bytes ends with its hash
            EXPECT_TRUE(reading.state.rows.empty());
        }
    }
}

// The calculator keeping its session in a folder of the test's own.
class KeptSession : public ::testing::Test {
  protected:
    // The folders under the temporary directory don't exist at first. The tests expect the keeper
    // to make them on its first write.
    TempDir dir;
    std::string file = dir.file("state/rachomat/session.txt");

    // Each call is one run of the program on the same file. Destroying the returned Session, by
    // reset or at the end of a scope, ends that run.
    std::unique_ptr<Session> run(const KeptSettings& kept = {}) {
        return std::make_unique<Session>(kept, file);
    }
    std::vector<std::string> rows(Session& s) { return shownRowsOf(s.front.tapeRows()); }
    // Reads back what is on the disk now. Any problem fails the test, so callers get the state
    // only from a file that read cleanly.
    SessionState onDisk() {
        const SessionReading reading = readSession(bytesOf(file));
        EXPECT_FALSE(reading.problem);
        return reading.state;
    }
};

TEST_F(KeptSession, RowsMemoryGrandTotalAndTapeComeBackInTheNextRun) {
    const std::string tape = dir.file("taśma.txt");
    {
        // Ending the scope ends the first run, so the second run below has only the file to go on.
        auto first = run();
        // Answers the file dialog that turning the tape on asks for.
        first->window.fileAnswer = tape;
        first->press("tape 999.38 / 1.23 = 100 + 23 = MS 2 + 3 =");
        first->press("7");  // a number typed and a pending operation start afresh
        first->press("+");
    }
    auto second = run();
    // The rows come back as kept, including the "7 +" keyed last, even though the display starts
    // at "0".
    EXPECT_EQ(rows(*second), (std::vector<std::string>{
                                 "999.38 \u00F7", "1.23 =", "812.50406504065 *", "100 +",
                                 "23 =", "123 * n=2", "123 MS", "2 +", "3 =", "5 * n=2", "7 +"}));
    EXPECT_EQ(second->screen().memory, "123");
    const Decimal quotient = number("999.38") / number("1.23");  // all 34 digits of it
    EXPECT_EQ(exactText(second->screen().grandTotal), exactText(quotient + 123 + 5));
    // Three "=" keys each add a result to the grand total: the quotient, 123 and 5.
    EXPECT_EQ(second->screen().grandTotalCount, 3u);
    EXPECT_TRUE(second->screen().tapeOn);
    // The window caption shows the tape file, so the switch came back together with its path.
    EXPECT_EQ(second->window.caption, tape);
    EXPECT_EQ(second->window.display, "0");
    // Panel 3 is where the keeper's notes appear. It stays empty on an ordinary start.
    EXPECT_EQ(second->panel(3), "");
    // The rows keep their numbers: a recalled row is its exact result, and the tape goes on
    // into the same file.
    EXPECT_TRUE(second->front.recallTapeRow(2));
    EXPECT_EQ(second->window.display, " 812.50406504065");
    EXPECT_EQ(exactText(*second->front.tapeRows()[2].amount), exactText(quotient));
    second->press("* 2 =");
    // The new line lands at the end of the tape file written by the first run, with CRLF endings.
    // The doubled result is worked from the exact quotient, not from the 14 digits shown.
    EXPECT_EQ(bytesOf(tape).substr(bytesOf(tape).rfind(" 812")),
              " 812.50406504065 *  2 =  1625.0081300813\r\n");
    EXPECT_EQ(second->window.dialogs, 0);
    // An ordinary start shows no dialog and makes no session announcement.
    EXPECT_TRUE(second->window.announced.empty() ||
                second->window.announced.front().find("Sesja") == std::string::npos);
}

// Notes are kept with their rows, as they are written, changed and removed, and come back.
TEST_F(KeptSession, NotesComeBackWithTheirRows) {
    {
        auto first = run();
        first->press("2 + 3 =");
        // Notes go on any row by index, including the result row 2.
        EXPECT_TRUE(first->front.noteTapeRow(0, "Faktura 1"));
        // A percent sign in a note is kept as typed and not decoded.
        EXPECT_TRUE(first->front.noteTapeRow(2, "razem %0A"));
        EXPECT_EQ(onDisk().notes,
                  (std::map<std::size_t, std::string>{{0, "Faktura 1"}, {2, "razem %0A"}}));
        EXPECT_TRUE(first->front.noteTapeRow(0, "Faktura 2"));
        // An empty note removes the note, so row 2 drops out of the notes kept.
        EXPECT_TRUE(first->front.noteTapeRow(2, ""));
        EXPECT_EQ(onDisk().notes, (std::map<std::size_t, std::string>{{0, "Faktura 2"}}));
    }
    auto second = run();
    EXPECT_EQ(second->front.tapeRows().note(0), "Faktura 2");
    EXPECT_EQ(second->front.tapeRows().note(2), "");
    // Row 0 comes back with the time recorded for it, which the tests expect to be kSessionTime.
    EXPECT_EQ(second->front.tapeRows()[0].time, kSessionTime);
    // Cleared with the rows.
    second->front.clearTapeRows();
    EXPECT_TRUE(onDisk().notes.empty());
}

TEST_F(KeptSession, EachChangeIsOnTheDiskWhenItsKeyReturns) {
    auto s = run();
    s->press("2 + 3 =");
    // The file is written while the key is handled, so it is already right when the press returns.
    EXPECT_EQ(rowTexts(onDisk().rows), (std::vector<std::string>{"2 +", "3 =", "5 * n=2"}));
    EXPECT_EQ(onDisk().grandTotalCount, 1u);
    s->press("MS");
    EXPECT_EQ(exactText(onDisk().memory), "5E0");
    s->press("MC");
    EXPECT_TRUE(onDisk().memory.isZero());
    // Five rows: three for the sum, one for MS and one for MC.
    EXPECT_EQ(onDisk().rows.size(), 5u);
    s->front.clearTapeRows();
    EXPECT_TRUE(onDisk().rows.empty());
    // Clearing the tape removes rows only. The grand total and its count stay as they were.
    EXPECT_EQ(onDisk().grandTotalCount, 1u);
    s->press("4 =");  // nothing changes: nothing written
    // The size is taken after "4 =". Digits being typed change nothing kept, so the file must not
    // grow.
    const auto size = std::filesystem::file_size(pathOf(file));
    s->press("5 6");
    EXPECT_EQ(std::filesystem::file_size(pathOf(file)), size);
}

TEST_F(KeptSession, NewSessionEmptiesRowsMemoryAndGrandTotalButNotTheTapeFile) {
    const std::string tape = dir.file("tasma.txt");
    auto s = run();
    s->window.fileAnswer = tape;
    s->press("tape 2 + 3 = MS");
    const std::string written = bytesOf(tape);
    // NewSession works as a command through perform, which reports whether it ran.
    ASSERT_TRUE(s->front.perform(actionOf(Command::NewSession)));
    EXPECT_EQ(s->front.tapeRows().size(), 0u);
    EXPECT_EQ(s->screen().memory, "");
    EXPECT_EQ(s->screen().grandTotalCount, 0u);
    // The display keeps its last value. Only what is kept across runs is emptied.
    EXPECT_EQ(s->window.display, " 5");
    EXPECT_EQ(s->window.announced.back(), kNewSessionHeard);
    // The tape file is left untouched, not cleared, and the tape stays on.
    EXPECT_EQ(bytesOf(tape), written);
    EXPECT_TRUE(s->screen().tapeOn);
    const SessionState kept = onDisk();
    EXPECT_TRUE(kept.rows.empty());
    EXPECT_TRUE(kept.memory.isZero());
    EXPECT_EQ(kept.grandTotalCount, 0u);
    // The path is kept on disk so the tape carries on in the same file.
    EXPECT_EQ(kept.tapeFile, tape);
}

TEST_F(KeptSession, RememberSessionOffDeletesItAndOnKeepsItAgain) {
    const std::size_t remember = actionOf(WindowAction::RememberSession);
    auto s = run();
    s->press("2 + 3 =");
    // Looks up the menu afresh on each call, so the check mark is read after every toggle. It
    // gives the first entry for the action that isn't a separator, or an empty MenuEntry.
    const auto item = [&s, remember] {
        for (const MenuEntry& e : s->front.menu(kWindowMenu)) {
            if (e.action == remember && !e.separator)
                return e;
        }
        return MenuEntry{};
    };
    EXPECT_EQ(item().text, "Pamiętaj sesję");
    EXPECT_TRUE(item().checked);
    ASSERT_TRUE(s->front.perform(remember));
    EXPECT_FALSE(item().checked);
    // Turning it off removes the file at once, and later keys don't bring it back.
    EXPECT_FALSE(std::filesystem::exists(pathOf(file)));
    EXPECT_FALSE(s->window.kept.rememberSession);
    s->press("4 + 4 =");
    EXPECT_FALSE(std::filesystem::exists(pathOf(file)));
    // On again: this run's state is kept from now on.
    ASSERT_TRUE(s->front.perform(remember));
    EXPECT_TRUE(s->window.kept.rememberSession);
    // Six rows: the three keyed before turning it off and the three keyed while it was off.
    // Turning it on writes the whole current state.
    EXPECT_EQ(onDisk().rows.size(), 6u);
    s.reset();
    KeptSettings off;
    off.rememberSession = false;
    // With the setting off at start, the run neither loads the six rows nor writes its own, so the
    // file still holds six.
    auto next = run(off);  // a window that kept "off" neither reads nor writes it
    EXPECT_EQ(next->front.tapeRows().size(), 0u);
    next->press("1 + 1 =");
    EXPECT_EQ(onDisk().rows.size(), 6u);
}

TEST_F(KeptSession, GoneTapeFileTurnsTheSwitchOffWithANote) {
    const std::string tape = dir.file("tasma.txt");
    {
        auto first = run();
        first->window.fileAnswer = tape;
        first->press("tape 2 + 3 =");
    }
    // The tape file is gone between runs, while the session still says the tape is on.
    std::filesystem::remove(pathOf(tape));
    auto second = run();
    // The switch is turned off rather than a new tape file being made, and the change is written
    // to the session.
    EXPECT_FALSE(second->screen().tapeOn);
    EXPECT_EQ(second->panel(3), kTapeFileGoneNote);
    ASSERT_EQ(second->window.announced.size(), 1u);
    // The one announcement names the missing path.
    EXPECT_NE(second->window.announced[0].find(tape), std::string::npos);
    EXPECT_EQ(rows(*second).size(), 3u);
    EXPECT_FALSE(onDisk().tapeOn);
    EXPECT_FALSE(std::filesystem::exists(pathOf(tape)));
    second.reset();
    // The third run reads a session with the tape already off, so there is nothing to say again.
    auto third = run();  // said once
    EXPECT_EQ(third->panel(3), "");
}

TEST_F(KeptSession, UnreadableSessionIsSetAsideAndTheRunStartsEmpty) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"damaged", sessionHeader() + "row 5E0  5\nend 0123456789abcdef\n"},
        {"newer", "rachomat-session 4\nrow 5E0  5\n"},
        {"random", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder, and the .bad files of the last case with it, so each case starts
        // without earlier files.
        std::filesystem::remove_all(pathOf(dir.file("state")));
        {
            auto first = run();
            // A first run writes a good file; its contents are then replaced with the bad bytes.
            first->press("MS");
        }
        std::ofstream(pathOf(file), std::ios::binary | std::ios::trunc) << c.bytes;
        auto s = run();
        EXPECT_EQ(s->front.tapeRows().size(), 0u);
        EXPECT_EQ(s->panel(3), kSessionSetAsideNote);
        ASSERT_EQ(s->window.announced.size(), 1u);
        // The bad file is moved aside byte for byte under ".bad", and the announcement gives that
        // path.
        EXPECT_NE(s->window.announced[0].find(file + ".bad"), std::string::npos);
        EXPECT_EQ(bytesOf(file + ".bad"), c.bytes);
        s->press("2 + 3 =");
        // After the move the run keeps its session as usual, in a fresh file.
        EXPECT_EQ(onDisk().rows.size(), 3u);
        // A second bad file never takes the place of the first.
        std::ofstream(pathOf(file), std::ios::binary | std::ios::trunc) << c.bytes;
        s.reset();
        s = run();
        // A name already taken is not overwritten: the second bad file goes to ".2.bad" and the
        // first stays.
        EXPECT_EQ(bytesOf(file + ".2.bad"), c.bytes);
        EXPECT_EQ(bytesOf(file + ".bad"), c.bytes);
        s.reset();
        s = run();
        // A later run that finds nothing bad shows no note.
        EXPECT_EQ(s->panel(3), "");  // said once
    }
}

TEST_F(KeptSession, HugeFileIsSetAsideUnread) {
    std::filesystem::create_directories(pathOf(dir.file("state/rachomat")));
    { std::ofstream(pathOf(file), std::ios::binary) << sessionHeader(); }
    // One byte over kLargestSession is enough to be moved aside unread, and the .bad copy keeps
    // the full size.
    std::filesystem::resize_file(pathOf(file), kLargestSession + 1);  // sparse: no disk used
    auto s = run();
    EXPECT_EQ(s->panel(3), kSessionSetAsideNote);
    EXPECT_EQ(std::filesystem::file_size(pathOf(file + ".bad")), kLargestSession + 1);
    EXPECT_TRUE(onDisk().rows.empty());
}

TEST_F(KeptSession, TailOfAWriteCutShortIsCutOffAndKeepingGoesOn) {
    {
        auto first = run();
        first->press("2 + 3 = 4 + 4 =");
    }
    const std::string whole = bytesOf(file);
    { std::ofstream(pathOf(file), std::ios::binary | std::ios::app) << "row 9E0  9 + 0 =  9\nen"; }
    auto s = run();
    EXPECT_EQ(rows(*s).size(), 6u);
    // A torn tail is taken as an ordinary cut, not damage, so there is no note and no .bad file.
    EXPECT_EQ(s->panel(3), "");
    // The file is cut back to its whole batches before anything new is written after them.
    EXPECT_EQ(bytesOf(file), whole);
    s->press("1 + 1 =");
    // New rows are appended after the cut and come back in order.
    EXPECT_EQ(rowTexts(onDisk().rows).back(), "2 * n=2");
}

TEST_F(KeptSession, RemovedFileIsWrittenWholeAtTheNextChange) {
    auto s = run();
    s->press("2 + 3 =");
    std::filesystem::remove(pathOf(file));
    s->press("MS");
    // The keeper writes the whole state again when the file is gone, not just the latest change.
    // Hence the three rows of the sum plus the MS row.
    EXPECT_EQ(onDisk().rows.size(), 4u);
    EXPECT_EQ(exactText(onDisk().memory), "5E0");
}

// A change that cannot be written says so in the panel and is kept at the next command that can
// write: nothing of it is lost.
TEST_F(KeptSession, ChangeThatCannotBeWrittenIsNotedAndKeptLater) {
#ifdef _WIN32
    // The folder is replaced by a plain file, which the next write can't pass through.
    GTEST_SKIP() << "Windows removes no folder while the session's file in it is open";
#endif
    auto s = run();
    s->press("2 + 3 =");
    const std::filesystem::path folder = pathOf(dir.file("state/rachomat"));
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "a file where the folder was";
    s->press("MS");
    // The failed write shows kSessionNotKeptNote in panel 3.
    EXPECT_EQ(s->panel(3), kSessionNotKeptNote);
    std::filesystem::remove(folder);
    s->press("4 + 4 =");
    const SessionState kept = onDisk();
    EXPECT_EQ(rowTexts(kept.rows),
              (std::vector<std::string>{"2 +", "3 =", "5 * n=2", "5 MS", "4 +", "4 =", "8 * n=2"}));
    EXPECT_EQ(exactText(kept.memory), "5E0");
    // Two results have gone into the grand total, 5 and 8.
    EXPECT_EQ(kept.grandTotalCount, 2u);
}

// The keys of the tape and the state they start from, each field in its own form, and a
// record of each kind.
TEST(SessionFormat, KeysAndTheirStartReadBackExactly) {
    SessionState state;
    state.rows = {item(number("2"), "+")};
    KeptKeys keys;
    KeysStart& k = keys.start;
    // Every field of the start is set away from its default, so a field that failed to come back
    // would show in the text compared below.
    k.fixedRows = 1;
    k.settings = {DecimalPlaces::Amounts, Rounding::Down, VatRate::Percent8,
                  Logic::AddingMachine};
    k.memory = number("-0.5");
    k.grandTotal = number("1234567890123456789012345678901234");
    k.grandTotalCount = 7;
    k.entryText = " 12.5% odd\ntext";
    k.entryExact = number("12.5");
    k.startsNew = true;
    k.typedWhole = true;
    k.chainTotal = number("3");
    k.chainFirst = number("-4");
    k.pending = kDivision;
    k.chainItems = 2;
    k.columnTotal = number("99.99");
    k.columnItems = 3;
    k.columnLast = number("0.01");
    k.statisticsOn = true;
    k.values = {number("1"), number("-2.5")};
    // One empty text is included so an empty field must come back as empty, not disappear.
    k.texts = {"", "0,5", "dzielenie", "Statystyczny", "Rachomat Tryb Statystyczny"};
    KeyedRecord typed;
    typed.kind = KeyedRecord::Kind::Keys;
    typed.text = "12.5~<";
    KeyedRecord paste;
    paste.command = Command::Paste;
    paste.time = kMonday.packed();
    paste.text = "1234.56";
    paste.was = number("9.99");
    KeyedRecord recall;
    recall.command = Command::RecallTapeRow;
    recall.time = kMonday.packed();
    recall.recalledRecord = 1;
    recall.recalledRow = 2;
    KeyedRecord fixedRecall = recall;
    fixedRecall.recalledRecord.reset();
    fixedRecall.recalledRow = 0;
    KeyedRecord refused;
    refused.command = Command::Divide;
    refused.time = kMonday.packed();
    refused.refused = true;
    KeyedRecord restart;
    restart.kind = KeyedRecord::Kind::Restart;
    restart.time = kMonday.packed();
    restart.settings = {DecimalPlaces::Two, Rounding::Up, VatRate::Percent5, Logic::Calculator};
    // One record of each case: typed keys, a command with text and a previous value, recalls with
    // and without a record index, a refused command and a restart with settings.
    keys.records = {typed, paste, recall, fixedRecall, refused, restart};
    state.keys = keys;

    const SessionReading reading = readSession(sessionText(state));
    ASSERT_FALSE(reading.problem);
    ASSERT_TRUE(reading.state.keys);
    // Written again, what was read is the same text: every field came back.
    EXPECT_EQ(sessionText(reading.state), sessionText(state));
    const KeysStart& read = reading.state.keys->start;
    EXPECT_EQ(read.entryText, k.entryText);
    EXPECT_EQ(read.settings, k.settings);
    EXPECT_EQ(read.texts, k.texts);
    const auto& records = reading.state.keys->records;
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].text, "12.5~<");
    EXPECT_EQ(records[1].text, "1234.56");
    // The 9.99 given as the previous value comes back as 999 with exponent -2.
    EXPECT_EQ(exactText(*records[1].was), "999E-2");
    EXPECT_EQ(records[2].recalledRecord, std::optional<std::size_t>(1));
    EXPECT_EQ(records[2].recalledRow, 2u);
    EXPECT_FALSE(records[3].recalledRecord);
    EXPECT_TRUE(records[4].refused);
    EXPECT_EQ(records[5].settings, restart.settings);

    // A batch that never ended takes none of its keys; a kept day ends them all.
    SessionBatch more;
    more.key(refused);
    std::string cut = sessionText(state) + more.text();
    // Dropping the last five bytes leaves the extra batch unfinished. Its key is not taken, and
    // the six earlier records stay.
    cut.resize(cut.size() - 5);
    EXPECT_EQ(readSession(cut).state.keys->records.size(), 6u);
    SessionBatch day;
    day.handOver(*dayNameByText("2026-12-14"), 0, 1, Decimal(), Decimal(), 0);
    // After a batch that hands over a day, no keys are left in the state read.
    EXPECT_FALSE(readSession(sessionText(state) + day.text()).state.keys);
}

// Corrections go on after a restart: the keys come back with the rows, run again, and the notes
// and marks stay with their rows. Rows kept without their keys, or with keys that do not make
// them, come back as they were and can't be corrected, and say so.
TEST_F(KeptSession, KeysComeBackSoCorrectionsGoOnAfterARestart) {
    {
        auto first = run();
        // Rows: 120, 9.99, 30 and the result row 3 with total 159.99. The note goes on that result
        // row.
        first->press("120 + 9.99 + 30 =");
        EXPECT_TRUE(first->front.noteTapeRow(3, "razem"));
    }
    {
        auto second = run();
        // Row 1 is changed from 9.99 to 19.99. The keys kept by the first run are replayed, so the
        // total becomes 120 + 19.99 + 30 = 169.99.
        ASSERT_TRUE(second->front.run(Command::CorrectRow, RowAmount{1, number("19.99")}));
        EXPECT_EQ(rows(*second),
                  (std::vector<std::string>{"120 +", "19.99 +", "30 =", "169.99 * n=3"}));
        // The grand total holds only the new total 169.99, as 16999E-2, not the old total added to
        // it.
        EXPECT_EQ(exactText(second->screen().grandTotal), "16999E-2");
        EXPECT_EQ(second->front.tapeRows().note(3), "razem");
    }
    auto third = run();
    EXPECT_EQ(rows(*third), (std::vector<std::string>{"120 +", "19.99 +", "30 =", "169.99 * n=3"}));
    // The corrected row remembers its earlier amount 9.99, and that survives the restart.
    EXPECT_EQ(exactText(*third->front.tapeRows()[1].was), "999E-2");
    EXPECT_EQ(third->front.tapeRows().note(3), "razem");
    // Set to the row passed to correctTapeLine.
    third->window.currentLine = 0;
    EXPECT_TRUE(third->front.correctTapeLine(0, "100"));
    // A correction after a second restart still works: 100 + 19.99 + 30 = 149.99.
    EXPECT_EQ(rows(*third), (std::vector<std::string>{"100 +", "19.99 +", "30 =", "149.99 * n=3"}));
}

TEST_F(KeptSession, RowsWithoutTheirKeysCannotBeCorrectedAndSaySo) {
    {
        auto first = run();
        first->press("2 + 3 =");
    }
    SessionState kept = onDisk();
    ASSERT_TRUE(kept.keys);
    // Keys that no longer make the rows (an amount changed behind the program's back), and no
    // keys at all (a version before them).
    SessionState changed = kept;
    // Changing the first key record's text means the keys no longer make the rows kept.
    changed.keys->records.front().text = "7";
    SessionState none = kept;
    none.keys.reset();
    // Both cases must behave alike: the rows shown as kept, no correction, and kKeysNotKept said
    // when one is tried.
    for (const SessionState& state : {changed, none}) {
        std::ofstream(pathOf(file), std::ios::binary | std::ios::trunc) << sessionText(state);
        auto next = run();
        // The rows still come back as they were kept.
        EXPECT_EQ(rows(*next), (std::vector<std::string>{"2 +", "3 =", "5 * n=2"}));
        EXPECT_FALSE(next->front.tapeLineCorrectable(0));
        next->window.currentLine = 0;
        EXPECT_FALSE(next->front.correctTapeLine(0, "4"));
        EXPECT_EQ(next->window.announced.back(), kKeysNotKept);
        EXPECT_EQ(rows(*next), (std::vector<std::string>{"2 +", "3 =", "5 * n=2"}));
        // What is keyed from now on can be.
        next->press("4 + 1 =");
        EXPECT_TRUE(next->front.tapeLineCorrectable(3));
        // Row 3 is the "4" keyed in this run and can be corrected. Row 5 is that sum's result row
        // and, as the test expects, can't be.
        EXPECT_FALSE(next->front.tapeLineCorrectable(5));
    }
}

}  // namespace
}  // namespace rachomat::test
