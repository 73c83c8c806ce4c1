// Two processes against one session file, as two windows of the calculator opened on it: the
// first holds the session (its lock) and keeps everything it does; the second shows what the
// session held when it started, says so, and writes nothing, neither to the session nor as days
// beside it, however the keys of both interleave. Once the first ends, the next start holds the
// session again and keeps its changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/recording_window.h"
#include "session/session_text.h"
#include "tests/child_run.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

const char* const kElsewhereHeard =
    "Sesja jest otwarta w innym oknie: to okno niczego nie zapamięta";
const char* const kElsewherePanels = R"(["","","Sesja w innym oknie","Normalny"])";

// The panels of a replay line: ["...","...","...","..."].
std::string panelsOf(const std::string& line) {
    const std::size_t key = line.find("\"panels\":[");
    if (key == std::string::npos)
        return {};
    const std::size_t from = key + 9;
    return line.substr(from, line.find(']', from) + 1 - from);
}

// What a folder holds: each file's bytes and when it was last written.
using Snapshot = std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>>;
Snapshot snapshotOf(const std::filesystem::path& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[utf8Of(entry.path().filename())] = {bytesOf(utf8Of(entry.path())),
                                                  entry.last_write_time()};
    return files;
}

std::vector<std::string> namesOf(const Snapshot& files) {
    std::vector<std::string> names;
    for (const auto& [name, file] : files) names.push_back(name);
    return names;
}

// Rows as the checks compare them: "2E0 + 0 2026-12-14 09:05".
std::vector<std::string> rowsOf(const std::vector<PaperRow>& rows) {
    std::vector<std::string> texts;
    for (const PaperRow& row : rows)
        texts.push_back((row.amount ? exactText(*row.amount) : "-") + " " + row.sign + " " +
                        std::to_string(row.count) + " " +
                        (row.time ? isoTimeText(*row.time) : "-"));
    return texts;
}

// A process of the replay tool on the session, its script typed item by item.
class Window {
  public:
    Window(const std::string& session, const char* now)
        : child_(RACHOMAT_REPLAY, {"--session", session, "--now", now}) {}

    // Each item of `items` (blank-separated) sent, and the line it printed read: the last one.
    std::string press(const std::string& items) {
        std::string line;
        for (std::size_t from = 0; from < items.size();) {
            std::size_t to = items.find(' ', from);
            if (to == std::string::npos)
                to = items.size();
            const auto printed = child_.ask(items.substr(from, to - from));
            EXPECT_TRUE(printed) << "no line for " << items.substr(from, to - from);
            line = printed.value_or("");
            from = to + 1;
        }
        return line;
    }
    // Its script ended: its exit status.
    int end() { return child_.finish().status; }

  private:
    Child child_;
};

TEST(SessionTwoWindows, SecondKeepsNothingAndFirstLosesNothing) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "kept";
    const std::string session = utf8Of(folder / "session.txt");

    Window a(session, "2026-12-14 09:05");
    a.press("przycisk2 dodaj przycisk3 rownasie");

    // A window in this process, while the first one (another process) holds the session: it is
    // told, and it shows the rows the session holds.
    Snapshot before = snapshotOf(folder);
    {
        RecordingWindow window;
        Frontend front(window, ".");
        front.start(KeptSettings{}, session);
        EXPECT_FALSE(front.sessionHeld());
        EXPECT_EQ(window.notice, kElsewhereHeard);
        EXPECT_EQ(window.announced, std::vector<std::string>{kElsewhereHeard});
        EXPECT_EQ(window.panels[2], "Sesja w innym oknie");
        EXPECT_EQ(front.tapeRows().size(), 3u);
    }
    EXPECT_EQ(snapshotOf(folder), before);

    // The second process: its first line says the session is elsewhere; it starts with the rows
    // and the grand total the first had kept; nothing it does reaches the folder, whichever
    // window's keys come first.
    Window b(session, "2026-12-15 10:00");
    const auto pressB = [&](const std::string& items) {
        const Snapshot unchanged = snapshotOf(folder);
        const std::string line = b.press(items);
        EXPECT_EQ(snapshotOf(folder), unchanged) << "the second window wrote on: " << items;
        return line;
    };
    EXPECT_EQ(panelsOf(pressB("przycisk7")), kElsewherePanels);
    EXPECT_EQ(pressB("tape-rows"),
              R"({"control":"tape-rows","rows":[)"
              R"({"n":1,"amount":"2","sign":"+","note":"","time":"2026-12-14 09:05"},)"
              R"({"n":2,"amount":"3","sign":"=","note":"","time":"2026-12-14 09:05"},)"
              R"({"n":3,"amount":"5","sign":"*","note":"","time":"2026-12-14 09:05","count":2}]})");
    pressB("przycisk7 przycisk7 dodaj przycisk1 rownasie");
    a.press("memory-add");
    pressB("memory-add");
    pressB("new-session");
    EXPECT_EQ(pressB("days"), R"({"control":"days","days":[{"day":"2026-12-15","rows":7,)"
                              R"("gt":"783","count":2,"memory":true}]})");
    a.press("przycisk4 dodaj przycisk4 rownasie grand-total");
    pressB("undo");
    EXPECT_EQ(pressB("days"), R"({"control":"days","days":[]})");
    pressB("clear-tape");
    // The first window saw none of the second's days, and kept all of its own.
    EXPECT_EQ(a.press("days"), R"({"control":"days","days":[]})");
    EXPECT_EQ(a.end(), 0);

    const std::vector<std::string> rowsOfA{
        "2E0 + 0 2026-12-14 09:05",  "3E0 = 0 2026-12-14 09:05",  "5E0 * 2 2026-12-14 09:05",
        "5E0 M+ 0 2026-12-14 09:05", "4E0 + 0 2026-12-14 09:05",  "4E0 = 0 2026-12-14 09:05",
        "8E0 * 2 2026-12-14 09:05",  "13E0 GT 2 2026-12-14 09:05"};
    {
        const SessionReading reading = readSession(bytesOf(session));
        ASSERT_FALSE(reading.problem);
        EXPECT_EQ(rowsOf(reading.state.rows), rowsOfA);
        EXPECT_EQ(exactText(reading.state.memory), "5E0");
        EXPECT_EQ(exactText(reading.state.grandTotal), "13E0");
        EXPECT_EQ(reading.state.grandTotalCount, 2u);
    }

    // The first ended, the second still runs: the next start holds the session, with all the
    // first kept, and keeps its own changes.
    {
        Window c(session, "2026-12-16 11:00");
        EXPECT_EQ(panelsOf(c.press("przycisk9")), R"(["","","","Normalny"])");
        c.press("dodaj przycisk1 rownasie memory-add");
        EXPECT_EQ(c.end(), 0);
    }
    // The second goes on keeping nothing, after both.
    pressB("przycisk5 memory-add new-session");
    EXPECT_EQ(pressB("days"),
              R"({"control":"days","days":[)"
              R"({"day":"2026-12-15#2","rows":1,"gt":"783","count":2,"memory":true},)"
              R"({"day":"2026-12-15","rows":7,"gt":"783","count":2,"memory":true}]})");
    EXPECT_EQ(b.end(), 0);

    const SessionReading reading = readSession(bytesOf(session));
    ASSERT_FALSE(reading.problem);
    std::vector<std::string> rows = rowsOfA;
    for (const char* row : {"9E0 + 0 2026-12-16 11:00", "1E0 = 0 2026-12-16 11:00",
                            "10E0 * 2 2026-12-16 11:00", "10E0 M+ 0 2026-12-16 11:00"})
        rows.push_back(row);
    EXPECT_EQ(rowsOf(reading.state.rows), rows);
    EXPECT_EQ(exactText(reading.state.memory), "15E0");
    EXPECT_EQ(exactText(reading.state.grandTotal), "23E0");
    EXPECT_EQ(reading.state.grandTotalCount, 3u);
    EXPECT_EQ(namesOf(snapshotOf(folder)),
              (std::vector<std::string>{"session.txt", "session.txt.lock"}));
}

}  // namespace
}  // namespace rachomat::test
