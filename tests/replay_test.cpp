#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "session/session_text.h"
#include "tests/desk_cases.h"
#include "tests/key_names.h"
#include "tests/session.h"
#include "tests/temp_dir.h"
#include "tools/replay_session.h"

namespace rachomat {
namespace {

struct ReplayResult {
    int status;
    std::string out;
    std::string err;
};

// The time rows are made at in a script, unless its options give another.
constexpr LocalTime kScriptTime{2026, 12, 14, 9, 5};

ReplayResult replay(const std::string& script, const ReplayOptions& options = {}) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ReplayOptions dated = options;
    if (!dated.now)
        dated.now = kScriptTime;
    const int status = runReplay(in, out, err, dated);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

TEST(Replay, PrintsOneJsonLinePerClickAndSkipsCommentsAndBlanks) {
    const ReplayResult run = replay("# typing a number\n\nprzycisk7\r\nprzycisk2\n");
    EXPECT_EQ(run.status, 0);
    const auto out = lines(run.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(
        out[1],
        R"({"control":"przycisk2","ignored":false,"display":"72",)"
        R"("panels":["","","","Normalny"],"caption":"Rachomat Tryb Normalny",)"
        R"("check1":0,"check2":0,"memory":"",)"
        R"("disabled":["Command1","Frame1","mediana","odchylenie",)"
        R"("srednia","wariancja","zatwierdz"],"boxes":[],"dialogs":0,)"
        R"("decimals":"F","rounding":"5/4","gt":"","vat":"23","logic":"calculator","items":0})");
}

TEST(Replay, DisabledControlIsIgnored) {
    const auto out = lines(replay("przycisk5\nzatwierdz\n").out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[1].find(R"("control":"zatwierdz","ignored":true,"display":"5")"),
              std::string::npos);
}

TEST(Replay, CheckBoxTogglesBeforeItsHandler) {
    const auto out = lines(replay("Check1\nCheck1\n").out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find(R"("check1":1)"), std::string::npos);
    EXPECT_NE(out[1].find(R"("check1":0)"), std::string::npos);
}

TEST(Replay, BoxesAreListedWithTheClickThatShowedThem) {
    const auto out = lines(replay("Command2\nprzycisk1\n").out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find(R"("boxes":[{"text":"Rachomat )"), std::string::npos);
    EXPECT_NE(out[0].find(R"("title":"o programie","buttons":"ok","icon":"information",)"
                          R"("answer":"ok"}],"dialogs":0,"decimals":"F","rounding":"5/4",)"
                          R"("gt":"","vat":"23","logic":"calculator","items":0})"),
              std::string::npos);
    EXPECT_NE(out[1].find(R"("boxes":[],)"), std::string::npos);
}

TEST(Replay, SeparatorAnswerAndFileItemsAreAccepted) {
    const ReplayResult run =
        replay("separator ,\nanswer no\nanswer yes\nfile /tmp/x y.txt\nfile cancel\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// 1E200 squared is beyond the largest real: the key is refused with a critical box.
TEST(Replay, NumberOutOfRangeBoxIsCritical) {
    const auto out = lines(replay("paste 1E200\nprzycisksqrt\n").out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out.back().find(R"("buttons":"ok","icon":"critical","answer":"ok")"),
              std::string::npos);
    EXPECT_NE(out.back().find(R"("display":" 1E+200")"), std::string::npos) << out.back();
}

TEST(Replay, UnknownLineIsAnErrorWithItsNumber) {
    const ReplayResult run = replay("przycisk1\n# fine\nprzycisk12\nprzycisk2\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 3"), std::string::npos);
    EXPECT_EQ(lines(run.out).size(), 1u);  // nothing after the bad line runs
}

TEST(Replay, MalformedItemsAreErrors) {
    for (const char* script :
         {"answer maybe\n", "separator\n", "file\n", "Przycisk7\n", "Backspace\n", "Delete\n",
          "delete all\n", "copy all\n", "pastex\n", "export\n", "export \n", "print-pages now\n"}) {
        const ReplayResult run = replay(script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.err.find("line 1"), std::string::npos) << script;
    }
}

// The keyboard's items: each gives a line named after its key, like a click's.
TEST(Replay, BackspaceAndCopy) {
    const auto out = lines(replay("przycisk1\nprzycisk2\nprzycisk3\nbackspace\ncopy\n").out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_NE(out[3].find(R"({"control":"backspace","ignored":false,"display":" 12",)"),
              std::string::npos)
        << out[3];
    EXPECT_EQ(out[3].find("clipboard"), std::string::npos);
    EXPECT_NE(out[4].find(R"({"control":"copy","ignored":false,"display":" 12",)"),
              std::string::npos)
        << out[4];
    EXPECT_TRUE(
        out[4].ends_with(R"("dialogs":0,"decimals":"F","rounding":"5/4","gt":"","vat":"23",)"
                         R"("logic":"calculator","items":0,"clipboard":"12"})"))
        << out[4];
}

// Delete clears only the number being entered: the addition goes on with the next one.
TEST(Replay, DeleteClearsTheEntryOnly) {
    const auto out =
        lines(replay("przycisk1\nprzycisk2\ndodaj\nprzycisk5\ndelete\nprzycisk2\nrownasie\n").out);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_NE(out[4].find(R"({"control":"delete","ignored":false,"display":"0",)"
                          R"("panels":["12","","dodawanie","Normalny"],)"),
              std::string::npos)
        << out[4];
    EXPECT_EQ(out[4].find("clipboard"), std::string::npos);
    EXPECT_NE(out[6].find(R"("display":" 14","panels":["12","14","dodawanie",)"), std::string::npos)
        << out[6];
}

TEST(Replay, PastedNumberIsTypedAndComputedWith) {
    const auto out = lines(replay("paste 1234,56\ndodaj\nprzycisk1\nrownasie\n").out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NE(out[0].find(R"({"control":"paste","ignored":false,"display":" 1234.56",)"),
              std::string::npos)
        << out[0];
    EXPECT_NE(out[3].find(R"("display":" 1235.56","panels":["1234.56","1235.56","dodawanie",)"),
              std::string::npos)
        << out[3];
}

// The rest of the line is the clipboard, blanks included: a text that is no number is ignored.
TEST(Replay, PasteOfNoNumberIsIgnored) {
    for (const char* item : {"paste", "paste ", "paste    ", "paste abc", "paste 12 kg"}) {
        const auto out = lines(replay(std::string("przycisk7\n") + item + "\n").out);
        ASSERT_EQ(out.size(), 2u) << item;
        EXPECT_NE(out[1].find(R"({"control":"paste","ignored":true,"display":"7",)"),
                  std::string::npos)
            << item << ": " << out[1];
    }
    const auto out = lines(replay("paste  42 \n").out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find(R"("ignored":false,"display":"42")"), std::string::npos) << out[0];
}

// The rest of the line may hold digits grouped by spaces, a no-break space among them.
TEST(Replay, PasteOfGroupedDigits) {
    const struct {
        const char* item;
        const char* display;  // nullptr: ignored
    } rows[] = {{"paste 1 234,56", " 1234.56"}, {"paste 12 345", " 12345"},
                {"paste 1\u00A0234", " 1234"},  {"paste 1\u202F234 567", " 1234567"},
                {"paste 1 23", nullptr},        {"paste 1  234", nullptr}};
    for (const auto& row : rows) {
        const auto out = lines(replay(std::string("przycisk7\n") + row.item + "\n").out);
        ASSERT_EQ(out.size(), 2u) << row.item;
        const std::string expected =
            row.display == nullptr
                ? std::string(R"({"control":"paste","ignored":true,"display":"7",)")
                : std::string(R"({"control":"paste","ignored":false,"display":")") + row.display +
                      "\",";
        EXPECT_NE(out[1].find(expected), std::string::npos) << row.item << ": " << out[1];
    }
}

// The settings' items: a line named after the item, the settings after it on every line; a
// value that is none of the choices is ignored and changes nothing.
TEST(Replay, DecimalsAndRoundingItems) {
    const struct {
        const char* item;
        bool ignored;
        const char* settings;  // the line's last keys after the item
    } rows[] = {
        {"decimals 2", false, R"("decimals":"2","rounding":"5/4")"},
        {"rounding up", false, R"("decimals":"2","rounding":"up")"},
        {"decimals A", false, R"("decimals":"A","rounding":"up")"},
        {"rounding down", false, R"("decimals":"A","rounding":"down")"},
        {"decimals 5", true, R"("decimals":"A","rounding":"down")"},
        {"decimals a", true, R"("decimals":"A","rounding":"down")"},
        {"decimals", true, R"("decimals":"A","rounding":"down")"},
        {"rounding half", true, R"("decimals":"A","rounding":"down")"},
        {"rounding 5/4 ", true, R"("decimals":"A","rounding":"down")"},
        {"rounding 5/4", false, R"("decimals":"A","rounding":"5/4")"},
        {"decimals 0", false, R"("decimals":"0","rounding":"5/4")"},
        {"decimals F", false, R"("decimals":"F","rounding":"5/4")"},
    };
    std::string script;
    for (const auto& row : rows) script += std::string(row.item) + "\n";
    const ReplayResult run = replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_EQ(out.size(), std::size(rows));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string word =
            std::string(rows[i].item).substr(0, 8) == "decimals" ? "decimals" : "rounding";
        EXPECT_TRUE(out[i].starts_with(R"({"control":")" + word + R"(","ignored":)" +
                                       (rows[i].ignored ? "true" : "false") + R"(,"display":"0",)"))
            << rows[i].item << ": " << out[i];
        EXPECT_TRUE(out[i].ends_with(std::string(R"("dialogs":0,)") + rows[i].settings +
                                     R"(,"gt":"","vat":"23","logic":"calculator","items":0})"))
            << rows[i].item << ": " << out[i];
    }
    // Words that only begin like the items are not understood.
    for (const char* item : {"decimals2\n", "roundingup\n"})
        EXPECT_EQ(replay(item).status, 2) << item;
}

// The grand total's and VAT's items: lines named after them, with the total's plain form and
// the rate at the end of every line; GT right after GT clears the total, and a vat-rate item of
// any other value is ignored and changes nothing.
TEST(Replay, GrandTotalAndVatItems) {
    const struct {
        const char* item;
        const char* control;
        bool ignored;
        const char* display;
        const char* end;  // the line's last keys
    } rows[] = {
        {"przycisk5", "przycisk5", false, "5",
         R"("gt":"","vat":"23","logic":"calculator","items":0})"},
        {"mnoz", "mnoz", false, "5", R"("gt":"","vat":"23","logic":"calculator","items":0})"},
        {"przycisk2", "przycisk2", false, "2",
         R"("gt":"","vat":"23","logic":"calculator","items":0})"},
        {"rownasie", "rownasie", false, " 10",
         R"("gt":"10","vat":"23","logic":"calculator","items":0})"},
        {"vat-rate 8", "vat-rate", false, " 10",
         R"("gt":"10","vat":"8","logic":"calculator","items":0})"},
        {"add-vat", "add-vat", false, " 10.8",
         R"("gt":"10","vat":"8","logic":"calculator","items":0})"},
        {"remove-vat", "remove-vat", false, " 10",
         R"("gt":"10","vat":"8","logic":"calculator","items":0})"},
        {"vat-rate 7", "vat-rate", true, " 10",
         R"("gt":"10","vat":"8","logic":"calculator","items":0})"},
        {"vat-rate", "vat-rate", true, " 10",
         R"("gt":"10","vat":"8","logic":"calculator","items":0})"},
        {"vat-rate 23 ", "vat-rate", true, " 10",
         R"("gt":"10","vat":"8","logic":"calculator","items":0})"},
        {"vat-rate 5", "vat-rate", false, " 10",
         R"("gt":"10","vat":"5","logic":"calculator","items":0})"},
        {"przycisk1", "przycisk1", false, " 1",
         R"("gt":"10","vat":"5","logic":"calculator","items":0})"},
        {"grand-total", "grand-total", false, " 10",
         R"("gt":"10","vat":"5","logic":"calculator","items":0})"},
        {"grand-total", "grand-total", false, " 10",
         R"("gt":"","vat":"5","logic":"calculator","items":0})"},
        {"rownasie", "rownasie", false, " 10",
         R"("gt":"","vat":"5","logic":"calculator","items":0})"},
        {"procent", "procent", false, "0", R"("gt":"","vat":"5","logic":"calculator","items":0})"},
        {"przycisk2", "przycisk2", false, "2",
         R"("gt":"","vat":"5","logic":"calculator","items":0})"},
        {"dodaj", "dodaj", false, "2", R"("gt":"","vat":"5","logic":"calculator","items":1})"},
        {"procent", "procent", false, "2.04",
         R"("gt":"2.04","vat":"5","logic":"calculator","items":0})"},
        {"grand-total-clear", "grand-total-clear", false, "2.04",
         R"("gt":"","vat":"5","logic":"calculator","items":0})"},
    };
    std::string script;
    for (const auto& row : rows) script += std::string(row.item) + "\n";
    const ReplayResult run = replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_EQ(out.size(), std::size(rows));
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(out[i].starts_with(std::string(R"({"control":")") + rows[i].control +
                                       R"(","ignored":)" + (rows[i].ignored ? "true" : "false") +
                                       R"(,"display":")" + rows[i].display + "\","))
            << rows[i].item << ": " << out[i];
        EXPECT_TRUE(out[i].ends_with(std::string(R"("rounding":"5/4",)") + rows[i].end))
            << rows[i].item << ": " << out[i];
    }
    for (const char* item : {"vat-rate8\n", "grand-total 1\n", "add-vat x\n"})
        EXPECT_EQ(replay(item).status, 2) << item;
}

// Amounts in grosze in a script, the places in the JSON line's texts and on the tape rows.
TEST(Replay, AmountsInGrosze) {
    const auto out = lines(replay("decimals A\nprzycisk1\nprzycisk2\nprzycisk3\nprzycisk4\ndodaj\n"
                                  "przycisk5\nrownasie\nmemory-add\ntape-rows\n")
                               .out);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_NE(out[5].find(R"("display":" 12.34","panels":["12.34","","dodawanie",)"),
              std::string::npos)
        << out[5];
    EXPECT_NE(out[7].find(R"("display":" 12.39","panels":["12.34","12.39","dodawanie",)"),
              std::string::npos)
        << out[7];
    EXPECT_NE(out[8].find(R"("memory":"12.39")"), std::string::npos) << out[8];
    EXPECT_EQ(
        out[9],
        R"({"control":"tape-rows","rows":[)"
        R"({"n":1,"amount":"12.34","sign":"+","note":"","time":"2026-12-14 09:05"},)"
        R"({"n":2,"amount":"0.05","sign":"=","note":"","time":"2026-12-14 09:05"},)"
        R"({"n":3,"amount":"12.39","sign":"*","note":"","time":"2026-12-14 09:05","count":2},)"
        R"({"n":4,"amount":"12.39","sign":"M+","note":"","time":"2026-12-14 09:05"}]})");
}

TEST(Replay, JsonEscapesLineBreaksAndKeepsUtf8) {
    // The About text has a line break and Polish letters.
    const auto out = lines(replay("Command2\n").out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("\\n"), std::string::npos);
    EXPECT_NE(out[0].find("łańcuchowe"), std::string::npos);
}

// print-pages: the pages of all rows as one line, each page's lines in order, dated by --now.
TEST(Replay, PrintPagesDatedByTheOption) {
    std::istringstream in("print-pages\nprzycisk2\ndodaj\nprzycisk3\nrownasie\nprint-pages\n");
    std::ostringstream out, err;
    ReplayOptions options;
    options.now = LocalTime{2026, 12, 13, 9, 15};
    ASSERT_EQ(runReplay(in, out, err, options), 0);
    const auto printed = lines(out.str());
    ASSERT_EQ(printed.size(), 6u);
    const auto header = [](const char* signGap) {
        return R"({"control":"print-pages","pages":[["Rachomat — taśma)" + std::string(48, ' ') +
               R"(13.12.2026 09:15","Miejsca: F, zaokrąglanie 5/4, logika Kalkulator, VAT 23%)" +
               std::string(12, ' ') + R"(strona 1 z 1","  Lp.  Kwota  Znak)" + signGap +
               R"(Opis",")" + std::string(80, '-') + "\"";
    };
    EXPECT_EQ(printed[0], header("  ") + "]]}");
    EXPECT_EQ(printed[5], header("   ") + R"(,"    1      2  +","    2      3  =",)"
                                          R"("    3      5  * n=2"]]})");
}

// export: every row as CSV to the path, a line like a key's; a file that cannot be written
// gives its box in that line.
TEST(Replay, ExportWritesTheCsvOrShowsWhyNot) {
    test::TempDir dir;
    const std::string path = dir.file("taśma.csv");
    const std::string missing = dir.file("brak/t.csv");
    const auto out = lines(replay("separator ,\nprzycisk2\nprzecinek\nprzycisk5\nmnoz\n"
                                  "przycisk2\nrownasie\nexport " +
                                  path + "\nexport " + missing + "\n")
                               .out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_TRUE(out[6].starts_with(R"({"control":"export","ignored":false,"display":" 5",)"))
        << out[6];
    EXPECT_NE(out[6].find(R"("boxes":[],"dialogs":0,)"), std::string::npos) << out[6];
    EXPECT_EQ(test::bytesOf(path),
              "\xEF\xBB\xBFLp.;Data;Godzina;Kwota;Znak;Opis\r\n"
              "1;14.12.2026;09:05;2,5;\u00D7;\r\n"
              "2;14.12.2026;09:05;2;=;\r\n3;14.12.2026;09:05;5;*;\r\n");
    // The path as JSON writes it: a Windows path's backslashes doubled.
    const std::string inJson = std::regex_replace(missing, std::regex(R"(\\)"), R"(\\)");
    EXPECT_NE(out[7].find(R"("boxes":[{"text":"Nie można zapisać pliku )" + inJson + ": "),
              std::string::npos)
        << out[7];
    EXPECT_NE(out[7].find(R"(","title":"Rachomat","buttons":"ok","icon":"critical")"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(test::pathOf(dir.file("brak"))));
}

#ifndef _WIN32
TEST(Replay, NamedPipeWithoutReaderGivesTheOpenFailureBox) {
    const std::string fifo = (std::filesystem::temp_directory_path() /
                              ("rachomat-replay-fifo-" + std::to_string(getpid())))
                                 .string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(20);  // a blocking open would hang here: let it fail instead
    const auto out = lines(replay("file " + fifo + "\nCheck1\nCommand1\n").out);
    alarm(0);
    std::filesystem::remove(fifo);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(
        out[1].find(
            R"("boxes":[{"text":"Nie można otworzyć pliku )" + fifo +
            R"(: No such device or address","title":"Rachomat","buttons":"ok",)"
            R"("icon":"critical","answer":"ok"}],"dialogs":1,)"
            R"("decimals":"F","rounding":"5/4","gt":"","vat":"23","logic":"calculator","items":0})"),
        std::string::npos)
        << out[1];
}

#endif

// The everyday calculations of the logic tests, as scripts of the replay tool: the last line
// shows the display and the panels, the lines together every box, the file the tape.
class DeskCalculationsReplayed : public testing::TestWithParam<test::DeskCase> {};

TEST_P(DeskCalculationsReplayed, LastLineBoxesAndTape) {
    const test::DeskCase& c = GetParam();
    test::TempDir dir;
    const std::string tape = dir.file("tasma.txt");
    std::string script = std::string("separator ") + c.separator + "\nfile " + tape + "\n";
    for (const std::string& name : test::keyNames(std::string("CE ") + c.keys))
        script += name + "\n";
    const ReplayResult run = replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find(std::string(R"("display":")") + c.display + R"(","panels":[")" +
                              c.memory + R"(",")" + c.result + R"(",")" + c.operation + "\","),
              std::string::npos)
        << out.back();
    std::vector<std::string> boxes;
    const std::regex boxText(R"re(\{"text":"([^"\\]*)")re");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), boxText);
         it != std::sregex_iterator(); ++it) {
        boxes.push_back((*it)[1]);
    }
    EXPECT_EQ(boxes, c.boxes);
    std::string expectedTape;
    for (const std::string& line : c.tape) expectedTape += line + "\r\n";
    EXPECT_EQ(test::bytesOf(tape), expectedTape);
}

INSTANTIATE_TEST_SUITE_P(Everyday, DeskCalculationsReplayed, testing::ValuesIn(test::deskCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The script items of keys as keyNames() reads them, one a line: a control by its name, a key of
// the table (the memory's, the subtotal's) by its item.
std::vector<std::string> keyItems(const std::string& keys) {
    std::vector<std::string> items;
    for (const std::string& name : test::keyNames(keys)) {
        const auto key = test::memoryCommandOf(name);
        items.push_back(key ? actions()[actionOf(*key)].word : name);
    }
    return items;
}

// The mends' table as scripts: settings and pastes are items of their own, keys a line each.
class MendsReplayed : public testing::TestWithParam<test::MendCase> {};

TEST_P(MendsReplayed, LastLineShowsDisplayAndMemory) {
    const test::MendCase& c = GetParam();
    std::string script = "przyciskce\n";
    for (const std::string& step : c.steps) {
        if (step.starts_with("decimals ") || step.starts_with("paste ")) {
            script += step + "\n";
            continue;
        }
        for (const std::string& item : keyItems(step)) script += item + "\n";
    }
    const ReplayResult run = replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find(std::string(R"("display":")") + c.display + "\""), std::string::npos)
        << out.back();
    if (c.memory != nullptr) {
        EXPECT_NE(out.back().find(std::string(R"("memory":")") + c.memory + "\""),
                  std::string::npos)
            << out.back();
    }
    EXPECT_EQ(out.back().find(R"("boxes":[{)"), std::string::npos) << out.back();
}

INSTANTIATE_TEST_SUITE_P(AtTheDesk, MendsReplayed, testing::ValuesIn(test::mendCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The columns' table as scripts: the line after each step's last key shows its display and
// count, the last line the grand total.
class ColumnsReplayed : public testing::TestWithParam<test::ColumnCase> {};

TEST_P(ColumnsReplayed, LinesShowDisplayItemsAndGrandTotal) {
    const test::ColumnCase& c = GetParam();
    std::string script = "przyciskce\n";
    std::size_t lineCount = 1;
    for (const std::string& setting : c.settings) {
        script += setting + "\n";
        ++lineCount;
    }
    std::vector<std::size_t> checked;  // the line after each step
    for (const test::ColumnStep& step : c.steps) {
        for (const std::string& item : keyItems(step.keys)) {
            script += item + "\n";
            ++lineCount;
        }
        checked.push_back(lineCount - 1);
    }
    const ReplayResult run = replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_EQ(out.size(), lineCount);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const std::string& line = out[checked[i]];
        EXPECT_NE(line.find(std::string(R"("display":")") + c.steps[i].display + "\""),
                  std::string::npos)
            << c.steps[i].keys << ": " << line;
        EXPECT_NE(line.find(",\"items\":" + std::to_string(c.steps[i].items) + "}"),
                  std::string::npos)
            << c.steps[i].keys << ": " << line;
    }
    if (c.grandTotal != nullptr) {
        EXPECT_NE(out.back().find(std::string(R"("gt":")") + c.grandTotal + "\""),
                  std::string::npos)
            << out.back();
    }
    const std::string logic =
        c.settings.empty() || c.settings[0] != "logic adding" ? "calculator" : "adding";
    EXPECT_NE(out.back().find(R"("logic":")" + logic + "\""), std::string::npos) << out.back();
}

INSTANTIATE_TEST_SUITE_P(AtTheDesk, ColumnsReplayed, testing::ValuesIn(test::columnCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows' table as scripts: the settings, the keys a line each, the notes as note items, and
// tape-rows at the end gives the same amounts, marks, counts and notes.
class RowsReplayed : public testing::TestWithParam<test::RowsCase> {};

TEST_P(RowsReplayed, TapeRowsGivesEachAmountAndMark) {
    const test::RowsCase& c = GetParam();
    std::string script;
    for (const std::string& setting : c.settings) script += setting + "\n";
    for (const std::string& item : keyItems(c.keys)) script += item + "\n";
    for (const auto& [row, note] : c.notes)
        script += "note " + std::to_string(row) + " " + note + "\n";
    const ReplayResult run = replay(script + "tape-rows\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string line = lines(run.out).back();
    static const std::regex row(
        R"re(\{"n":(\d+),"amount":"([^"]*)","sign":"([^"]*)","note":"((?:[^"\\]|\\.)*)",)re"
        R"re("time":"2026-12-14 09:05"(?:,"count":(\d+))?\})re");
    std::vector<std::string> rows;
    for (std::sregex_iterator at(line.begin(), line.end(), row), end; at != end; ++at) {
        const std::smatch& m = *at;
        EXPECT_EQ(m[1].str(), std::to_string(rows.size() + 1));
        std::string shown = m[2].str().empty() ? m[3].str() : m[2].str() + " " + m[3].str();
        if (m[5].matched)
            shown += " n=" + m[5].str();
        if (m[4].length() > 0)
            shown += " / " + std::regex_replace(m[4].str(), std::regex(R"(\\(.))"), "$1");
        rows.push_back(shown);
    }
    EXPECT_EQ(rows, c.rows) << line;
}

INSTANTIATE_TEST_SUITE_P(AtTheDesk, RowsReplayed, testing::ValuesIn(test::rowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// tape-rows: each row an object with its note and time; "note N TEXT" writes a note (the rest
// of the line, escaped in the JSON), "now" moves the clock, and a date stands where the day
// changes. A row that is not there takes no note.
TEST(Replay, TapeRowsWithNotesAndDays) {
    const auto out = lines(replay("przycisk2\ndodaj\nnote 1 Faktura \"7\"/2026\tA\n"
                                  "now 2026-12-15 08:30\nprzycisk3\nrownasie\nnote 9 x\n"
                                  "note 2\ntape-rows\nnow 2026-12-15 8:30\n")
                               .out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_TRUE(out[2].starts_with(R"({"control":"note","ignored":false,)")) << out[2];
    EXPECT_TRUE(out[5].starts_with(R"({"control":"note","ignored":true,)")) << out[5];
    EXPECT_TRUE(out[6].starts_with(R"({"control":"note","ignored":false,)")) << out[6];
    EXPECT_EQ(
        out[7],
        R"({"control":"tape-rows","rows":[)"
        R"({"n":1,"amount":"2","sign":"+","note":"Faktura \"7\"/2026 A","time":"2026-12-14 09:05"},)"
        R"({"date":"2026-12-15"},)"
        R"({"n":2,"amount":"3","sign":"=","note":"","time":"2026-12-15 08:30"},)"
        R"({"n":3,"amount":"5","sign":"*","note":"","time":"2026-12-15 08:30","count":2}]})");
    EXPECT_EQ(replay("now 2026-12-15 8:30\n").status, 2);
}

// A session kept by an earlier version, its rows as texts, loads: each row shows its text where
// the amount goes, without a mark or a time, and the file is written anew in this version.
TEST(Replay, SessionOfAnEarlierVersionLoads) {
    test::TempDir dir;
    ReplayOptions options;
    options.session = dir.file("session.txt");
    SessionBatch batch;
    batch.row(PaperRow{Decimal(5), "", 0, std::nullopt, " 2 +  3 =  5", {}});
    batch.memory(Decimal(5));
    {
        std::ofstream(test::pathOf(options.session), std::ios::binary)
            << "rachomat-session 1\n" + batch.text();
    }
    const auto out = lines(replay("tape-rows\nprzycisk1\ndodaj\ntape-rows\n", options).out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0],
              R"({"control":"tape-rows","rows":[)"
              R"({"n":1,"amount":"5","sign":"","note":"","time":"","text":" 2 +  3 =  5"}]})");
    EXPECT_EQ(out[3], R"({"control":"tape-rows","rows":[)"
                      R"({"n":1,"amount":"5","sign":"","note":"","time":"","text":" 2 +  3 =  5"},)"
                      R"({"date":"2026-12-14"},)"
                      R"({"n":2,"amount":"1","sign":"+","note":"","time":"2026-12-14 09:05"}]})");
    const std::string kept = test::bytesOf(options.session);
    EXPECT_TRUE(kept.starts_with(sessionHeader())) << kept;
    const SessionReading reading = readSession(kept);
    ASSERT_FALSE(reading.problem);
    EXPECT_EQ(reading.state.rows.size(), 2u);
    EXPECT_EQ(reading.state.rows[0].text, " 2 +  3 =  5");
}

// A script run, stopped, and the next one run on the same session, as the windows keep theirs.
TEST(Replay, SessionGoesOnInTheNextRun) {
    test::TempDir dir;
    ReplayOptions options;
    options.session = dir.file("state/session.txt");
    ASSERT_EQ(replay("przycisk2\ndodaj\nprzycisk3\nrownasie\nmemory-store\n", options).status, 0);
    const auto next = lines(replay("tape-rows\nrecall 1\nmemory-recall\nnew-session\ntape-rows\n"
                                   "remember-session\n",
                                   options)
                                .out);
    ASSERT_EQ(next.size(), 6u);
    EXPECT_EQ(next[0],
              R"({"control":"tape-rows","rows":[)"
              R"({"n":1,"amount":"2","sign":"+","note":"","time":"2026-12-14 09:05"},)"
              R"({"n":2,"amount":"3","sign":"=","note":"","time":"2026-12-14 09:05"},)"
              R"({"n":3,"amount":"5","sign":"*","note":"","time":"2026-12-14 09:05","count":2},)"
              R"({"n":4,"amount":"5","sign":"MS","note":"","time":"2026-12-14 09:05"}]})");
    EXPECT_NE(next[1].find(R"("display":" 2")"), std::string::npos);
    EXPECT_NE(next[2].find(R"("memory":"5")"), std::string::npos);
    EXPECT_NE(next[2].find(R"("gt":"5")"), std::string::npos);
    EXPECT_NE(next[3].find(R"("control":"new-session")"), std::string::npos);
    EXPECT_NE(next[3].find(R"("memory":"","disabled")"), std::string::npos);
    EXPECT_EQ(next[4], R"({"control":"tape-rows","rows":[]})");
    EXPECT_FALSE(std::filesystem::exists(test::pathOf(options.session)));
    // Without --session nothing is read or kept.
    EXPECT_EQ(lines(replay("tape-rows\n").out)[0], R"({"control":"tape-rows","rows":[]})");
}

TEST(Replay, UnreadableSessionIsSetAsideAndTheRunStartsEmpty) {
    test::TempDir dir;
    ReplayOptions options;
    options.session = dir.file("session.txt");
    std::ofstream(test::pathOf(options.session), std::ios::binary)
        << "rachomat-session 7\nrow 1E0 x\n";
    const auto out = lines(replay("tape-rows\nprzycisk1\n", options).out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], R"({"control":"tape-rows","rows":[]})");
    EXPECT_NE(out[1].find(R"("panels":["","","Sesja nieczytelna","Normalny"])"), std::string::npos);
    EXPECT_EQ(test::bytesOf(options.session + ".bad"), "rachomat-session 7\nrow 1E0 x\n");
}

// Check and correct: correct, delete-row and insert-row each give a line like a key's, undo and
// redo take the last of them back and make it again, and tape-rows tells what a corrected row
// was.
TEST(Replay, CorrectDeleteAndInsertItems) {
    const auto out = lines(replay("przycisk1\nprzycisk2\ndodaj\nprzycisk7\ndodaj\nprzycisk3\n"
                                  "rownasie\ncorrect 2 19.99\ndelete-row 1\ninsert-row 1 5 -\n"
                                  "undo\nredo\ntape-rows\n")
                               .out);
    ASSERT_EQ(out.size(), 13u);
    const struct {
        const char* control;
        const char* display;
        const char* panels;
    } expected[] = {
        {"correct", " 34.99", R"(["0","34.99","dodawanie","Normalny"])"},
        {"delete-row", " 22.99", R"(["19.99","22.99","dodawanie","Normalny"])"},
        {"insert-row", "-11.99", R"(["-14.99","-11.99","dodawanie","Normalny"])"},
        {"undo", " 22.99", R"(["19.99","22.99","dodawanie","Normalny"])"},
        {"redo", "-11.99", R"(["-14.99","-11.99","dodawanie","Normalny"])"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_TRUE(out[7 + i].starts_with(std::string(R"({"control":")") + expected[i].control +
                                           R"(","ignored":false,"display":")" +
                                           expected[i].display + R"(","panels":)" +
                                           expected[i].panels + ","))
            << out[7 + i];
        EXPECT_NE(out[7 + i].find(R"("boxes":[],)"), std::string::npos) << out[7 + i];
    }
    EXPECT_TRUE(out[11].ends_with(R"("gt":"-11.99","vat":"23","logic":"calculator","items":0})"))
        << out[11];
    EXPECT_EQ(
        out[12],
        R"({"control":"tape-rows","rows":[)"
        R"({"n":1,"amount":"5","sign":"−","note":"","time":"2026-12-14 09:05"},)"
        R"({"n":2,"amount":"19.99","sign":"+","note":"","time":"2026-12-14 09:05","was":"7"},)"
        R"({"n":3,"amount":"3","sign":"=","note":"","time":"2026-12-14 09:05"},)"
        R"({"n":4,"amount":"-11.99","sign":"*","note":"","time":"2026-12-14 09:05","count":3}]})");
}

// The amount of a correction is read as a paste is; "was" is in the places of results.
TEST(Replay, CorrectedAmountInPlaces) {
    const auto out = lines(replay("decimals 2\nprzycisk5\ndodaj\nprzycisk1\nrownasie\n"
                                  "correct 1 1 234,5\ntape-rows\n")
                               .out);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_NE(out[5].find(R"("display":" 1235.50")"), std::string::npos) << out[5];
    EXPECT_NE(out[6].find(R"({"n":1,"amount":"1234.50","sign":"+","note":"",)"
                          R"("time":"2026-12-14 09:05","was":"5.00"})"),
              std::string::npos)
        << out[6];
}

// An edit of a row whose amount was not keyed, of a row that is not there, or with an amount
// that is none is ignored and changes nothing.
TEST(Replay, EditsThatAreNotTakenAreIgnored) {
    const std::string keys = "przycisk2\ndodaj\nprzycisk3\nrownasie\n";
    const std::string before = lines(replay(keys).out).back();
    for (const char* item :
         {"correct 3 1", "correct 4 1", "correct 0 1", "correct x 1", "correct 1 abc", "correct 1",
          "delete-row 3", "delete-row 9", "delete-row", "insert-row 3 1 +", "insert-row 1 -5 +",
          "insert-row 1 abc -", "insert-row 7 1 -"}) {
        const auto out = lines(replay(keys + item + "\n").out);
        ASSERT_EQ(out.size(), 5u) << item;
        const std::string control = std::string(item).substr(0, std::string(item).find(' '));
        EXPECT_TRUE(out[4].starts_with(R"({"control":")" + control + R"(","ignored":true,)"))
            << item << ": " << out[4];
        // The rest of the line as it was after the keys.
        EXPECT_EQ(out[4].substr(out[4].find(",\"display\"")),
                  before.substr(before.find(",\"display\"")))
            << item;
    }
    // Words that are not the items, and an insertion without its sign, are not understood.
    for (const char* item : {"correct\n", "delete-row2\n", "insert-row 1 5\n", "insert-row 1 5 *\n",
                             "insert-row\n", "redo now\n"}) {
        const ReplayResult run = replay(keys + item);
        EXPECT_EQ(run.status, 2) << item;
        EXPECT_NE(run.err.find("line 5"), std::string::npos) << item << run.err;
    }
}

// A correction a later key would refuse shows that key's box, naming the row, and the rows stay.
TEST(Replay, RefusedCorrectionShowsItsBox) {
    const auto out = lines(replay("przycisk1\nprzycisk0\nprzycisk0\ndziel\nprzycisk4\nrownasie\n"
                                  "correct 2 0\ntape-rows\n")
                               .out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_TRUE(out[6].starts_with(R"({"control":"correct","ignored":false,"display":" 25",)"))
        << out[6];
    EXPECT_NE(out[6].find(R"("boxes":[{"text":"Dzielenie przez zero\rKorekta nie została )"
                          R"(wprowadzona: tak skończyłaby się pozycja 2.","title":"Rachomat",)"),
              std::string::npos)
        << out[6];
    EXPECT_EQ(out[7], R"({"control":"tape-rows","rows":[)"
                      R"({"n":1,"amount":"100","sign":"÷","note":"","time":"2026-12-14 09:05"},)"
                      R"({"n":2,"amount":"4","sign":"=","note":"","time":"2026-12-14 09:05"},)"
                      R"({"n":3,"amount":"25","sign":"*","note":"","time":"2026-12-14 09:05"}]})");
}

}  // namespace
}  // namespace rachomat
