// The tape handed to other programs: the CSV and text files' bytes, the file replaced whole or
// not at all, and the save through the front end with its box on a failure.
#include "tape/tape_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tape/tape_io.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

const LocalTime kMonday{2026, 12, 14, 9, 5};

// A row numbered in order with its amount (none: a mark alone), mark, note and count.
NumberedRow row(std::size_t number, const char* amount, const std::string& sign,
                const std::string& note = "", std::uint32_t count = 0) {
    return {number,
            {amount ? std::optional<Decimal>(Decimal::parse(amount)) : std::nullopt,
             sign,
             count,
             kMonday,
             {},
             {}},
            note};
}

// A row kept as text by an earlier version, with its number.
NumberedRow oldRow(std::size_t number, const std::string& text, const char* amount) {
    return {number, {Decimal::parse(amount), "", 0, std::nullopt, text, {}}, ""};
}

constexpr const char* kBom = "\xEF\xBB\xBF";

struct CsvCase {
    const char* name;
    std::vector<NumberedRow> rows;
    const char* separator;
    std::string lines;  // after the byte-order mark and the header's line
    DecimalPlaces places = DecimalPlaces::Floating;
};

Formats formats(const char* separator, DecimalPlaces places = DecimalPlaces::Floating) {
    Formats f(separator);
    f.setPlaces(places);
    return f;
}

class Csv : public testing::TestWithParam<CsvCase> {};

TEST_P(Csv, BomHeaderThenOneLineARowWithCrLf) {
    const CsvCase& c = GetParam();
    EXPECT_EQ(tapeCsv(c.rows, formats(c.separator, c.places)),
              std::string(kBom) + "Lp.;Data;Godzina;Kwota;Znak;Opis\r\n" + c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Csv,
    testing::Values(
        CsvCase{"None", {}, ",", ""},
        CsvCase{
            "CommaSeparator",
            {row(1, "7.5", "=", "Faktura 12/2026"), row(2, nullptr, "MC"), row(3, "-0.25", "MS")},
            ",",
            "1;14.12.2026;09:05;7,5;=;Faktura 12/2026\r\n2;14.12.2026;09:05;;MC;\r\n"
            "3;14.12.2026;09:05;-0,25;MS;\r\n"},
        // No grouping in the file: a spreadsheet reads the whole amount as one number.
        CsvCase{"PointSeparatorAndCount",
                {row(7, "1234567.5", "GT", "", 2)},
                ".",
                "7;14.12.2026;09:05;1234567.5;GT n=2;\r\n"},
        // In full: as many digits as the amount has; one the display writes with an exponent
        // has it here too, which spreadsheets read.
        CsvCase{"ExactNumber",
                {row(1, "123456789012345", "+"), row(2, "0.0000015", "+"), row(3, "-1.5E+20", "=")},
                ",",
                "1;14.12.2026;09:05;123456789012345;+;\r\n2;14.12.2026;09:05;1,5E-06;+;\r\n"
                "3;14.12.2026;09:05;-1,5E+20;=;\r\n"},
        // A person's note: quoted where it holds the separator, a quote or a line end; never
        // read as a formula.
        CsvCase{"NotesQuotedAndSafe",
                {row(1, "1", "+", "a;b"), row(2, "1", "+", "a \"b\" c"),
                 row(3, "1", "+", "=SUMA(A1:A9)"), row(4, "1", "+", "+48 600"),
                 row(5, "1", "+", "-5"), row(6, "1", "+", "@x")},
                ",",
                "1;14.12.2026;09:05;1;+;\"a;b\"\r\n2;14.12.2026;09:05;1;+;\"a \"\"b\"\" c\"\r\n"
                "3;14.12.2026;09:05;1;+;'=SUMA(A1:A9)\r\n4;14.12.2026;09:05;1;+;'+48 600\r\n"
                "5;14.12.2026;09:05;1;+;'-5\r\n6;14.12.2026;09:05;1;+;'@x\r\n"},
        CsvCase{"PolishLettersAsUtf8",
                {row(1, "2", "Średnia", "Łódź")},
                ",",
                "1;14.12.2026;09:05;2;Średnia;Łódź\r\n"},
        // A row kept as text by an earlier version: no time, no mark, its text as its
        // description (quoted for its blanks), its number in the amount's column.
        CsvCase{"KeptAsText", {oldRow(1, " 2 +  3 =  5", "5")}, ",", "1;;;5;;\" 2 +  3 =  5\"\r\n"},
        // The amounts in the places of results; an amount with more places keeps them.
        CsvCase{"TwoPlaces",
                {row(1, "1550.5", "+"), row(2, "-3", "-"), row(3, "0.125", "=")},
                ",",
                "1;14.12.2026;09:05;1550,50;+;\r\n2;14.12.2026;09:05;-3,00;-;\r\n"
                "3;14.12.2026;09:05;0,125;=;\r\n",
                DecimalPlaces::Two},
        CsvCase{"NoPlaces",
                {row(1, "7.5", "+"), row(2, "8", "+")},
                ",",
                "1;14.12.2026;09:05;7,5;+;\r\n2;14.12.2026;09:05;8;+;\r\n",
                DecimalPlaces::Zero}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapeText, TheRowsInThePanesColumnsWithCrLf) {
    const std::vector<NumberedRow> rows{row(1, "1234.5", "+", "Faktura"), row(2, nullptr, "MC"),
                                        row(12, "-7", "*", "", 3)};
    EXPECT_EQ(tapeText(rows, formats(",")),
              "    1                 1\u00A0234,5  +           Faktura\r\n"
              "    2                          MC\r\n"
              "   12                      -7  * n=3\r\n");
    EXPECT_EQ(tapeText({}, formats(",")), "");
    EXPECT_EQ(tapeFile(rows, TapeFileFormat::Text, formats(",")), tapeText(rows, formats(",")));
    EXPECT_EQ(tapeFile(rows, TapeFileFormat::Csv, formats(",")), tapeCsv(rows, formats(",")));
}

TEST(TapeFileName, TheExtensionChoosesTheFormat) {
    const std::pair<const char*, std::optional<TapeFileFormat>> cases[] = {
        {"/a/taśma.csv", TapeFileFormat::Csv},
        {"/a/T.CSV", TapeFileFormat::Csv},
        {"C:\\a\\t.Txt", TapeFileFormat::Text},
        {"/a/t.txt", TapeFileFormat::Text},
        {"/a/t", std::nullopt},
        {"/a.csv/t", std::nullopt},
        {"C:\\a.txt\\t", std::nullopt},
        {"/a/t.ods", std::nullopt},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(tapeFileFormatOfName(path), format) << path;
}

// The rows of a session: two results and a row without a number.
struct TwoResults : Session {
    explicit TwoResults(const char* separator = ",") : Session(separator) {
        press("2.5 * 3 = MC 10 / 4 =");
    }
};

TEST(SaveTape, EveryRowReplacingTheFileWhole) {
    TempDir dir;
    TwoResults s;
    const std::string csv = dir.file("taśma.csv"), txt = dir.file("taśma.txt");
    std::ofstream(pathOf(csv), std::ios::binary) << std::string(1000, 'x');  // longer than new
    EXPECT_TRUE(s.front.saveTape(csv, TapeFileFormat::Csv));
    const std::string day = "14.12.2026;09:05;";
    EXPECT_EQ(bytesOf(csv), std::string(kBom) + "Lp.;Data;Godzina;Kwota;Znak;Opis\r\n" + "1;" +
                                day + "2,5;\u00D7;\r\n2;" + day + "3;=;\r\n3;" + day +
                                "7,5;*;\r\n4;" + day + ";MC;\r\n5;" + day + "10;\u00F7;\r\n6;" +
                                day + "4;=;\r\n7;" + day + "2,5;*;\r\n");
    EXPECT_TRUE(s.front.saveTape(txt, TapeFileFormat::Text));
    EXPECT_TRUE(bytesOf(txt).starts_with("    1                     2,5  \u00D7\r\n"))
        << bytesOf(txt);
    EXPECT_TRUE(s.window.boxes.empty());
    // Nothing else was left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(SaveTape, TheSaveDialogChoosesTheFileAndFormat) {
    TempDir dir;
    TwoResults s(".");
    s.window.exportAnswer = TapeFileChoice{dir.file("t.txt"), TapeFileFormat::Text};
    EXPECT_TRUE(s.front.key(strokeOf(actions()[actionOf(WindowAction::SaveTape)].key)));
    EXPECT_EQ(s.window.dialogs, 1);
    EXPECT_EQ(bytesOf(dir.file("t.txt")), tapeText(allRows(s.front.tapeRows()), Formats(".")));
    // Left without a choice: no file, no box.
    s.window.exportAnswer.reset();
    EXPECT_FALSE(s.front.perform(actionOf(WindowAction::SaveTape)));
    EXPECT_EQ(s.window.dialogs, 2);
    EXPECT_TRUE(s.window.boxes.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file that cannot be written: a box names it and the reason; nothing is left of the new
// file and what was at the path stays as it was.
TEST(SaveTape, AFailureLeavesNoFileAndTheOldOneUntouched) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::ofstream(dir.path() / "folder" / "old.csv", std::ios::binary) << "old";
    const std::string cases[] = {dir.file("folder"), dir.file("missing/t.csv")};
    for (const std::string& path : cases) {
        TwoResults s;
        EXPECT_FALSE(s.front.saveTape(path, TapeFileFormat::Csv)) << path;
        ASSERT_EQ(s.window.boxes.size(), 1u) << path;
        const RecordedBox& box = s.window.boxes[0];
        const std::string named = "Nie można zapisać pliku " + path + ": ";
        EXPECT_TRUE(box.text.starts_with(named) && box.text.size() > named.size()) << box.text;
        EXPECT_EQ(box.icon, Icon::Critical);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        EXPECT_EQ(box.title, "Rachomat");
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        std::string name = utf8Of(entry.path().lexically_relative(dir.path()));
        std::replace(name.begin(), name.end(), '\\', '/');
        left.push_back(name);
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "folder/old.csv"}));
    EXPECT_EQ(bytesOf(dir.file("folder/old.csv")), "old");
}

TEST(SaveTape, WriteFileAtomicallyMakesOrReplacesTheFile) {
    TempDir dir;
    const std::string path = dir.file("f.bin");
    std::string why;
    for (const std::string& bytes :
         {std::string("first\0bytes", 11), std::string(), std::string("x")}) {
        EXPECT_TRUE(tape_io::writeFileAtomically(path, bytes, why)) << why;
        EXPECT_EQ(bytesOf(path), bytes);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace rachomat::test
