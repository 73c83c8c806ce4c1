#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tape/tape.h"
#include "tape/tape_rows.h"

// The tape on screen handed to other programs: a CSV file for a spreadsheet, a text file, and
// the rows a person copies. Each is made here as bytes; the window only chooses the file.
namespace rachomat {

enum class TapeFileFormat { Csv, Text };

// A file chosen in a save dialog (its full path, UTF-8) with the format chosen beside it.
struct TapeFileChoice {
    std::string path;
    TapeFileFormat format = TapeFileFormat::Csv;
};

// The format a file's name asks for by its extension (".csv", ".txt", in any case), or nothing.
std::optional<TapeFileFormat> tapeFileFormatOfName(std::string_view path);

// The head of the CSV's columns: the row's number in order, its text and its number.
inline constexpr const char* kTapeCsvHeader = "Lp.;Wiersz;Liczba";

// Every row of the tape on screen, in order.
std::vector<TapeRow> allRows(const TapeRows& rows);

// A row's number in its plain form with the system's decimal separator, in the places of the
// results ("1550,50" with 2, "1234,5" in F; a number with more places keeps them all), without
// grouping, so that a spreadsheet reads it as a number; "" for a row without one.
std::string rowNumberText(const TapeRow& row, const Formats& formats);

// The CSV for a spreadsheet set to Polish: UTF-8 after a byte-order mark, ";" between fields,
// CR LF after each line, the header first, then one line a row (Lp., the text, the number).
std::string tapeCsv(std::span<const TapeRow> rows, const Formats& formats);

// The rows as the pane shows them, one a line, in UTF-8 with CR LF.
std::string tapeText(std::span<const TapeRow> rows);

// The file's bytes in the format chosen.
std::string tapeFile(std::span<const TapeRow> rows, TapeFileFormat format, const Formats& formats);

}  // namespace rachomat
