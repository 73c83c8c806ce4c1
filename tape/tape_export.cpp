/*
 * Turns the tape's rows into the bytes of a CSV or text file, and picks the format from a file
 * name's extension. allRows and someRows number the rows from 1 and attach each row's note.
 * tapeFile then hands the rows to tapeCsv or tapeText according to the format, and both end every
 * line with CR LF. The CSV path quotes fields where needed and puts an apostrophe before a
 * description that starts with a risky character. The text path pads its columns by counting UTF-8
 * characters, not bytes.
 */
#include "tape/tape_export.h"

#include "core/local_time.h"
#include "core/number_text.h"

namespace rachomat {
namespace {

constexpr const char* kLineEnd = "\r\n";

// A field as CSV writes it: in quotes, with each quote doubled, when it holds the field
// separator, a quote or a line end, which would otherwise end or split the field; and also when
// it starts or ends with a blank, which a spreadsheet may trim from a bare field.
std::string csvField(std::string_view text) {
    const bool blankAtEdge = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                               text.back() == ' ' || text.back() == '\t');
    if (!blankAtEdge && text.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx). For example, "ą1" is 3
    // bytes but 2 characters, so padding it to width 5 adds 3 blanks.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string padded(std::string_view text, std::size_t width, bool right) {
    const std::size_t n = characters(text);
    // Text already as wide as the column, or wider, gets no blanks and is never cut, so the
    // columns after it shift right.
    const std::string blanks(n < width ? width - n : 0, ' ');
    return right ? blanks + std::string(text) : std::string(text) + blanks;
}

}  // namespace

std::optional<TapeFileFormat> tapeFileFormatOfName(std::string_view path) {
    const auto dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a directory name. So "a.v2/file" gives
    // no format instead of reading "v2/file" as the extension.
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    // Only ASCII letters are lowered, which is enough for "CSV" or "Txt" to match.
    for (char& c : extension) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (extension == "csv")
        return TapeFileFormat::Csv;
    if (extension == "txt")
        return TapeFileFormat::Text;
    return std::nullopt;
}

std::vector<NumberedRow> allRows(const TapeRows& rows) {
    std::vector<NumberedRow> all;
    all.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        all.push_back({row + 1, rows[row], rows.note(row)});
    return all;
}

std::vector<NumberedRow> someRows(const TapeRows& rows, std::span<const std::size_t> which) {
    std::vector<NumberedRow> some;
    some.reserve(which.size());
    for (const std::size_t row : which) {
        // Indexes past the end are skipped without notice, so the result may be shorter than
        // `which`.
        if (row < rows.size())
            some.push_back({row + 1, rows[row], rows.note(row)});
    }
    return some;
}

std::string rowAmountText(const PaperRow& row, const Formats& formats) {
    return row.amount ? formats.plainText(*row.amount) : std::string();
}

std::string safeCellText(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

std::string rowDescription(const NumberedRow& row) {
    // A row with a sign gives only its note, because its amount and mark already have columns of
    // their own.
    if (row.row.sign.empty() && !row.row.text.empty())
        return row.note.empty() ? row.row.text : row.row.text + " \u2014 " + row.note;
    return row.note;
}

std::string tapeCsv(std::span<const NumberedRow> rows, const Formats& formats) {
    std::string csv = "\xEF\xBB\xBF";
    csv += kTapeCsvHeader;
    csv += kLineEnd;
    for (const NumberedRow& r : rows) {
        const auto& time = r.row.time;
        // When a row has no time, its date and time fields stay empty. The number, date and time
        // are never quoted, since they cannot hold ";" or a quote.
        csv += std::to_string(r.number) + ";" + (time ? localDateText(*time) : "") + ";" +
               (time ? localClockText(*time) : "") + ";" + csvField(rowAmountText(r.row, formats)) +
               ";" + csvField(signCell(r.row)) + ";" + csvField(safeCellText(rowDescription(r))) +
               kLineEnd;
    }
    return csv;
}

std::string tapeText(std::span<const NumberedRow> rows, const Formats& formats) {
    std::string text;
    for (const NumberedRow& r : rows) {
        std::string line = padded(std::to_string(r.number), 5, true) + "  " +
                           padded(amountCell(r.row, formats), 22, true) + "  " +
                           padded(signCell(r.row), 10, false) + "  " + r.note;
        // Drops the trailing blanks of the padded columns, so a row with an empty note ends at its
        // mark.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + kLineEnd;
    }
    return text;
}

std::string tapeFile(std::span<const NumberedRow> rows, TapeFileFormat format,
                     const Formats& formats) {
    return format == TapeFileFormat::Csv ? tapeCsv(rows, formats) : tapeText(rows, formats);
}

}  // namespace rachomat
