#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats.h"
#include "tape/tape_rows.h"
#include "tape/tape_table.h"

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

// The head of the CSV's columns.
inline constexpr const char* kTapeCsvHeader = "Lp.;Data;Godzina;Kwota;Znak;Opis";

// A row with its number on the tape (from 1) and its note, as it is handed over.
struct NumberedRow {
    std::size_t number = 0;
    PaperRow row;
    std::string note;
};

// Every row of the tape on screen, in order; and the rows given (from 0, in order).
std::vector<NumberedRow> allRows(const TapeRows& rows);
std::vector<NumberedRow> someRows(const TapeRows& rows, std::span<const std::size_t> which);

// A row's amount in its plain form with the system's decimal separator, in the places of the
// results ("1550,50" with 2, "1234,5" in F; a number with more places keeps them all), without
// grouping, so that a spreadsheet reads it as a number; "" for a row without one.
std::string rowAmountText(const PaperRow& row, const Formats& formats);

// A person's text in a cell a spreadsheet reads: one starting with "=", "+", "-", "@", a tab or
// a CR gets an apostrophe before it, so that it is read as text and never run as a formula.
std::string safeCellText(std::string_view text);

// The row's own text beside its note: a row kept as text by an earlier version has its text
// there, before the note.
std::string rowDescription(const NumberedRow& row);

// The CSV for a spreadsheet set to Polish: UTF-8 after a byte-order mark, ";" between fields,
// CR LF after each line, the header first, then one line a row: Lp., the date and the time it
// was made, the amount, its mark, the note.
std::string tapeCsv(std::span<const NumberedRow> rows, const Formats& formats);

// The rows in the pane's columns, one a line, in UTF-8 with CR LF.
std::string tapeText(std::span<const NumberedRow> rows, const Formats& formats);

// The file's bytes in the format chosen.
std::string tapeFile(std::span<const NumberedRow> rows, TapeFileFormat format,
                     const Formats& formats);

}  // namespace rachomat
