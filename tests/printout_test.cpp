// The tape on paper: the pages the front end makes, their header, columns, wrapping and page
// breaks, and the print action with the rows selected or all.
#include "frontend/printout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session.h"

namespace rachomat::test {
namespace {

const PrintTime kTime{2026, 12, 13, 9, 15};

PrintedRow printed(std::size_t number, const std::string& text, const char* value = nullptr) {
    return {number, {text, value ? std::optional<Decimal>(Decimal::parse(value)) : std::nullopt}};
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
    std::vector<PrintedRow> rows;
    for (std::size_t n = 1; n <= 120; ++n) rows.push_back(printed(n, " 1 +  1 =  2", "2"));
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
            page[1].starts_with("Miejsca po przecinku: F, zaokrąglanie 5/4, stawka VAT 23%"))
            << page[1];
        EXPECT_TRUE(page[1].ends_with(number)) << page[1];
        EXPECT_EQ(printWidth(page[1]), kPrintLineWidth);
        EXPECT_TRUE(page[2].starts_with("  Lp.  Wiersz ") && page[2].ends_with(" Liczba"));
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
    const std::vector<PrintPage> pages = s.front.printPages({}, {2027, 1, 2, 23, 5});
    EXPECT_TRUE(pages[0][0].ends_with(" 02.01.2027 23:05"));
    EXPECT_TRUE(
        pages[0][1].starts_with("Miejsca po przecinku: 2, zaokrąglanie w górę, stawka VAT 8%  "))
        << pages[0][1];
}

// The numbers in a column at the right edge, their separators one above another, the whole
// numbers' last digits just before it; the texts in theirs.
TEST(PrintPages, NumbersLineUpAtTheirSeparators) {
    const std::vector<PrintedRow> rows{
        printed(1, " 2.5 *  3 =  7.5", "7.5"), printed(2, "M+  -1234.25 =  -1234.25", "-1234.25"),
        printed(3, "DANE:"), printed(4, " 5 *  3 =  15", "15"), printed(5, "x", "0.001")};
    const std::vector<std::string> lines = bodyLines(printPages(rows, kTime, screenWith(",")));
    ASSERT_EQ(lines.size(), 5u);
    // Whole parts up to 5 characters ("-1234"), the rest up to 4 (",001"): the separators stand
    // 4 columns before the line's full width.
    const std::size_t separator = kPrintLineWidth - 4;
    for (const std::size_t i : {0u, 1u, 4u}) EXPECT_EQ(at(lines[i], separator), ",") << lines[i];
    EXPECT_TRUE(lines[0].ends_with("    7,5")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" -1234,25")) << lines[1];
    EXPECT_EQ(lines[2], "    3  DANE:");
    EXPECT_EQ(printWidth(lines[3]), separator);
    EXPECT_TRUE(lines[3].ends_with("   15")) << lines[3];
    EXPECT_TRUE(lines[4].ends_with("    0,001")) << lines[4];
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(lines[i].substr(5, 2 + rows[i].row.text.size()), "  " + rows[i].row.text);
}

// A text too long for its column goes on under itself, broken at a blank where there is one;
// the row's number and its value stay on its first line, and a row's lines on one page.
TEST(PrintPages, LongTextsWrapUnderThemselvesAndStayOnOnePage) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += "słowo" + std::to_string(i) + " ";
    words.pop_back();
    const std::string solid(150, '7');
    std::vector<PrintedRow> rows;
    for (std::size_t n = 1; n <= 55; ++n) rows.push_back(printed(n, "x", "1"));
    rows.push_back(printed(56, words, "12.5"));
    rows.push_back(printed(57, solid));
    const std::vector<PrintPage> pages = printPages(rows, kTime, screenWith("."));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), kPrintHeaderLines + 55);  // the long row did not fit after them
    const std::vector<std::string> lines(pages[1].begin() + kPrintHeaderLines, pages[1].end());
    const std::size_t textWidth = kPrintLineWidth - 5 - 2 - 2 - 6;  // the column "Liczba"
    std::string joined;
    std::size_t i = 0;
    for (; i < lines.size() && at(lines[i], 4) != "7"; ++i) {
        EXPECT_EQ(at(lines[i], 4), i == 0 ? "6" : " ") << lines[i];
        EXPECT_EQ(lines[i].ends_with("12.5"), i == 0) << lines[i];
        const std::string text =
            lines[i].substr(7, i == 0 ? lines[i].size() - 7 - 6 : std::string::npos);
        std::string trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
        EXPECT_LE(printWidth(trimmed), textWidth);
        EXPECT_FALSE(trimmed.starts_with(" ")) << trimmed;
        joined += (joined.empty() ? "" : " ") + trimmed;
    }
    EXPECT_GE(i, 2u);
    EXPECT_EQ(joined, words);  // broken only at blanks, nothing lost
    // No blank to break at: broken at the column's width.
    ASSERT_EQ(lines.size() - i, 3u);
    EXPECT_EQ(lines[i], "   57  " + solid.substr(0, textWidth));
    EXPECT_EQ(lines[i + 1], "       " + solid.substr(textWidth, textWidth));
    EXPECT_EQ(lines[i + 2], "       " + solid.substr(2 * textWidth));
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
    s.window.selectedRows = {0};
    EXPECT_TRUE(s.front.key(strokeOf(key)));
    s.window.printSelectionChosen = true;
    s.window.selectedRows = {2, 0, 7};
    EXPECT_TRUE(s.front.key(strokeOf(key)));
    s.window.selectedRows.clear();
    EXPECT_TRUE(s.front.perform(actionOf(WindowAction::PrintTape)));
    ASSERT_EQ(s.window.printed.size(), 3u);
    EXPECT_EQ(s.window.selectionOffered, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.window.printed[0][0][0], printPages({}, kTime, s.screen())[0][0]);
    EXPECT_EQ(numbers(s.window.printed[0]), "123");
    EXPECT_EQ(numbers(s.window.printed[1]), "13");
    EXPECT_EQ(numbers(s.window.printed[2]), "123");
    EXPECT_EQ(bodyLines(s.window.printed[2])[2], "    3  MC");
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
    ASSERT_EQ(body.size(), 1u);
    EXPECT_TRUE(body[0].ends_with(" 1550,50")) << body[0];
    s.front.copyTapeRows({0});
    EXPECT_TRUE(s.window.clipboard.ends_with("\t1550,50\n")) << s.window.clipboard;
}

TEST(PrintTime, ReadFromTheReplaysOption) {
    const std::pair<const char*, std::optional<PrintTime>> cases[] = {
        {"2026-12-13 09:15", PrintTime{2026, 12, 13, 9, 15}},
        {"2024-02-29 23:59", PrintTime{2024, 2, 29, 23, 59}},
        {"2000-02-29 00:00", PrintTime{2000, 2, 29, 0, 0}},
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
    for (const auto& [text, time] : cases) EXPECT_EQ(printTimeByText(text), time) << text;
    EXPECT_EQ(printTimeText({2026, 1, 2, 3, 4}), "02.01.2026 03:04");
}

}  // namespace
}  // namespace rachomat::test
