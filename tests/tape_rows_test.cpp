// The tape on screen: one amount a row with its mark, as the keys make them in either logic,
// the file's lines of the same keys unchanged, notes, the lines between days, and what a row
// gives back (recalled, copied, heard).
#include "tape/tape_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inspection.h"
#include "frontend/presentation.h"
#include "tape/tape_io.h"
#include "tests/desk_cases.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

std::vector<std::string> shownRows(const Session& s) {
    return shownRowsOf(s.front.tapeRows(), screenFormats(s.screen()));
}

class Rows : public testing::TestWithParam<RowsCase> {};

TEST_P(Rows, OneAmountARowWithItsMarkAndNote) {
    const RowsCase& c = GetParam();
    Session s;
    for (const std::string& setting : c.settings) EXPECT_TRUE(s.choose(setting)) << setting;
    s.press(c.keys);
    for (const auto& [row, note] : c.notes) EXPECT_TRUE(s.front.noteTapeRow(row - 1, note));
    std::vector<std::string> rows = shownRows(s);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (const std::string& note = s.front.tapeRows().note(row); !note.empty())
            rows[row] += " / " + note;
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(s.window.shown.tapeRows, c.rows.size());
}

INSTANTIATE_TEST_SUITE_P(AtTheDesk, Rows, testing::ValuesIn(rowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The tape file keeps its lines whatever the screen shows: with the file on, the same keys
// write what they always wrote.
TEST(TapeRows, TheFileLinesOfEveryStepKindStayAsTheyWere) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("t.txt");
    s.press("Check1 Command1");
    s.press("1 2 + 3 + 4 = 5 0 + 10 % 9 sqr 30 +/- sin MS 2 M+ 1 M- MR MC");
    s.press("Check2 3 ZATW 1 ZATW srednia");
    const std::vector<std::string> lines{" 12 + 3 suma koncowa= 15",
                                         " 15 +  4 =  19",
                                         " 50 +  10 % =  55",
                                         "sqr  9 =  3",
                                         "SinX -30 = -.5",
                                         "MS -.5",
                                         "M+  2 =  1.5",
                                         "M-  1 =  .5",
                                         "MR  .5",
                                         "MC",
                                         "DANE:",
                                         " 3",
                                         " 1",
                                         "średnia =  2"};
    EXPECT_EQ(fileLinesOf(s.front.tapeRows()), lines);
    std::string bytes;
    for (const std::string& line : lines) bytes += tape_io::toWindows1250(line) + "\r\n";
    EXPECT_EQ(bytesOf(dir.file("t.txt")), bytes);
}

TEST(TapeRows, KeptWhileTheFileIsOff) {
    Session s;
    s.press("2 + 3 =");
    EXPECT_EQ(shownRows(s), (std::vector<std::string>{"2 +", "3 =", "5 * n=2"}));
    EXPECT_TRUE(s.window.boxes.empty());
}

// The amount as the table shows it: grouped in threes by a no-break space, in the places set
// and the system's separator; a row kept as text shows its text.
TEST(TapeRows, AmountCellsGroupedInThePlaces) {
    const struct {
        const char* amount;
        const char* separator;
        DecimalPlaces places;
        const char* shown;
    } cases[] = {
        {"1234.56", ",", DecimalPlaces::Two, "1\u00A0234,56"},
        {"12345678.9", ",", DecimalPlaces::Floating, "12\u00A0345\u00A0678,9"},
        {"-1234567890123.45", ",", DecimalPlaces::Two, "-1\u00A0234\u00A0567\u00A0890\u00A0123,45"},
        {"0.5", ".", DecimalPlaces::Floating, "0.5"},
        {"999", ",", DecimalPlaces::Zero, "999"},
        {"1000", ",", DecimalPlaces::Amounts, "1\u00A0000,00"},
        {"0.125", ",", DecimalPlaces::Two, "0,125"},  // an amount keeps its places
        {"-1.5E+20", ",", DecimalPlaces::Floating, "-1,5E+20"},
    };
    for (const auto& c : cases) {
        Formats formats(c.separator);
        formats.setPlaces(c.places);
        const PaperRow row{Decimal::parse(c.amount), "+", 0, kSessionTime, {}, {}};
        EXPECT_EQ(amountCell(row, formats), c.shown) << c.amount;
    }
    const PaperRow kept{Decimal(5), "", 0, std::nullopt, " 2 +  3 =  5", {}};
    EXPECT_EQ(amountCell(kept, Formats(",")), " 2 +  3 =  5");
    EXPECT_EQ(signCell(kept), "");
    EXPECT_EQ(timeCell(kept), "");
}

// A row's amount goes on the display exactly, as MR puts the memory; a row without one does
// nothing. Clearing the rows leaves the file and the memory alone.
TEST(TapeRows, RecallAndClear) {
    Session s;
    s.press("1 / 3 =");
    s.front.perform(actionOf(Command::ClearGrandTotal));
    ASSERT_EQ(shownRows(s).size(), 4u);  // 1 ÷, 3 =, 0.333… *, GTC
    s.press("CE");
    EXPECT_TRUE(s.front.recallTapeRow(2));
    EXPECT_EQ(s.window.display, " 0.333333333333333");
    EXPECT_EQ(entryOf(s.engine()).value(), Decimal(1) / 3);
    s.press("* 3 =");
    EXPECT_EQ(s.window.display, " 1");
    const std::string before = s.window.display;
    EXPECT_TRUE(s.front.recallTapeRow(3));  // "GTC" has no amount
    EXPECT_EQ(s.window.display, before);
    EXPECT_TRUE(s.front.recallTapeRow(0));
    EXPECT_EQ(s.window.display, " 1");
    s.press("5");
    EXPECT_EQ(s.window.display, "5");  // a recalled number is not typed on
    EXPECT_TRUE(s.front.recallTapeRow(99));
    EXPECT_EQ(s.window.display, "5");
    s.front.clearTapeRows();
    EXPECT_TRUE(s.engine().tapeRows().empty());
    EXPECT_EQ(s.window.shown.tapeRows, 0u);
}

// Each row copied as its cells between tabs: its number, the amount in its plain form with the
// system's separator (nothing without one), the mark and the note; in the order the rows stand.
TEST(TapeRows, CopiedAsCellsBetweenTabs) {
    const std::pair<const char*, const char*> cases[] = {
        {".", "1\t2.5\t\u00D7\tFaktura 7\n4\t\tMC\t\n7\t15\t*\t\n"},
        {",", "1\t2,5\t\u00D7\tFaktura 7\n4\t\tMC\t\n7\t15\t*\t\n"},
    };
    for (const auto& [separator, copied] : cases) {
        Session s(separator);
        s.press("2.5 * 3 = MC * 2 =");
        EXPECT_TRUE(s.front.noteTapeRow(0, "Faktura 7"));
        s.front.copyTapeRows({6, 0, 3});
        EXPECT_EQ(s.window.clipboard, copied) << separator;
    }
    // A row kept as text by an earlier version: its text where a note goes.
    const PaperRow kept{Decimal(5), "", 0, std::nullopt, " 2 +  3 =  5", {}};
    EXPECT_EQ(copiedRow(1, kept, "", Formats(",")), "1\t5\t\t 2 +  3 =  5");
    // A note a spreadsheet would take for a formula is pasted as text.
    Session s;
    s.press("2 + 3 =");
    EXPECT_TRUE(s.front.noteTapeRow(1, "=A1*2"));
    s.front.copyTapeRows({1});
    EXPECT_EQ(s.window.clipboard, "2\t3\t=\t'=A1*2\n");
}

// A note as a row keeps it: at most 200 characters, control characters, line breaks, tabs and
// the marks that turn the text's direction as blanks, broken UTF-8 as U+FFFD, no blanks at its
// ends; only blanks is no note.
TEST(Notes, CleanedAsARowKeepsThem) {
    const std::string polish200 = [] {
        std::string text;
        for (int i = 0; i < 100; ++i) text += "ąę";
        return text;
    }();
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"Faktura 12/2026", "Faktura 12/2026"},
        {"  a\tb\r\nc\x01", "a b  c"},
        {std::string(10000, 'x'), std::string(200, 'x')},
        {polish200 + "ż", polish200},
        {"   \t\n ", ""},
        {"\u202Eabc\u202C d", "abc  d"},
        {"\u05E9\u05DC\u05D5\u05DD 12",
         "\u05E9\u05DC\u05D5\u05DD 12"},  // right-to-left letters stay
        {"a\xFF"
         "b\xC3",
         "a\uFFFDb\uFFFD"},
        {"x\u2028y", "x y"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanNote(c.text), c.kept) << c.text;
}

TEST(Notes, WrittenChangedAndRemovedThroughTheFrontEnd) {
    Session s;
    s.press("2 + 3 =");
    const unsigned version = s.window.shown.tapeNotes;
    EXPECT_TRUE(s.front.noteTapeRow(0, " Faktura\t12 "));
    EXPECT_EQ(s.front.tapeRows().note(0), "Faktura 12");
    EXPECT_NE(s.window.shown.tapeNotes, version);
    EXPECT_EQ(s.front.tapeCell(0, TapeColumn::Note), "Faktura 12");
    EXPECT_EQ(s.front.tapeLineHeard(0), "Pozycja 1: 2 plus, opis Faktura 12");
    EXPECT_TRUE(s.front.noteTapeRow(0, "   "));
    EXPECT_EQ(s.front.tapeRows().note(0), "");
    EXPECT_TRUE(s.front.tapeRows().notes().empty());
    // A row that is not there takes no note; the display is left as it was.
    EXPECT_TRUE(s.front.noteTapeRow(7, "x"));
    EXPECT_TRUE(s.front.tapeRows().notes().empty());
    EXPECT_EQ(s.window.display, " 5");
    // F2 in the pane asks the window to edit the current row's note; on a date line or with no
    // current line it does nothing.
    const KeyStroke f2 = strokeOf(actions()[actionOf(WindowAction::NoteTapeRow)].key);
    EXPECT_EQ(shortcutText(actions()[actionOf(WindowAction::NoteTapeRow)].key), "F2");
    s.front.toggleTapePane();
    s.window.focus = RecordingWindow::kTapePaneFocus;
    s.window.currentLine = 1;
    EXPECT_TRUE(s.front.key(f2));
    EXPECT_EQ(s.window.notesEdited, std::vector<std::size_t>{1});
    s.window.currentLine.reset();
    EXPECT_TRUE(s.front.key(f2));
    EXPECT_EQ(s.window.notesEdited.size(), 1u);
}

// Where the day changes from one row to the next, a line with the new day's date stands
// between them; it is no row: it has no number, is not copied, recalled or noted.
TEST(TapeLines, ADateLineBetweenDays) {
    Session s;
    s.press("2 +");
    s.window.fixedTime = LocalTime{2026, 12, 14, 23, 59};
    s.press("3 =");
    s.window.fixedTime = LocalTime{2026, 12, 15, 0, 1};
    s.press("4 *");
    s.window.fixedTime = LocalTime{2027, 1, 2, 8, 0};
    s.press("2 =");
    const TapeLines& lines = s.front.tapeLines();
    ASSERT_EQ(lines.size(), 8u);  // 6 rows, 2 dates
    std::vector<std::string> amounts;
    for (std::size_t line = 0; line < lines.size(); ++line)
        amounts.push_back(s.front.tapeCell(line, TapeColumn::Number) + "|" +
                          s.front.tapeCell(line, TapeColumn::Amount));
    EXPECT_EQ(amounts,
              (std::vector<std::string>{"1|2", "2|3", "3|5", "|\u2014 15.12.2026 \u2014", "4|4",
                                        "|\u2014 02.01.2027 \u2014", "5|2", "6|8"}));
    EXPECT_EQ(lines.rowAt(3), std::nullopt);
    EXPECT_EQ(lines.rowAt(4), 3u);
    EXPECT_EQ(lines.lineOf(5), 7u);
    EXPECT_EQ(s.front.tapeLineTip(1), "14.12.2026 23:59");
    EXPECT_EQ(s.front.tapeLineTip(3), "15.12.2026");
    EXPECT_EQ(s.front.tapeLineHeard(3), "Dzień 15.12.2026");
    EXPECT_EQ(s.front.rowsOfLines({7, 3, 0}), (std::vector<std::size_t>{0, 5}));
    EXPECT_FALSE(s.front.recallTapeLine(3));
    EXPECT_FALSE(s.front.noteTapeLine(5, "x"));
    EXPECT_TRUE(s.front.noteTapeLine(6, "y"));
    EXPECT_EQ(s.front.tapeRows().note(4), "y");
    // Cleared, the lines start again.
    s.front.clearTapeRows();
    EXPECT_EQ(s.front.tapeLines().size(), 0u);
    s.press("1 +");
    EXPECT_EQ(s.front.tapeLines().size(), 1u);
}

// What a screen reader says of a row: its number, amount and mark in words, the count a total
// holds and the note.
TEST(TapeRows, HeardInWords) {
    Session s(",");
    s.press("1234.5 + 7.99 = 100 +VAT 7 M- MC");
    EXPECT_TRUE(s.front.noteTapeRow(1, "Faktura 12/2026"));
    const std::vector<std::string> heard{"Pozycja 1: 1\u00A0234,5 plus",
                                         "Pozycja 2: 7,99 równa się, opis Faktura 12/2026",
                                         "Pozycja 3: 1\u00A0242,49 suma, pozycji 2",
                                         "Pozycja 4: 100 netto",
                                         "Pozycja 5: 23 VAT 23%",
                                         "Pozycja 6: 123 brutto",
                                         "Pozycja 7: 7 M minus",
                                         "Pozycja 8: MC"};
    for (std::size_t line = 0; line < heard.size(); ++line)
        EXPECT_EQ(s.front.tapeLineHeard(line), heard[line]) << line;
    EXPECT_EQ(s.front.tapeLineTip(0), "14.12.2026 09:05");
}

}  // namespace
}  // namespace rachomat::test
