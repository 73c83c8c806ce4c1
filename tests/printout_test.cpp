// The tape on paper: the pages the front end makes, their header, columns, wrapping and page
// breaks, and the print action with the rows selected or all.
#include "frontend/printout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session.h"

namespace rachomat::test {
namespace {

const LocalTime kTime{2026, 12, 13, 9, 15};

// A row numbered `number` with its amount (none: a mark alone), its mark and its note.
NumberedRow printed(std::size_t number, const char* amount, const std::string& sign,
                    const std::string& note = "", const LocalTime& time = kTime) {
    PaperRow row{
        amount ? std::optional<Decimal>(Decimal::parse(amount)) : std::nullopt, sign, 0, time, {}, {}};
    return {number, row, note};
}

Screen screenWith(const char* separator) {
    Screen screen;
    screen.separator = separator;
    return screen;
}

// The rows' lines of all pages, without the headers.
std::vector<std::string> bodyLines(const std::vector<PrintPage>& pages) {
    std::vector<std::string> lines;
    for (const PrintPage& page : pages)
        lines.insert(lines.end(), page.begin() + kPrintHeaderLines, page.end());
    return lines;
}

// The character at a column (from 0) of a UTF-8 line, or "" past its end.
std::string at(const std::string& line, std::size_t column) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
            continue;
        if (seen++ == column) {
            std::size_t end = i + 1;
            while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
                ++end;
            return line.substr(i, end - i);
        }
    }
    return "";
}

TEST(PrintPages, EveryPageHasTheHeaderWithItsNumberOfAll) {
    std::vector<NumberedRow> rows;
    for (std::size_t n = 1; n <= 120; ++n) rows.push_back(printed(n, "2", "+"));
    const std::vector<PrintPage> pages = printPages(rows, kTime, screenWith(","));
    const std::size_t perPage = kPrintPageLines - kPrintHeaderLines;
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PrintPage& page = pages[p];
        ASSERT_GT(page.size(), kPrintHeaderLines);
        EXPECT_LE(page.size(), kPrintPageLines);
        EXPECT_EQ(page[0],
                  "Rachomat — taśma" + std::string(kPrintLineWidth - 32, ' ') + "13.12.2026 09:15");
        const std::string number = "strona " + std::to_string(p + 1) + " z 3";
        EXPECT_TRUE(
            page[1].starts_with("Miejsca: F, zaokrąglanie 5/4, logika Kalkulator, VAT 23%  "))
            << page[1];
        EXPECT_TRUE(page[1].ends_with(number)) << page[1];
        EXPECT_EQ(printWidth(page[1]), kPrintLineWidth);
        EXPECT_EQ(page[2], "  Lp.  Kwota  Znak  Opis");
        EXPECT_EQ(page[3], std::string(kPrintLineWidth, '-'));
        for (const std::string& line : page) {
            EXPECT_LE(printWidth(line), kPrintLineWidth) << line;
            EXPECT_FALSE(line.ends_with(" ")) << line;
        }
    }
    EXPECT_EQ(pages[0].size(), kPrintPageLines);
    EXPECT_EQ(pages[2].size(), kPrintHeaderLines + 120 - 2 * perPage);
    // The rows in order across the pages, each numbered.
    const std::vector<std::string> lines = bodyLines(pages);
    ASSERT_EQ(lines.size(), 120u);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string lp = std::to_string(n + 1);
        EXPECT_EQ(lines[n].substr(0, 5), std::string(5 - lp.size(), ' ') + lp);
    }
}

TEST(PrintPages, NoRowsIsOnePageOfTheHeader) {
    const std::vector<PrintPage> pages = printPages({}, kTime, screenWith("."));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), kPrintHeaderLines);
    EXPECT_TRUE(pages[0][1].ends_with("strona 1 z 1"));
}

TEST(PrintPages, TheHeaderSaysTheSettingsInTheProgramsWords) {
    Session s;
    s.front.perform(actionOf(Command::Decimals2));
    s.front.perform(actionOf(Command::RoundUp));
    s.front.perform(actionOf(Command::VatRate8));
    s.front.perform(actionOf(Command::LogicAddingMachine));
    const std::vector<PrintPage> pages = s.front.printPages({}, {2027, 1, 2, 23, 5});
    EXPECT_TRUE(pages[0][0].ends_with(" 02.01.2027 23:05"));
    EXPECT_TRUE(
        pages[0][1].starts_with("Miejsca: 2, zaokrąglanie w górę, logika Sumator, VAT 8%  "))
        << pages[0][1];
}

// The amounts right-aligned in their column, grouped in threes, their separators one above
// another, the marks and notes in theirs; a mark without an amount leaves its column blank.
TEST(PrintPages, AmountsLineUpAtTheirSeparators) {
    const std::vector<NumberedRow> rows{
        printed(1, "7.5", "×"), printed(2, "-1234.25", "M+", "kasa"), printed(3, nullptr, "MC"),
        printed(4, "15", "*"), printed(5, "0.001", "=")};
    const std::vector<std::string> lines = bodyLines(printPages(rows, kTime, screenWith(",")));
    ASSERT_EQ(lines.size(), 5u);
    // Whole parts up to 6 characters ("-1 234"), the rest up to 4 (",001"): after the 5 columns
    // of Lp. and a gap of 2, each separator stands in column 13.
    for (const std::size_t i : {0u, 1u, 4u}) EXPECT_EQ(at(lines[i], 13), ",") << lines[i];
    EXPECT_EQ(lines[0], "    1       7,5    ×");
    EXPECT_EQ(lines[1], "    2  -1\u00A0234,25   M+    kasa");
    EXPECT_EQ(lines[2], "    3              MC");
    EXPECT_EQ(lines[3], "    4      15      *");
    EXPECT_EQ(lines[4], "    5       0,001  =");
}

// A note too long for its column goes on under itself, broken at a blank where there is one;
// the row's number and amount stay on its first line, and a row's lines on one page. Where the
// day changes, a line with its date stands between the rows.
TEST(PrintPages, LongNotesWrapAndDaysAreMarked) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += "słowo" + std::to_string(i) + " ";
    words.pop_back();
    const std::string solid(150, '7');
    std::vector<NumberedRow> rows;
    for (std::size_t n = 1; n <= 55; ++n) rows.push_back(printed(n, "1", "+"));
    rows.push_back(printed(56, "12.5", "=", words));
    rows.push_back(printed(57, "2", "*", solid, {2026, 12, 14, 8, 0}));
    const std::vector<PrintPage> pages = printPages(rows, kTime, screenWith("."));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), kPrintHeaderLines + 55);  // the long row did not fit after them
    const std::vector<std::string> lines(pages[1].begin() + kPrintHeaderLines, pages[1].end());
    const std::size_t noteColumn = 5 + 2 + 5 + 2 + 4 + 2;  // after "Kwota" and "Znak"
    const std::size_t noteWidth = kPrintLineWidth - noteColumn;
    std::string joined;
    std::size_t i = 0;
    for (; i < lines.size() && !lines[i].starts_with("\u2014"); ++i) {
        EXPECT_EQ(lines[i].starts_with("   56   12.5  =     "), i == 0) << lines[i];
        const std::string note = lines[i].substr(noteColumn);
        EXPECT_LE(printWidth(note), noteWidth);
        EXPECT_FALSE(note.starts_with(" ")) << note;
        joined += (joined.empty() ? "" : " ") + note;
    }
    EXPECT_GE(i, 2u);
    EXPECT_EQ(joined, words);  // broken only at blanks, nothing lost
    ASSERT_EQ(lines.size() - i, 4u);
    EXPECT_EQ(lines[i], "\u2014 14.12.2026 \u2014");
    // No blank to break at: broken at the column's width.
    EXPECT_EQ(lines[i + 1], "   57    2    *     " + solid.substr(0, noteWidth));
    EXPECT_EQ(lines[i + 2], std::string(noteColumn, ' ') + solid.substr(noteWidth, noteWidth));
    EXPECT_EQ(lines[i + 3], std::string(noteColumn, ' ') + solid.substr(2 * noteWidth));
}

// The print action: every row unless the dialog's range is the selection, which it offers
// only while rows are selected in the pane; the selection in order, with the rows' numbers on
// the tape; dated by the window's clock.
TEST(PrintTape, EveryRowUnlessTheSelectionIsChosen) {
    Session s;
    s.window.fixedTime = kTime;
    s.press("2 + 3 = * 4 = MC");
    const Shortcut key = actions()[actionOf(WindowAction::PrintTape)].key;
    EXPECT_EQ(shortcutText(key), "Ctrl+Shift+P");
    const auto numbers = [](const std::vector<PrintPage>& pages) {
        std::string firsts;
        for (const std::string& line : bodyLines(pages)) firsts += line.substr(4, 1);
        return firsts;
    };
    // A row recalled stays selected: printing as the dialog first stands gives every row.
    EXPECT_TRUE(s.front.recallTapeRow(0));
    s.window.selectedLines = {0};
    EXPECT_TRUE(s.front.key(strokeOf(key)));
    s.window.printSelectionChosen = true;
    s.window.selectedLines = {2, 0, 9};
    EXPECT_TRUE(s.front.key(strokeOf(key)));
    s.window.selectedLines.clear();
    EXPECT_TRUE(s.front.perform(actionOf(WindowAction::PrintTape)));
    ASSERT_EQ(s.window.printed.size(), 3u);
    EXPECT_EQ(s.window.selectionOffered, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.window.printed[0][0][0], printPages({}, kTime, s.screen())[0][0]);
    // 2 +, 3 =, 5 *, 5 ×, 4 =, 20 *, MC.
    EXPECT_EQ(numbers(s.window.printed[0]), "1234567");
    EXPECT_EQ(numbers(s.window.printed[1]), "13");
    EXPECT_EQ(numbers(s.window.printed[2]), "1234567");
    EXPECT_EQ(bodyLines(s.window.printed[2])[6], "    7         MC");
}

// The number column in the places of results, with the system's separator.
TEST(PrintTape, NumbersInThePlaces) {
    Session s(",");
    s.window.fixedTime = kTime;
    EXPECT_TRUE(s.front.run(Command::Decimals2));
    s.press("1550.5 * 1 =");
    EXPECT_TRUE(s.front.printTape());
    ASSERT_EQ(s.window.printed.size(), 1u);
    const std::vector<std::string> body = bodyLines(s.window.printed[0]);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0], "    1  1\u00A0550,50  \u00D7");
    EXPECT_EQ(body[1], "    2      1,00  =");
    s.front.copyTapeRows({0, 2});
    EXPECT_EQ(s.window.clipboard, "1\t1550,50\t\u00D7\t\n3\t1550,50\t*\t\n");
}

TEST(LocalTime, ReadFromTheReplaysOption) {
    const std::pair<const char*, std::optional<LocalTime>> cases[] = {
        {"2026-12-13 09:15", LocalTime{2026, 12, 13, 9, 15}},
        {"2024-02-29 23:59", LocalTime{2024, 2, 29, 23, 59}},
        {"2000-02-29 00:00", LocalTime{2000, 2, 29, 0, 0}},
        {"2100-02-29 00:00", std::nullopt},
        {"2026-02-29 10:00", std::nullopt},
        {"2026-13-01 10:00", std::nullopt},
        {"2026-04-31 10:00", std::nullopt},
        {"2026-12-13 24:00", std::nullopt},
        {"2026-12-13 09:60", std::nullopt},
        {"2026-12-13T09:15", std::nullopt},
        {"2026-12-13 9:15", std::nullopt},
        {"2026-12-13 09:15 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, time] : cases) EXPECT_EQ(localTimeByText(text), time) << text;
    EXPECT_EQ(localTimeText({2026, 1, 2, 3, 4}), "02.01.2026 03:04");
}

}  // namespace
}  // namespace rachomat::test
