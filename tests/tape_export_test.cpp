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

TapeRow row(const std::string& text, const char* number = nullptr) {
    return {text, number ? std::optional<Decimal>(Decimal::parse(number)) : std::nullopt};
}

constexpr const char* kBom = "\xEF\xBB\xBF";

struct CsvCase {
    const char* name;
    std::vector<TapeRow> rows;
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
              std::string(kBom) + "Lp.;Wiersz;Liczba\r\n" + c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Csv,
    testing::Values(
        CsvCase{"None", {}, ",", ""},
        // A text with a blank at either end is quoted so that it is kept as it is.
        CsvCase{"CommaSeparator",
                {row(" 2.5 *  3 =  7.5", "7.5"), row("DANE:"), row("MS  -0.25", "-0.25")},
                ",",
                "1;\" 2.5 *  3 =  7.5\";7,5\r\n2;DANE:;\r\n3;MS  -0.25;-0,25\r\n"},
        CsvCase{"PointSeparator",
                {row("GT  1234567.5  n=2", "1234567.5")},
                ".",
                "1;GT  1234567.5  n=2;1234567.5\r\n"},
        // In full, without grouping: as many digits as the row's number has; a number the
        // display writes with an exponent has it here too, which spreadsheets read.
        CsvCase{"ExactNumber",
                {row("x", "123456789012345"), row("y", "0.0000015"), row("z", "-1.5E+20")},
                ",",
                "1;x;123456789012345\r\n2;y;1,5E-06\r\n3;z;-1,5E+20\r\n"},
        CsvCase{"FieldSeparatorQuoted", {row("a;b", "1")}, ",", "1;\"a;b\";1\r\n"},
        CsvCase{"QuoteDoubled", {row("a \"b\" c")}, ",", "1;\"a \"\"b\"\" c\";\r\n"},
        CsvCase{"LineEndsQuoted",
                {row("a\r\nb"), row("c\nd")},
                ",",
                "1;\"a\r\nb\";\r\n2;\"c\nd\";\r\n"},
        CsvCase{"TrailingBlankQuoted", {row("MC ")}, ",", "1;\"MC \";\r\n"},
        CsvCase{"PolishLettersAsUtf8", {row("Średnia =  2", "2")}, ",", "1;Średnia =  2;2\r\n"},
        // The number column in the places of results; a number with more places keeps them.
        CsvCase{"TwoPlaces",
                {row(" 1550.50", "1550.5"), row("x", "-3"), row("y", "0.125")},
                ",",
                "1;\" 1550.50\";1550,50\r\n2;x;-3,00\r\n3;y;0,125\r\n",
                DecimalPlaces::Two},
        CsvCase{"Amounts", {row("z", "7")}, ",", "1;z;7,00\r\n", DecimalPlaces::Amounts},
        CsvCase{"NoPlaces",
                {row("z", "7.5"), row("w", "8")},
                ",",
                "1;z;7,5\r\n2;w;8\r\n",
                DecimalPlaces::Zero}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapeText, TheRowsAsShownWithCrLf) {
    const std::vector<TapeRow> rows{row(" 2 +  3 =  5", "5"), row("DANE:"), row("Średnia =  2")};
    EXPECT_EQ(tapeText(rows), " 2 +  3 =  5\r\nDANE:\r\nŚrednia =  2\r\n");
    EXPECT_EQ(tapeText({}), "");
    EXPECT_EQ(tapeFile(rows, TapeFileFormat::Text, formats(",")), tapeText(rows));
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
    EXPECT_EQ(bytesOf(csv), std::string(kBom) +
                                "Lp.;Wiersz;Liczba\r\n1;\" 2.5 *  3 =  7.5\";7,5\r\n2;MC;\r\n"
                                "3;\" 10 /  4 =  2.5\";2,5\r\n");
    EXPECT_TRUE(s.front.saveTape(txt, TapeFileFormat::Text));
    EXPECT_EQ(bytesOf(txt), " 2.5 *  3 =  7.5\r\nMC\r\n 10 /  4 =  2.5\r\n");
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
    EXPECT_EQ(bytesOf(dir.file("t.txt")), " 2.5 *  3 =  7.5\r\nMC\r\n 10 /  4 =  2.5\r\n");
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
