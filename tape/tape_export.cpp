#include "tape/tape_export.h"

#include "core/number_text.h"

namespace rachomat {
namespace {

constexpr const char* kLineEnd = "\r\n";

// A field as CSV writes it: in quotes, with each quote doubled, when it holds the field
// separator, a quote or a line end, which would otherwise end or split the field; and also when
// it starts or ends with a blank. A row's text starts with its number's sign position (" 2 +  3
// =  5"), and a spreadsheet may trim the blanks of a bare field, while a quoted one is kept as
// written.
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

}  // namespace

std::optional<TapeFileFormat> tapeFileFormatOfName(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (extension == "csv")
        return TapeFileFormat::Csv;
    if (extension == "txt")
        return TapeFileFormat::Text;
    return std::nullopt;
}

std::vector<TapeRow> allRows(const TapeRows& rows) {
    std::vector<TapeRow> all;
    all.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) all.push_back(rows[row]);
    return all;
}

std::string rowNumberText(const TapeRow& row, const Formats& formats) {
    return row.result ? formats.plainText(*row.result) : std::string();
}

std::string tapeCsv(std::span<const TapeRow> rows, const Formats& formats) {
    std::string csv = "\xEF\xBB\xBF";
    csv += kTapeCsvHeader;
    csv += kLineEnd;
    std::size_t number = 0;
    for (const TapeRow& row : rows) {
        csv += std::to_string(++number) + ";" + csvField(row.text) + ";" +
               csvField(rowNumberText(row, formats)) + kLineEnd;
    }
    return csv;
}

std::string tapeText(std::span<const TapeRow> rows) {
    std::string text;
    for (const TapeRow& row : rows) text += row.text + kLineEnd;
    return text;
}

std::string tapeFile(std::span<const TapeRow> rows, TapeFileFormat format, const Formats& formats) {
    return format == TapeFileFormat::Csv ? tapeCsv(rows, formats) : tapeText(rows);
}

}  // namespace rachomat
