#include "frontend/printout.h"

#include <algorithm>

#include "core/vat_rate.h"
#include "frontend/presentation.h"
#include "tape/tape_export.h"
#include "tape/tape_table.h"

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

    std::size_t width() const { return std::max<std::size_t>(whole + rest, 5); }  // "Kwota"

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

std::vector<PrintPage> printPages(std::span<const NumberedRow> rows, const LocalTime& time,
                                  const Screen& screen) {
    NumberColumn amounts{0, 0, screen.separator};
    const Formats formats = screenFormats(screen);
    std::vector<std::string> amountTexts;
    std::size_t signWidth = 4;  // "Znak"
    for (const NumberedRow& r : rows) {
        amountTexts.push_back(amountCell(r.row, formats));
        amounts.fit(amountTexts.back());
        signWidth = std::max(signWidth, printWidth(signCell(r.row)));
    }
    const std::size_t amountWidth = amounts.width();
    const std::size_t gap = std::string_view(kGap).size();
    const std::size_t used = kRowNumberWidth + amountWidth + signWidth + 3 * gap;
    const std::size_t noteWidth = used < kPrintLineWidth - 20 ? kPrintLineWidth - used : 20;

    // The body's lines, row by row, a date line before a row that starts a new day.
    std::vector<std::vector<std::string>> rowLines;
    std::optional<LocalTime> last;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> lines;
        const auto& when = rows[i].row.time;
        if (i > 0 && when && (!last || !last->sameDay(*when)))
            lines.push_back(padLeft(dateLineText(*when), kRowNumberWidth + gap + amountWidth));
        last = when;
        const std::vector<std::string> notes = wrapped(rowDescription(rows[i]), noteWidth);
        for (std::size_t l = 0; l < notes.size(); ++l) {
            const bool first = l == 0;
            lines.push_back(withoutTrailingBlanks(
                padLeft(first ? std::to_string(rows[i].number) : "", kRowNumberWidth) + kGap +
                padLeft(first ? amounts.aligned(amountTexts[i]) : "", amountWidth) + kGap +
                padRight(first ? signCell(rows[i].row) : "", signWidth) + kGap + notes[l]));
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

    // Short enough to share its line with the page's number.
    const char* rounding = screen.rounding == Rounding::Up     ? "w górę"
                           : screen.rounding == Rounding::Down ? "w dół"
                                                               : "5/4";
    const std::string settings = std::string("Miejsca: ") + wordOf(screen.places) +
                                 ", zaokrąglanie " + rounding + ", logika " + nameOf(screen.logic) +
                                 ", VAT " + wordOf(screen.vatRate) + "%";
    const std::string columns = withoutTrailingBlanks(padLeft("Lp.", kRowNumberWidth) + kGap +
                                                      padLeft("Kwota", amountWidth) + kGap +
                                                      padRight("Znak", signWidth) + kGap + "Opis");
    std::vector<PrintPage> pages;
    for (std::size_t p = 0; p < bodies.size(); ++p) {
        PrintPage page{spread(kPrintTitle, localTimeText(time)),
                       spread(settings, "strona " + std::to_string(p + 1) + " z " +
                                            std::to_string(bodies.size())),
                       columns, std::string(kPrintLineWidth, '-')};
        page.insert(page.end(), bodies[p].begin(), bodies[p].end());
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace rachomat
