// The days kept beside the session: their files and names, the records that move rows to them,
// and the calculator putting a tape away, taking it back, opening a day and sharing a session
// with a second window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/day_files.h"
#include "session/session_keeper.h"
#include "session/session_text.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

PaperRow itemRow(const char* exact, const char* sign, LocalTime time) {
    return {readExact(exact), sign, 0, time, "", {}};
}

std::vector<std::string> rowTexts(const std::vector<PaperRow>& rows) {
    std::vector<std::string> texts;
    for (const PaperRow& row : rows) texts.push_back(shownRow(row));
    return texts;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(pathOf(path).parent_path());
    std::ofstream(pathOf(path), std::ios::binary | std::ios::trunc) << bytes;
}

TEST(DayNames, FileNamesAndScriptNamesBothWays) {
    const struct {
        const char* file;
        const char* script;
        const char* shown;
    } cases[] = {
        {"day-2026-12-14.txt", "2026-12-14", "14.12.2026"},
        {"day-2026-12-14.2.txt", "2026-12-14#2", "14.12.2026 (2)"},
        {"day-2024-02-29.12.txt", "2024-02-29#12", "29.02.2024 (12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto byFile = dayByFileName(c.file);
        const auto byScript = dayNameByText(c.script);
        ASSERT_TRUE(byFile && byScript);
        EXPECT_EQ(*byFile, *byScript);
        EXPECT_EQ(dayFileName(*byFile), c.file);
        EXPECT_EQ(dayNameText(*byFile), c.script);
        EXPECT_EQ(dayNameShown(*byFile), c.shown);
    }
    // Nothing else is a day: a date that does not exist, a first tape numbered, a file set
    // aside, a removed day, a file being written.
    for (const char* file : {"day-2026-02-30.txt", "day-2026-12-14.1.txt", "day-2026-12-14.02.txt",
                             "day-2026-12-14.txt.deleted", "day-2026-12-14.txt.~12-0",
                             "day-2026-12-14-2.txt", "session.txt", "day-.txt"})
        EXPECT_FALSE(dayByFileName(file)) << file;
    for (const char* script : {"2026-12-14#1", "2026-12-14#", "2026-12-14#x", "14.12.2026"})
        EXPECT_FALSE(dayNameByText(script)) << script;
}

// A "day" record moves rows and their notes out of the tape when its batch ends; a batch cut
// short moves nothing; a record naming rows that are not there is damage.
TEST(DayRecords, MoveRowsAndNotesAtTheBatchEnd) {
    const LocalTime t{2026, 12, 13, 10, 0};
    SessionState state;
    for (const char* exact : {"1E0", "2E0", "3E0", "4E0"})
        state.rows.push_back(itemRow(exact, "+", t));
    state.notes = {{0, "first"}, {2, "third"}, {3, "fourth"}};
    const std::string whole = sessionText(state);
    SessionBatch batch;
    batch.handOver({2026, 12, 13, 2}, 1, 3, readExact("5E0").value(), readExact("10E0").value(), 2);
    batch.memory(Decimal());

    SessionReading read = readSession(whole + batch.text());
    ASSERT_FALSE(read.problem);
    EXPECT_EQ(rowTexts(read.state.rows), (std::vector<std::string>{"1 +", "4 +"}));
    EXPECT_EQ(read.state.notes, (std::map<std::size_t, std::string>{{0, "first"}, {1, "fourth"}}));
    ASSERT_EQ(read.state.handedOver.size(), 1u);
    const HandedDay& day = read.state.handedOver[0];
    EXPECT_EQ(dayNameText(day.name), "2026-12-13#2");
    EXPECT_EQ(rowTexts(day.tape.rows), (std::vector<std::string>{"2 +", "3 +"}));
    EXPECT_EQ(day.tape.notes, (std::map<std::size_t, std::string>{{1, "third"}}));
    EXPECT_EQ(exactText(day.tape.memory), "5E0");
    EXPECT_EQ(day.tape.grandTotalCount, 2u);

    const std::string batchText = batch.text();
    read = readSession(whole + batchText.substr(0, batchText.size() - 10));
    ASSERT_FALSE(read.problem);
    EXPECT_EQ(read.state.rows.size(), 4u);
    EXPECT_TRUE(read.state.handedOver.empty());

    SessionBatch beyond;
    beyond.handOver({2026, 12, 13, 1}, 2, 5, Decimal(), Decimal(), 0);
    EXPECT_EQ(readSession(whole + beyond.text()).problem, SessionProblem::Damaged);

    const std::string back = sessionText(state, {DayName{2026, 12, 13, 1}});
    read = readSession(back);
    ASSERT_EQ(read.state.takenBack.size(), 1u);
    EXPECT_EQ(dayNameText(read.state.takenBack[0]), "2026-12-13");
}

class DayFolder : public ::testing::Test {
  protected:
    TempDir dir;
    std::string folder = dir.file("days");
    DayShelf shelf;

    void SetUp() override {
        std::filesystem::create_directories(pathOf(folder));
        shelf.setFolder(folder, true);
    }
    KeptTape tapeOf(std::size_t rows) {
        KeptTape tape;
        for (std::size_t i = 0; i < rows; ++i)
            tape.rows.push_back(itemRow("7E0", "+", {2026, 12, 13, 10, 0}));
        tape.grandTotal = readExact("1234E-2").value();
        tape.grandTotalCount = 1;
        return tape;
    }
    std::string path(const char* name) const { return folder + "/" + name; }
};

// Every day is listed, newest first; one that does not read whole (damaged, cut, of a newer
// version, empty) is listed as damaged, never read, and left on the disk as it was.
TEST_F(DayFolder, ListedNewestFirstTheDamagedAmongThemUntouched) {
    std::string why;
    ASSERT_TRUE(shelf.put({2026, 12, 12, 1}, tapeOf(3), why));
    ASSERT_TRUE(shelf.put({2026, 12, 13, 1}, tapeOf(1), why));
    ASSERT_TRUE(shelf.put({2026, 12, 13, 2}, tapeOf(2), why));
    const std::string good = bytesOf(path("day-2026-12-12.txt"));
    const std::map<std::string, std::string> bad{
        {"day-2026-11-01.txt", good.substr(0, good.size() - 3)},             // cut
        {"day-2026-11-02.txt", "rachomat-session 9\nend 0\n"},               // newer
        {"day-2026-11-03.txt", good.substr(0, 30) + "X" + good.substr(31)},  // a byte changed
        {"day-2026-11-04.txt", ""},
    };
    for (const auto& [name, bytes] : bad) writeBytes(folder + "/" + name, bytes);
    writeBytes(path("notes.txt"), "not a day");

    const std::vector<KeptDay> days = shelf.list();
    std::vector<std::string> names;
    for (const KeptDay& day : days)
        names.push_back(dayNameText(day.name) + (day.damaged ? " damaged" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"2026-12-13#2", "2026-12-13", "2026-12-12",
                                               "2026-11-04 damaged", "2026-11-03 damaged",
                                               "2026-11-02 damaged", "2026-11-01 damaged"}));
    EXPECT_EQ(days[0].rows, 2u);
    EXPECT_EQ(exactText(days[0].grandTotal), "1234E-2");
    for (const auto& [name, bytes] : bad) {
        const auto day = dayByFileName(name);
        EXPECT_FALSE(shelf.read(*day)) << name;
        // A damaged day's name is never taken for a new one, and its file stays.
        EXPECT_EQ(shelf.freeName({day->year, day->month, day->day, 9, 0}).number, 2u) << name;
        EXPECT_EQ(bytesOf(folder + "/" + name), bytes) << name;
    }
    EXPECT_EQ(shelf.freeName({2026, 12, 13, 9, 0}).number, 3u);
}

// A day removed goes aside under a name of its own and comes back; a second removed of the
// same name never takes the first's place.
TEST_F(DayFolder, RemovedAsideAndBroughtBack) {
    std::string why;
    const DayName day{2026, 12, 13, 1};
    ASSERT_TRUE(shelf.put(day, tapeOf(2), why));
    const std::string kept = bytesOf(path("day-2026-12-13.txt"));
    ASSERT_TRUE(shelf.remove(day));
    EXPECT_TRUE(shelf.list().empty());
    EXPECT_EQ(bytesOf(path("day-2026-12-13.txt.deleted")), kept);
    ASSERT_TRUE(shelf.bringBack(day));
    EXPECT_EQ(bytesOf(path("day-2026-12-13.txt")), kept);
    EXPECT_FALSE(std::filesystem::exists(pathOf(path("day-2026-12-13.txt.deleted"))));

    writeBytes(path("day-2026-12-13.txt.deleted"), "removed earlier by hand");
    ASSERT_TRUE(shelf.remove(day));
    EXPECT_EQ(bytesOf(path("day-2026-12-13.txt.deleted")), "removed earlier by hand");
    EXPECT_EQ(bytesOf(path("day-2026-12-13.txt.2.deleted")), kept);
}

// A folder that cannot be written keeps the day in memory for this run, and says so; so does a
// run that keeps nothing on the disk, without a word.
TEST_F(DayFolder, DayThatCannotBeWrittenStaysInMemory) {
    std::string why;
    DayShelf blocked;
    blocked.setFolder(dir.file("a-file/days"), true);
    writeBytes(dir.file("a-file"), "a file where the folder would be");
    EXPECT_FALSE(blocked.put({2026, 12, 13, 1}, tapeOf(2), why));
    EXPECT_FALSE(why.empty());
    const std::vector<KeptDay> days = blocked.list();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_TRUE(days[0].inMemory);
    ASSERT_TRUE(blocked.read({2026, 12, 13, 1}));

    DayShelf viewing;
    viewing.setFolder(folder, false);
    EXPECT_TRUE(viewing.put({2026, 12, 13, 1}, tapeOf(1), why));
    EXPECT_TRUE(std::filesystem::is_empty(pathOf(folder)));
    EXPECT_TRUE(viewing.list().at(0).inMemory);
}

// The calculator keeping its session, and its days, in a folder of the test's own.
class KeptDays : public ::testing::Test {
  protected:
    TempDir dir;
    std::string folder = dir.file("state/rachomat");
    std::string file = folder + "/session.txt";

    std::unique_ptr<Session> run(const KeptSettings& kept = {}) {
        return std::make_unique<Session>(kept, file);
    }
    SessionState onDisk() {
        const SessionReading reading = readSession(bytesOf(file));
        EXPECT_FALSE(reading.problem);
        return reading.state;
    }
    KeptTape dayOnDisk(const char* name) {
        KeptTape tape;
        EXPECT_EQ(readDayFile(folder + "/" + name, tape), DayRead::Read) << name;
        return tape;
    }
    std::vector<std::string> dayFiles() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pathOf(folder))) {
            const std::string name = utf8Of(entry.path().filename());
            if (name.starts_with("day-")) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool perform(Session& s, Command command) { return s.front.perform(actionOf(command)); }
};

// "Nowa sesja" and "Wyczyść taśmę" keep what they empty as a day of its own (the second of a
// day numbered), and Undo brings back the rows, memory and grand total, its day gone again.
TEST_F(KeptDays, PutAwayAsADayAndTakenBackByUndo) {
    auto s = run();
    s->press("2 + 3 = MS");
    ASSERT_TRUE(perform(*s, Command::NewSession));
    EXPECT_EQ(s->front.tapeRows().size(), 0u);
    EXPECT_EQ(dayFiles(), (std::vector<std::string>{"day-2026-12-14.txt"}));
    KeptTape day = dayOnDisk("day-2026-12-14.txt");
    EXPECT_EQ(rowTexts(day.rows), (std::vector<std::string>{"2 +", "3 =", "5 * n=2", "5 MS"}));
    EXPECT_EQ(exactText(day.memory), "5E0");
    EXPECT_EQ(day.grandTotalCount, 1u);
    EXPECT_TRUE(onDisk().rows.empty());
    EXPECT_TRUE(onDisk().memory.isZero());

    ASSERT_TRUE(s->front.key(strokeOf(actions()[actionOf(Command::Undo)].key)));  // Ctrl+Z
    EXPECT_EQ(s->window.announced.back(), kUndoneHeard);
    EXPECT_EQ(shownRowsOf(s->front.tapeRows()).size(), 4u);
    EXPECT_EQ(s->screen().memory, "5");
    EXPECT_EQ(s->screen().grandTotalCount, 1u);
    EXPECT_TRUE(dayFiles().empty());
    SessionState kept = onDisk();
    EXPECT_EQ(kept.rows.size(), 4u);
    EXPECT_EQ(exactText(kept.memory), "5E0");
    EXPECT_EQ(kept.grandTotalCount, 1u);
    EXPECT_TRUE(kept.takenBack.empty());
    EXPECT_FALSE(s->screen().isEnabled(Command::Undo));

    // Wyczyść taśmę keeps the memory and the grand total; a second day of the date is the
    // second of it.
    ASSERT_TRUE(perform(*s, Command::ClearTapeRows));
    EXPECT_EQ(s->window.announced.back(), kTapeClearedHeard);
    s->press("4 + 4 =");
    ASSERT_TRUE(perform(*s, Command::NewSession));
    EXPECT_EQ(dayFiles(), (std::vector<std::string>{"day-2026-12-14.2.txt", "day-2026-12-14.txt"}));
    EXPECT_EQ(dayOnDisk("day-2026-12-14.txt").rows.size(), 4u);
    day = dayOnDisk("day-2026-12-14.2.txt");
    EXPECT_EQ(rowTexts(day.rows), (std::vector<std::string>{"4 +", "4 =", "8 * n=2"}));
    EXPECT_EQ(exactText(day.memory), "5E0");
    EXPECT_EQ(day.grandTotalCount, 2u);
}

// Undo lasts until the tape, the memory or the grand total change; a setting or a key that only
// types changes none of them.
TEST_F(KeptDays, UndoLastsUntilTheNextChange) {
    const struct {
        const char* name;
        const char* keys;
        bool undoable;
    } cases[] = {
        {"typing", "7 8 Del", true},
        {"a setting", "", true},
        {"a row", "2 +", false},
        {"the memory", "MC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = run();
        s->press("1 + 1 = MS");
        ASSERT_TRUE(perform(*s, Command::NewSession));
        if (std::string(c.name) == "a setting") {
            ASSERT_TRUE(s->choose("decimals 2"));
        }
        s->press(c.keys);
        EXPECT_EQ(s->screen().isEnabled(Command::Undo), c.undoable);
        EXPECT_EQ(perform(*s, Command::Undo), c.undoable);
        s.reset();
        std::filesystem::remove_all(pathOf(folder));
    }
}

// The day a crash left half moved is finished at the next start: its file written once (never
// twice, never lost), and a day taken back loses its file.
TEST_F(KeptDays, MoveCutShortByACrashIsFinishedAtTheNextStart) {
    const LocalTime t{2026, 12, 13, 10, 0};
    SessionState state;
    state.rows = {itemRow("2E0", "+", t), itemRow("3E0", "=", t)};
    state.memory = readExact("5E0").value();
    SessionBatch handOver;
    handOver.handOver({2026, 12, 13, 1}, 0, 2, state.memory, Decimal(), 0);
    handOver.memory(Decimal());
    const std::string crashed = sessionText(state) + handOver.text();

    for (const bool dayWritten : {false, true}) {
        SCOPED_TRACE(dayWritten ? "day written" : "day not written");
        std::filesystem::remove_all(pathOf(folder));
        writeBytes(file, crashed);
        if (dayWritten) {
            std::string why;
            KeptTape tape{state.rows, {}, state.memory, Decimal(), 0};
            ASSERT_TRUE(writeDayFile(folder + "/day-2026-12-13.txt", tape, why));
        }
        auto s = run();
        EXPECT_EQ(s->front.tapeRows().size(), 0u);
        EXPECT_EQ(dayFiles(), (std::vector<std::string>{"day-2026-12-13.txt"}));
        EXPECT_EQ(rowTexts(dayOnDisk("day-2026-12-13.txt").rows),
                  (std::vector<std::string>{"2 +", "3 ="}));
        EXPECT_EQ(bytesOf(file), sessionText(SessionState{}));
    }

    // A damaged file under the day's name stays; the day goes under the next name.
    std::filesystem::remove_all(pathOf(folder));
    writeBytes(file, crashed);
    writeBytes(folder + "/day-2026-12-13.txt", "damaged");
    run();
    EXPECT_EQ(bytesOf(folder + "/day-2026-12-13.txt"), "damaged");
    EXPECT_EQ(dayOnDisk("day-2026-12-13.2.txt").rows.size(), 2u);

    // Taken back: the tape holds the rows, the day's file goes.
    std::filesystem::remove_all(pathOf(folder));
    writeBytes(file, sessionText(state, {DayName{2026, 12, 13, 1}}));
    std::string why;
    ASSERT_TRUE(writeDayFile(folder + "/day-2026-12-13.txt", {state.rows, {}, {}, {}, 0}, why));
    auto s = run();
    EXPECT_EQ(s->front.tapeRows().size(), 2u);
    EXPECT_TRUE(dayFiles().empty());
    EXPECT_TRUE(onDisk().takenBack.empty());
}

// The new files a crash left unrenamed beside the session and its days go at the next start;
// nothing else does.
TEST_F(KeptDays, FilesHalfWrittenByACrashGoAtTheStart) {
    writeBytes(folder + "/session.txt.~4242-0", "half a session");
    writeBytes(folder + "/day-2026-12-13.txt.~4242-1", "half a day");
    writeBytes(folder + "/day-2026-12-12.txt", "damaged");
    writeBytes(folder + "/notes.txt.~1", "someone else's");
    run();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pathOf(folder)))
        names.push_back(utf8Of(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"day-2026-12-12.txt", "notes.txt.~1", "session.txt",
                                               "session.txt.lock"}));
}

// A tape grown past 100 000 rows has its older days moved to their files at the start, each
// with its notes; the last day stays.
TEST_F(KeptDays, OlderDaysOfALongTapeMoveToTheirFiles) {
    SessionState state;
    const LocalTime days[] = {{2026, 12, 11, 9, 0}, {2026, 12, 12, 9, 0}, {2026, 12, 14, 9, 0}};
    const std::size_t counts[] = {60000, 40000, 5};
    for (std::size_t d = 0; d < 3; ++d) {
        for (std::size_t i = 0; i < counts[d]; ++i)
            state.rows.push_back(itemRow("1E0", "+", days[d]));
    }
    state.notes = {{1, "first day"}, {60001, "second day"}, {100002, "last day"}};
    state.grandTotal = readExact("9E0").value();
    state.grandTotalCount = 1;
    writeBytes(file, sessionText(state));
    writeBytes(folder + "/day-2026-12-11.txt", "damaged, kept as it is");

    auto s = run();
    EXPECT_EQ(s->front.tapeRows().size(), 5u);
    EXPECT_EQ(s->front.tapeRows().note(2), "last day");
    EXPECT_EQ(s->screen().grandTotalCount, 1u);
    EXPECT_EQ(dayFiles(), (std::vector<std::string>{"day-2026-12-11.2.txt", "day-2026-12-11.txt",
                                                    "day-2026-12-12.txt"}));
    const KeptTape first = dayOnDisk("day-2026-12-11.2.txt");
    EXPECT_EQ(first.rows.size(), 60000u);
    EXPECT_EQ(first.notes, (std::map<std::size_t, std::string>{{1, "first day"}}));
    const KeptTape second = dayOnDisk("day-2026-12-12.txt");
    EXPECT_EQ(second.rows.size(), 40000u);
    EXPECT_EQ(second.notes, (std::map<std::size_t, std::string>{{1, "second day"}}));
    const SessionState kept = onDisk();
    EXPECT_EQ(kept.rows.size(), 5u);
    EXPECT_EQ(kept.grandTotalCount, 1u);
    EXPECT_EQ(bytesOf(folder + "/day-2026-12-11.txt"), "damaged, kept as it is");
}

// A kept day opens read-only in place of the tape: its rows recalled and copied, no note
// written; a new row shows the tape again. A damaged day is refused with a box.
TEST_F(KeptDays, OpenedReadOnlyInPlaceOfTheTape) {
    auto s = run();
    s->press("2 + 3 =");
    ASSERT_TRUE(perform(*s, Command::NewSession));
    s->press("9 +");
    ASSERT_TRUE(s->front.openKeptDay({2026, 12, 14, 1}));
    EXPECT_TRUE(s->window.tapePaneShown);
    EXPECT_EQ(s->front.tapePaneTitle(), "Taśma z dnia 14.12.2026, tylko do odczytu");
    EXPECT_EQ(s->window.announced.back(), "Taśma z dnia 14.12.2026, tylko do odczytu, pozycji 3");
    EXPECT_EQ(shownRowsOf(s->front.tapeRows()).size(), 3u);
    EXPECT_FALSE(s->front.noteTapeRow(0, "no"));
    s->window.currentLine = 1;
    EXPECT_FALSE(s->front.perform(actionOf(WindowAction::NoteTapeRow)));  // F2, "Opis…"
    EXPECT_TRUE(s->window.notesEdited.empty());
    for (const MenuEntry& e : s->front.menu(kTapePaneMenu)) {
        if (!e.separator && actions()[e.action].windowAction == WindowAction::NoteTapeRow) {
            EXPECT_FALSE(e.enabled);
        }
    }
    EXPECT_FALSE(perform(*s, Command::ClearTapeRows));
    ASSERT_TRUE(s->front.recallTapeRow(2));
    EXPECT_EQ(s->window.display, " 5");
    s->window.selectedLines = {1, 2};
    ASSERT_TRUE(s->front.perform(actionOf(WindowAction::CopyTapeRows)));
    EXPECT_EQ(s->window.clipboard, "2\t3\t=\t\n3\t5\t* n=2\t\n");
    // Saved under the day's own date, whatever today is.
    s->window.fixedTime = LocalTime{2026, 12, 15, 8, 0};
    EXPECT_FALSE(s->front.saveTapeAs());
    EXPECT_EQ(s->window.proposedNames.back(), "taśma-2026-12-14.csv");
    s->window.fixedTime = kSessionTime;
    ASSERT_TRUE(perform(*s, Command::CloseDay));
    EXPECT_EQ(s->front.tapePaneTitle(), "");
    EXPECT_EQ(s->front.tapeRows().size(), 1u);

    ASSERT_TRUE(s->front.openKeptDay({2026, 12, 14, 1}));
    s->press("1 =");
    EXPECT_FALSE(s->screen().openDay);
    EXPECT_EQ(s->front.tapeRows().size(), 3u);  // 9 +, 1 =, 10 *

    writeBytes(folder + "/day-2026-12-10.txt", "damaged");
    const std::size_t boxes = s->window.boxes.size();
    EXPECT_FALSE(s->front.openKeptDay({2026, 12, 10, 1}));
    EXPECT_EQ(s->window.boxes.size(), boxes + 1);
    EXPECT_FALSE(s->screen().openDay);
}

// "Poprzednie taśmy…": the days with their rows and GT, newest first, a damaged one not to be
// opened; one removed after a question (and not on No), Undo bringing it back.
TEST_F(KeptDays, ListOpensAndRemovesAfterAQuestion) {
    auto s = run();
    s->press("2 + 3 =");
    ASSERT_TRUE(perform(*s, Command::NewSession));
    writeBytes(folder + "/day-2026-12-01.txt", "damaged");
    s->window.keptDayAnswers = {{1, true}, {0, true}};
    s->window.nextAnswers = {Answer::No, Answer::Yes};
    ASSERT_TRUE(s->front.perform(actionOf(WindowAction::KeptDays)));
    ASSERT_EQ(s->window.keptDayLists.size(), 3u);
    const std::vector<KeptDayLine>& first = s->window.keptDayLists[0];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].cells, (std::array<std::string, 4>{"14.12.2026", "3", "5", ""}));
    EXPECT_EQ(first[0].heard, "14.12.2026: pozycji 3, GT 5");
    EXPECT_TRUE(first[0].canOpen && first[0].canRemove);
    EXPECT_EQ(first[1].cells[3], "uszkodzona, nie do otwarcia");
    EXPECT_FALSE(first[1].canOpen);
    // The damaged day's question answered No, the day's Yes; then the list holds the damaged one
    // alone, and the person closes it.
    ASSERT_EQ(s->window.boxes.size(), 2u);
    EXPECT_EQ(s->window.boxes[1].text,
              "Usunąć taśmę z dnia 14.12.2026 (pozycji: 3)?\rCofnij (Ctrl+Z) ją przywróci.");
    EXPECT_EQ(s->window.keptDayLists[2].size(), 1u);
    EXPECT_EQ(bytesOf(folder + "/day-2026-12-01.txt"), "damaged");
    EXPECT_EQ(dayFiles(),
              (std::vector<std::string>{"day-2026-12-01.txt", "day-2026-12-14.txt.deleted"}));
    EXPECT_FALSE(s->screen().openDay);
    ASSERT_TRUE(perform(*s, Command::Undo));
    EXPECT_EQ(dayFiles(), (std::vector<std::string>{"day-2026-12-01.txt", "day-2026-12-14.txt"}));
}

// A second window of a session shows it and keeps nothing: neither its keys nor its days reach
// the disk, its "Pamiętaj sesję" is greyed and the setting kept stays; the first loses nothing,
// and once it ends the next window holds the session again.
TEST_F(KeptDays, SecondWindowKeepsNothing) {
    auto first = run();
    first->press("2 + 3 = MS");
    const std::string kept = bytesOf(file);
    {
        KeptSettings remembered;
        remembered.rememberSession = true;
        auto second = run(remembered);
        EXPECT_EQ(second->front.tapeRows().size(), 4u);
        EXPECT_EQ(second->screen().memory, "5");
        EXPECT_EQ(second->panel(3), "Sesja w innym oknie");
        EXPECT_EQ(second->window.notice, kSessionElsewhereHeard);
        EXPECT_EQ(second->window.announced, (std::vector<std::string>{kSessionElsewhereHeard}));
        EXPECT_FALSE(second->front.sessionHeld());
        for (const MenuEntry& e : second->front.menu(kWindowMenu)) {
            if (actions()[e.action].windowAction == WindowAction::RememberSession) {
                EXPECT_FALSE(e.enabled || e.checked);
            }
        }
        EXPECT_FALSE(second->front.perform(actionOf(WindowAction::RememberSession)));
        second->press("7 7 7 =");
        ASSERT_TRUE(perform(*second, Command::NewSession));
        ASSERT_TRUE(second->choose("decimals 2"));
        EXPECT_TRUE(second->window.kept.rememberSession);
        EXPECT_EQ(bytesOf(file), kept);
        EXPECT_EQ(dayFiles(), std::vector<std::string>{});
        EXPECT_TRUE(second->front.keptDays().at(0).inMemory);
    }
    first->press("1 + 1 =");
    EXPECT_EQ(onDisk().grandTotalCount, 2u);
    first.reset();
    auto next = run();
    EXPECT_TRUE(next->front.sessionHeld());
    EXPECT_EQ(next->front.tapeRows().size(), 7u);
    next->press("4 + 4 =");
    EXPECT_EQ(onDisk().rows.size(), 10u);
}

}  // namespace
}  // namespace rachomat::test
