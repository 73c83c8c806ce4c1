#include "frontend/printout.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/vat_rate.h"
#include "frontend/presentation.h"
#include "tape/tape_export.h"

namespace rachomat {
namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte a text's `characters`-th character starts at (its size when it has fewer).
std::size_t byteOf(std::string_view text, std::size_t characters) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if (!continuationByte(text[i]) && seen++ == characters)
            return i;
    }
    return text.size();
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string padLeft(std::string_view text, std::size_t width) {
    const std::size_t w = printWidth(text);
    return blanks(w < width ? width - w : 0) + std::string(text);
}

std::string padRight(std::string_view text, std::size_t width) {
    const std::size_t w = printWidth(text);
    return std::string(text) + blanks(w < width ? width - w : 0);
}

// `left` at the start of a line and `right` at its end, the full width apart.
std::string spread(std::string_view left, std::string_view right) {
    const std::size_t used = printWidth(left) + printWidth(right);
    return std::string(left) + blanks(used < kPrintLineWidth ? kPrintLineWidth - used : 1) +
           std::string(right);
}

std::string withoutTrailingBlanks(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// A text in lines of at most `width` characters: each broken after its last blank that fits,
// or at the width when none does; the blanks at a break go.
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (printWidth(text) > width) {
        const std::size_t end = byteOf(text, width);  // the first character that does not fit
        std::size_t cut = text.rfind(' ', end);
        if (cut == std::string_view::npos || text.find_first_not_of(' ') >= cut)
            cut = end;
        lines.emplace_back(withoutTrailingBlanks(std::string(text.substr(0, cut))));
        text.remove_prefix(cut);
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
    lines.emplace_back(text);
    return lines;
}

// The numbers of the rows in one column: each split at its separator, the whole parts
// right-aligned and the rest (separator, decimals, an exponent) left-aligned after them.
struct NumberColumn {
    std::size_t whole = 0;
    std::size_t rest = 0;
    std::string separator;

    std::size_t width() const { return std::max<std::size_t>(whole + rest, 6); }  // "Liczba"

    std::pair<std::string_view, std::string_view> parts(std::string_view number) const {
        auto at = number.find(separator);
        if (separator.empty() || at == std::string_view::npos)
            at = std::min(number.find('E'), number.size());
        return {number.substr(0, at), number.substr(at)};
    }
    void fit(std::string_view number) {
        const auto [w, r] = parts(number);
        whole = std::max(whole, printWidth(w));
        rest = std::max(rest, printWidth(r));
    }
    std::string aligned(std::string_view number) const {
        if (number.empty())
            return {};
        const auto [w, r] = parts(number);
        return padRight(padLeft(w, whole) + std::string(r), whole + rest);
    }
};

constexpr std::size_t kRowNumberWidth = 5;  // up to 99999 rows line up
constexpr const char* kGap = "  ";

}  // namespace

std::size_t printWidth(std::string_view line) {
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return !continuationByte(c); }));
}

PrintTime localPrintTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::optional<PrintTime> printTimeByText(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM".
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t digits) -> std::optional<int> {
        int n = 0;
        for (std::size_t i = from; i < from + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2),
               minute = number(14, 2);
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*month < 1 || *month > 12 || *day < 1 || *day > days[*month - 1] || *hour > 23 ||
        *minute > 59)
        return std::nullopt;
    return PrintTime{*year, *month, *day, *hour, *minute};
}

std::string printTimeText(const PrintTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", time.day, time.month, time.year,
                  time.hour, time.minute);
    return text;
}

std::vector<PrintPage> printPages(std::span<const PrintedRow> rows, const PrintTime& time,
                                  const Screen& screen) {
    NumberColumn numbers{0, 0, screen.separator};
    const Formats formats = screenFormats(screen);
    std::vector<std::string> numberTexts;
    for (const PrintedRow& r : rows) {
        numberTexts.push_back(rowNumberText(r.row, formats));
        numbers.fit(numberTexts.back());
    }
    const std::size_t textWidth =
        kPrintLineWidth - kRowNumberWidth - numbers.width() - 2 * std::string_view(kGap).size();

    // The body's lines, row by row.
    std::vector<std::vector<std::string>> rowLines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> texts = wrapped(rows[i].row.text, textWidth);
        std::vector<std::string> lines;
        for (std::size_t l = 0; l < texts.size(); ++l) {
            const std::string number = l == 0 ? std::to_string(rows[i].number) : "";
            const std::string value = l == 0 ? numbers.aligned(numberTexts[i]) : "";
            lines.push_back(withoutTrailingBlanks(padLeft(number, kRowNumberWidth) + kGap +
                                                  padRight(texts[l], textWidth) + kGap +
                                                  padLeft(value, numbers.width())));
        }
        rowLines.push_back(std::move(lines));
    }

    // Rows onto pages, a row's lines together.
    constexpr std::size_t body = kPrintPageLines - kPrintHeaderLines;
    std::vector<std::vector<std::string>> bodies(1);
    for (const auto& lines : rowLines) {
        if (!bodies.back().empty() && bodies.back().size() + lines.size() > body)
            bodies.emplace_back();
        bodies.back().insert(bodies.back().end(), lines.begin(), lines.end());
    }

    const std::string settings =
        settingsDescription(screen) + ", stawka VAT " + wordOf(screen.vatRate) + "%";
    const std::string columns = withoutTrailingBlanks(padLeft("Lp.", kRowNumberWidth) + kGap +
                                                      padRight("Wiersz", textWidth) + kGap +
                                                      padLeft("Liczba", numbers.width()));
    std::vector<PrintPage> pages;
    for (std::size_t p = 0; p < bodies.size(); ++p) {
        PrintPage page{spread(kPrintTitle, printTimeText(time)),
                       spread(settings, "strona " + std::to_string(p + 1) + " z " +
                                            std::to_string(bodies.size())),
                       columns, std::string(kPrintLineWidth, '-')};
        page.insert(page.end(), bodies[p].begin(), bodies[p].end());
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace rachomat
