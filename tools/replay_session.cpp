/*
 * Runs a calculator session without a window, driven by a text script. runReplay reads the script
 * line by line and hands each line to ReplaySession::item, which either sets what the
 * RecordingWindow will answer (Yes/No boxes, file dialogs, clipboard, fixed time) or calls the
 * Frontend and then writes one JSON line built by clickLine. clickLine reads the window's recorded
 * display state and the Screen settings, and lists only the boxes and dialogs that appeared during
 * that one item, using counts taken before the command. The JSON is built by hand through quoted
 * and array. The options come from readReplayOptions and configure the session before it starts; a
 * line that is not understood stops the run with status 2.
 */
#include "tools/replay_session.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/pasted_number.h"
#include "core/places.h"
#include "frontend/controls.h"
#include "frontend/frontend.h"
#include "frontend/presentation.h"
#include "frontend/recording_window.h"

namespace rachomat {
namespace {

// A row of the tape on screen as a script numbers it (from 1), or nothing for a text that is not
// the number of one of the `rows` rows.
std::optional<std::size_t> rowNumber(std::string_view text, std::size_t rows) {
    // Digits are accumulated left to right, and any non-digit rejects the text. The test of row
    // against rows comes before each multiplication, so a long digit string stops once it already
    // exceeds the row count and cannot grow without bound. Example with rows 5: "12" gives 1, then
    // 12, which the final test rejects; "03" gives 3.
    std::size_t row = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || row > rows)
            return std::nullopt;
        row = row * 10 + static_cast<std::size_t>(c - '0');
    }
    // An empty text and "0" both end with row 0, so neither names a row.
    if (row == 0 || row > rows)
        return std::nullopt;
    return row;
}

// The first word of a text, and the rest after it and one blank ("" for a text of one word).
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    // find returns npos when there is no blank, and min clamps it to the size. Example: "3 19.99"
    // gives ("3", "19.99"); "3" gives blank 1, so the rest starts at min(2, 1) and is "". Only one
    // blank is skipped, so "3  5" leaves " 5" as the rest.
    const std::size_t blank = std::min(text.find(' '), text.size());
    return {text.substr(0, blank), text.substr(std::min(blank + 1, text.size()))};
}

// The row (from 0) that a script's row number names, when its amount was keyed, so that it can
// be corrected, deleted or keyed before; nothing for any other row or text.
std::optional<std::size_t> keyedRow(Frontend& front, std::string_view text, std::size_t rows) {
    const auto row = rowNumber(text, rows);
    // The script's 1-based number is turned into the engine's 0-based row before it is asked
    // whether that row's amount can be corrected, so a total or text row gives nothing here.
    if (!row || !front.engine().correctable(*row - 1))
        return std::nullopt;
    return *row - 1;
}

// An amount written in a script, read as a pasted one is ("19.99", "-5"), or nothing for a text
// that is no amount.
std::optional<Decimal> typedAmount(std::string_view text) {
    // Goes through the same reader as the clipboard, so a script amount is accepted or refused
    // exactly as a pasted one would be.
    const PastedText read = readPastedNumber(text);
    if (!read.number)
        return std::nullopt;
    return Decimal::parse(*read.number);
}

// Declared ahead because the two JSON builders below use it before its definition.
std::string quoted(std::string_view text);

// The lines of the tape pane as objects: a row's number, amount (in the places, with a point,
// no grouping), mark, note and time, the count a total holds where it tells one, and the text
// of a row kept as text; a date line between days as its date.
std::string tapeRowsJson(const Frontend& front) {
    // The pane's lines are more than the rows, since a date line sits between days. rowAt maps a
    // line to its row index, or gives nothing for a date line, which dayAt then dates. "n" is the
    // row index plus 1, not the line index. Example: lines [row 0, date, row 1] give n 1, a date
    // object, then n 2.
    const TapeLines& lines = front.tapeLines();
    const TapeRows& rows = front.tapeRows();
    // The screen's current settings decide how pointText writes each amount and each "was" value.
    const Formats formats = screenFormats(front.screen());
    std::string json = "[";
    // The comma goes before every object except the first, so the output is a valid JSON array
    // even when there are no lines.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line > 0)
            json += ",";
        const auto r = lines.rowAt(line);
        if (!r) {
            json += "{\"date\":" + quoted(isoDateText(*lines.dayAt(line))) + "}";
            continue;
        }
        const PaperRow row = rows[*r];
        json += "{\"n\":" + std::to_string(*r + 1) +
                ",\"amount\":" + quoted(row.amount ? formats.pointText(*row.amount) : "") +
                ",\"sign\":" + quoted(row.sign) + ",\"note\":" + quoted(rows.note(*r)) +
                ",\"time\":" + quoted(row.time ? isoTimeText(*row.time) : "");
        // Only rows with a positive count, such as totals that report one, get the "count" key.
        if (row.count > 0)
            json += ",\"count\":" + std::to_string(row.count);
        // An empty sign marks a row kept as text, so its text is written in place of a keyed
        // amount.
        if (row.sign.empty())
            json += ",\"text\":" + quoted(row.text);
        // A corrected amount: what it was before.
        if (row.was)
            json += ",\"was\":" + quoted(formats.pointText(*row.was));
        json += "}";
    }
    return json + "]";
}

// The days kept, newest first: {"day":"2026-12-14#2","rows":3,"gt":"12.50","count":1}, with
// "damaged":true for a day that cannot be opened and "memory":true for one kept in memory only.
std::string keptDaysJson(const Frontend& front) {
    // Same formats as the tape pane, so "gt" is written like a tape amount.
    const Formats formats = screenFormats(front.screen());
    std::string json = "[";
    for (const KeptDay& day : front.keptDays()) {
        // A comma is added once the text has grown past the opening "[", that is, before every day
        // but the first.
        if (json.size() > 1)
            json += ",";
        json += "{\"day\":" + quoted(dayNameText(day.name));
        // A damaged day gets only its name and the flag; rows, gt and count are left out.
        if (day.damaged) {
            json += ",\"damaged\":true}";
            continue;
        }
        // gt is "" when nothing went into the day's grand total, so a zero sum is told apart from
        // an empty one.
        json += ",\"rows\":" + std::to_string(day.rows) + ",\"gt\":" +
                quoted(day.grandTotalCount > 0 ? formats.pointText(day.grandTotal) : "") +
                ",\"count\":" + std::to_string(day.grandTotalCount);
        if (day.inMemory)
            json += ",\"memory\":true";
        json += "}";
    }
    return json + "]";
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;  // UTF-8 passes through unchanged
                }
        }
    }
    return out + "\"";
}

// Writes each item through write into a JSON array. The comma test relies on out having grown past
// "[", which holds here because every writer passed in returns a non-empty text.
template <typename Range, typename Write>
std::string array(const Range& items, Write write) {
    std::string out = "[";
    for (const auto& item : items) {
        if (out.size() > 1)
            out += ",";
        out += write(item);
    }
    return out + "]";
}

// Any value other than Ok is written as "yesno".
const char* name(Buttons b) {
    return b == Buttons::Ok ? "ok" : "yesno";
}

// Icons other than Information and Critical are written as "none".
const char* name(Icon i) {
    switch (i) {
        case Icon::Information:
            return "information";
        case Icon::Critical:
            return "critical";
        default:
            return "none";
    }
}

// Answers other than Yes and No are written as "ok", the answer of a box with only an OK button.
const char* name(Answer a) {
    switch (a) {
        case Answer::Yes:
            return "yes";
        case Answer::No:
            return "no";
        default:
            return "ok";
    }
}

// The command of a settings item's value ("decimals 2", "rounding up"), or nothing for a value
// that is none of its choices.
std::optional<Command> decimalsCommand(std::string_view value) {
    // This helper and the three after it share one pattern: the setting's word lookup gives the
    // choice, and choiceCommand turns it into the command that the settings menu item would send.
    // An unknown word gives nothing, which item reports as ignored.
    const auto places = decimalPlacesByWord(value);
    return places ? std::optional<Command>(choiceCommand(*places)) : std::nullopt;
}

std::optional<Command> roundingCommand(std::string_view value) {
    const auto rounding = roundingByWord(value);
    return rounding ? std::optional<Command>(choiceCommand(*rounding)) : std::nullopt;
}

std::optional<Command> vatRateCommand(std::string_view value) {
    const auto rate = vatRateByWord(value);
    return rate ? std::optional<Command>(choiceCommand(*rate)) : std::nullopt;
}

std::optional<Command> logicCommand(std::string_view value) {
    const auto logic = logicByWord(value);
    return logic ? std::optional<Command>(choiceCommand(*logic)) : std::nullopt;
}

// The value after an item's word and one blank ("" for the word alone), or nothing for a line
// that is not that item.
std::optional<std::string_view> itemValue(std::string_view item, std::string_view word) {
    // Example for word "decimals": "decimals" gives "", "decimals 2" gives "2", and "decimalsX" or
    // "decimal" gives nothing, because the word must be followed by a blank or end the line.
    if (item == word)
        return std::string_view();
    if (item.size() > word.size() && item.starts_with(word) && item[word.size()] == ' ')
        return item.substr(word.size() + 1);
    return std::nullopt;
}

// boxesBefore and dialogsBefore are the window's counts taken just before the command ran. The
// line lists only the boxes recorded after them and the number of dialogs opened since, so each
// line shows what that one item caused. The clipboard key is present only when a pointer is
// passed, which happens only for copy.
std::string clickLine(const RecordingWindow& w, const Screen& screen, const char* control,
                      bool ignored, std::size_t boxesBefore, int dialogsBefore,
                      const std::string* clipboard = nullptr) {
    const auto box = [](const RecordedBox& b) {
        return "{\"text\":" + quoted(b.text) + ",\"title\":" + quoted(b.title) + ",\"buttons\":\"" +
               name(b.buttons) + "\",\"icon\":\"" + name(b.icon) + "\",\"answer\":\"" +
               name(b.answer) + "\"}";
    };
    // Copies the boxes from index boxesBefore to the end, that is, the ones recorded while the
    // command ran.
    const std::vector<RecordedBox> shown(w.boxes.begin() + static_cast<long>(boxesBefore),
                                         w.boxes.end());
    return std::string("{\"control\":") + quoted(control) +
           ",\"ignored\":" + (ignored ? "true" : "false") + ",\"display\":" + quoted(w.display) +
           ",\"panels\":" + array(w.panels, quoted) + ",\"caption\":" + quoted(w.caption) +
           ",\"check1\":" + std::to_string(w.checkValue(Control::Check1)) +
           ",\"check2\":" + std::to_string(w.checkValue(Control::Check2)) +
           ",\"memory\":" + quoted(w.shown.memory) +
           ",\"disabled\":" + array(w.disabledNames(), quoted) + ",\"boxes\":" + array(shown, box) +
           ",\"dialogs\":" + std::to_string(w.dialogs - dialogsBefore) +
           ",\"decimals\":" + quoted(wordOf(screen.places)) +
           ",\"rounding\":" + quoted(wordOf(screen.rounding)) +
           ",\"gt\":" + quoted(grandTotalText(screen)) +
           ",\"vat\":" + quoted(wordOf(screen.vatRate)) +
           ",\"logic\":" + quoted(wordOf(screen.logic)) +
           ",\"items\":" + std::to_string(screen.items) +
           (clipboard != nullptr ? ",\"clipboard\":" + quoted(*clipboard) : std::string()) + "}";
}

}  // namespace

// Builds the list of output keys from kLineKeys, joined by ", ". After the "boxes" key the box
// keys from kBoxKeys are added in parentheses. Example: keys "a" and "boxes" with box keys "x" and
// "y" give "a, boxes (each with x y)".
std::string replayUsage() {
    std::string keys;
    for (const char* key : kLineKeys) {
        keys += keys.empty() ? "" : ", ";
        keys += key;
        if (std::string_view(key) == "boxes") {
            keys += " (each with";
            for (const char* boxKey : kBoxKeys) keys += std::string(" ") + boxKey;
            keys += ")";
        }
    }
    // The script items and options described here are the ones that item and readReplayOptions
    // accept. The key list is spliced into the text after "with the keys:".
    return "Usage: rachomat-replay [--help | --version] [--session PATH] [--now \"YYYY-MM-DD "
           "HH:MM\"]\n"
           "                       [--largest-tape N] < SCRIPT\n"
           "\n"
           "Runs a session of the Rachomat calculator without a window, from a script read on\n"
           "standard input.\n"
           "\n"
           "The script has one item a line:\n"
           "  blank, or starting with #    skipped\n"
           "  separator C                  the locale's decimal separator from now on (default .)\n"
           "  answer yes | answer no       how the following Yes/No boxes are answered (default "
           "yes)\n"
           "  file PATH | file cancel      what the following file dialogs return (default "
           "cancel)\n"
           "  CONTROL                      a click on the control of that name (przycisk7, dodaj,\n"
           "                               Check1, ...)\n"
           "  backspace                    the Backspace key: takes back the last typed character\n"
           "  delete                       the Delete key: clears only the number being entered\n"
           "  copy                         Ctrl+C: copies the displayed number to the clipboard\n"
           "  paste TEXT                   Ctrl+V with TEXT on the clipboard (the rest of the "
           "line,\n"
           "                               blanks included; it may be empty)\n"
           "  memory-store, memory-add, memory-subtract, memory-recall, memory-clear\n"
           "                               MS (Ctrl+M), M+ (Ctrl+P), M- (Ctrl+Q), MR (Ctrl+R), "
           "MC (Ctrl+L)\n"
           "  recall N                     puts row N of the tape on screen (from 1) on the "
           "display\n"
           "  decimals F|0|1|2|3|4|A       the decimal places of results: F floating (default), "
           "0 to 4,\n"
           "                               or A (2 places, and a whole number typed is read in "
           "grosze\n"
           "                               where it is added or subtracted)\n"
           "  rounding 5/4|up|down         how results are rounded to those places: half away "
           "from zero\n"
           "                               (default), away from zero, or towards zero\n"
           "  grand-total, grand-total-clear\n"
           "                               GT (Ctrl+G): shows the grand total of the results of "
           "= and %;\n"
           "                               right after GT it clears it, as grand-total-clear does\n"
           "  add-vat, remove-vat          +VAT (Ctrl+B, net to gross), -VAT (Ctrl+N, gross to "
           "net)\n"
           "  vat-rate 23|8|5              the VAT rate of +VAT and -VAT in per cent (default 23)\n"
           "  logic calculator|adding      the logic of + - = and %: a calculator's (default), or "
           "an adding\n"
           "                               machine's (each amount added or subtracted by the + "
           "or - after\n"
           "                               it, = the column's total)\n"
           "  subtotal                     \"Podsuma\" (Ctrl+Enter): the running total, the "
           "calculation going on\n"
           "  new-session                  \"Nowa sesja\": empties the tape on screen, the memory "
           "and GT,\n"
           "                               the tape kept as a day of its own\n"
           "  clear-tape                   \"Wyczyść taśmę\": empties the tape on screen, kept as "
           "a day\n"
           "  undo                         \"Cofnij\" (Ctrl+Z): the last correct, delete-row or "
           "insert-row\n"
           "                               undone, or the last clear-tape, new-session or "
           "delete-day\n"
           "                               while nothing changed since\n"
           "  redo                         \"Ponów\" (Ctrl+Y): the last correct, delete-row or "
           "insert-row\n"
           "                               undone made again\n"
           "  days                         prints {\"control\":\"days\",\"days\":[...]}, the days "
           "kept,\n"
           "                               newest first, each as {\"day\":\"2026-12-14\",\"rows\":"
           "3,\"gt\":\"12.50\",\n"
           "                               \"count\":1} (\"memory\":true for one not on the disk; "
           "only\n"
           "                               {\"day\":...,\"damaged\":true} for one that cannot be "
           "read)\n"
           "  open-day DATE[#N]            the day kept of that date (2026-12-14, its second tape "
           "2026-12-14#2)\n"
           "                               shown read-only in place of the tape on screen\n"
           "  close-day                    \"Wróć do bieżącej taśmy\": the tape on screen again\n"
           "  delete-day DATE[#N]          \"Usuń\" in the list of days: asks (answer), then "
           "removes it\n"
           "  remember-session             \"Pamiętaj sesję\": stops keeping the session and "
           "deletes it,\n"
           "                               or keeps it again from now on\n"
           "  tape-rows                    prints {\"control\":\"tape-rows\",\"rows\":[...]}, "
           "the rows\n"
           "                               of the tape on screen, each as {\"n\":1,\"amount\":"
           "\"12.50\",\"sign\":\"+\",\n"
           "                               \"note\":\"\",\"time\":\"2026-12-13 14:05\"} (a "
           "total's with \"count\",\n"
           "                               a row kept as text by 1.9 or earlier with \"text\", "
           "a\n"
           "                               corrected one with \"was\", its amount before), and\n"
           "                               {\"date\":\"2026-12-14\"} where the day changes\n"
           "  note N TEXT                  writes TEXT (the rest of the line; none: no note) as "
           "the\n"
           "                               note of row N, as F2 in the pane does\n"
           "  correct N AMOUNT             \"Popraw\": the keyed amount of row N (from 1) "
           "corrected to\n"
           "                               AMOUNT (19.99, -5: read as paste reads a number); "
           "everything\n"
           "                               after it is computed again, and a correction that a "
           "later key\n"
           "                               would refuse shows that key's box and changes nothing\n"
           "  delete-row N                 \"Usuń pozycję\": the keyed amount of row N deleted "
           "with the key\n"
           "                               after it, as if they had never been pressed\n"
           "  insert-row N AMOUNT SIGN     \"Wstaw pozycję…\": AMOUNT (not negative) keyed, then "
           "+ or -\n"
           "                               (SIGN), before the keys of row N's amount\n"
           "  now YYYY-MM-DD HH:MM         the time the following rows are made at, as --now\n"
           "  print-pages                  prints {\"control\":\"print-pages\",\"pages\":[[...],"
           "...]}, the\n"
           "                               lines of each page that printing all the rows makes\n"
           "  export PATH                  writes every row of the tape on screen to the file "
           "PATH as\n"
           "                               CSV, as \"Zapisz taśmę jako…\" does (replaced whole, "
           "or a box\n"
           "                               says why not)\n"
           "\n"
           "After every click or key one line of JSON goes to standard output, with the keys:\n"
           "  " +
           keys +
           ".\n"
           "A key's line names it as its control (backspace, delete, copy, paste, memory-store, "
           "...);\nmemory is the plain form of the memory register, empty while it holds 0, and "
           "gt that of\nthe grand total, empty while nothing went into it since it was cleared. "
           "The line after\ncopy also has clipboard, the text copied. ignored is true for a click "
           "on a disabled\ncontrol and for a refused paste: a text that is not one number, or a "
           "number of more\nthan 15 significant digits; and for a decimals, rounding, vat-rate or "
           "logic item with any\nother value; and for a correct, delete-row or insert-row item "
           "on a row whose amount\nwas not keyed, or with an AMOUNT that is no amount.\n"
           "decimals, rounding, vat and logic are the settings then, in the words of those\n"
           "items; items is the count of amounts added or subtracted since the last total.\n"
           "\n"
           "Options:\n"
           "  --now \"YYYY-MM-DD HH:MM\"     the date and time rows are made at and printouts are "
           "dated\n"
           "                               with (default: now)\n"
           "  --session PATH   keeps the session in PATH as the calculator keeps its own: the "
           "rows of\n"
           "                   the tape on screen, the memory, the grand total and the tape "
           "switch\n"
           "                   with its file come back from it at the start, and each item's "
           "changes\n"
           "                   are in it before the item's line is written (a file that cannot "
           "be\n"
           "                   read is set aside as PATH.bad and the session starts empty)\n"
           "  --largest-tape N past N rows (default 100000) a start moves the kept session's "
           "older\n"
           "                   days to their own files; for trying that move on small tapes\n"
           "\n"
           "Exit status: 0, or 2 when a script line or an argument is not understood.\n";
}

// Each option takes the next argument as its value. An option given without a value, or any other
// argument, falls through to the unknown-argument message. A repeated option keeps the last value.
// A false return leaves the message on err, and main then exits with 2.
bool readReplayOptions(int argc, char* argv[], ReplayOptions& options, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An empty path is not taken as a session file; it falls to the unknown-argument branch,
        // which names "--session".
        if (arg == "--session" && i + 1 < argc && *argv[i + 1] != '\0') {
            options.session = argv[++i];
        } else if (arg == "--largest-tape" && i + 1 < argc) {
            const std::string_view rows = argv[++i];
            std::size_t n = 0;
            // from_chars on an unsigned type rejects a leading minus, and a value too large for
            // size_t gives result_out_of_range. The end check rejects trailing text, so "10x" and
            // "" both fail.
            const auto [end, error] = std::from_chars(rows.data(), rows.data() + rows.size(), n);
            if (rows.empty() || error != std::errc() || end != rows.data() + rows.size()) {
                err << "rachomat-replay: --largest-tape takes a number of rows, not: " << rows
                    << '\n';
                return false;
            }
            options.largestTape = n;
        } else if (arg == "--now" && i + 1 < argc) {
            // localTimeByText gives nothing for text that is not "YYYY-MM-DD HH:MM", and that is
            // reported here.
            options.now = localTimeByText(argv[++i]);
            if (!options.now) {
                err << "rachomat-replay: --now takes \"YYYY-MM-DD HH:MM\", not: " << argv[i]
                    << '\n';
                return false;
            }
        } else {
            err << "rachomat-replay: unknown argument: " << arg
                << "\nTry 'rachomat-replay --help'.\n";
            return false;
        }
    }
    return true;
}

// The fixed time and the largest-tape limit are set before start runs, so the start already uses
// them; the usage text says a start may move older days to their own files past that limit. With
// no session path, the session is started without a kept file.
ReplaySession::ReplaySession(const ReplayOptions& options) : front_(window_, ".") {
    window_.fixedTime = options.now;
    if (options.largestTape)
        front_.engine().setLargestTape(*options.largestTape);
    if (options.session.empty())
        front_.start();
    else
        front_.start(KeptSettings{}, options.session);
}

// Returns false, with the reason in why, only for a line it cannot understand. A command that the
// calculator refuses still returns true, and is reported as ignored in its JSON line and in
// ignored_. With out null the commands still run, but nothing is written.
bool ReplaySession::item(std::string_view item, std::ostream* out, std::string& why) {
    RecordingWindow& window = window_;
    Frontend& front = front_;
    // One line for each click or key; flushed at once, so a line on the output means the
    // command has finished.
    const auto run = [&](const char* name, auto command, bool withClipboard = false) {
        // Counts taken before the command, so that clickLine can list only what this command
        // shows.
        const std::size_t boxes = window.boxes.size();
        const int dialogs = window.dialogs;
        // Each command lambda returns false for a refused click or key, and that becomes the
        // line's "ignored".
        const bool ignored = !command();
        ignored_ = ignored;
        if (out != nullptr) {
            *out << clickLine(window, front.screen(), name, ignored, boxes, dialogs,
                              withClipboard ? &window.clipboard : nullptr)
                 << std::endl;
        }
    };
    // A line of its own (tape-rows, days, print-pages), made only where it is written.
    const auto print = [&](auto line) {
        // The line text is built only when there is an output to write it to.
        if (out != nullptr)
            *out << line() << std::endl;
    };

    // Reset first, so that items that run no command (comments, separator, answer, file, now and
    // the printing items) leave ignored_ false.
    ignored_ = false;
    if (item.empty() || item.front() == '#')
        return true;
    // The length test requires at least one character after "separator ", and the whole rest is
    // taken: "separator ," sets ",". A bare "separator " goes on to the later tests.
    if (item.starts_with("separator ") && item.size() > 10) {
        front.engine().setDecimalSeparator(std::string(item.substr(10)));
    } else if (item == "answer yes" || item == "answer no") {
        // Sets how the following Yes/No boxes are answered; it does not click anything by itself.
        window.yesNoAnswer = item == "answer yes" ? Answer::Yes : Answer::No;
    } else if (item == "file cancel") {
        // Tested before the general "file " case, so that "file cancel" clears the answer instead
        // of being taken as a path named "cancel".
        window.fileAnswer.reset();
    } else if (item.starts_with("file ") && item.size() > 5) {
        window.fileAnswer = std::string(item.substr(5));
    } else if (item == "backspace") {
        // Backspace and Delete always report as not ignored, whatever state the entry is in.
        run("backspace", [&] {
            front.backspace();
            return true;
        });
    } else if (item == "delete") {
        run("delete", [&] {
            front.clearEntry();
            return true;
        });
    } else if (item == "copy") {
        run(
            "copy",
            [&] {
                front.copy();
                return true;
            },
            true);
    } else if (item == "paste" || item.starts_with("paste ")) {
        // The clipboard is set before the paste runs, and front.paste reads it from the window.
        // Example: "paste" gives substr(5), that is "", and "paste 1 000" gives "1 000", blanks
        // included.
        window.clipboard = std::string(item.substr(item.size() > 5 ? 6 : 5));
        run("paste", [&] { return front.paste(); });
    } else if (const auto value = itemValue(item, "decimals")) {
        // A value that is none of the choices is ignored, as a click on a disabled control.
        const auto command = decimalsCommand(*value);
        // When the value is no choice, command is empty and the short-circuit reports the item as
        // ignored without running anything.
        run("decimals", [&] { return command && front.run(*command); });
    } else if (const auto value = itemValue(item, "rounding")) {
        const auto command = roundingCommand(*value);
        run("rounding", [&] { return command && front.run(*command); });
    } else if (const auto value = itemValue(item, "vat-rate")) {
        const auto command = vatRateCommand(*value);
        run("vat-rate", [&] { return command && front.run(*command); });
    } else if (const auto value = itemValue(item, "logic")) {
        const auto command = logicCommand(*value);
        run("logic", [&] { return command && front.run(*command); });
    } else if (const auto action = actionByWord(item)) {
        // The items of the table's keys (the memory's, GT and VAT, undo and redo): what their
        // keys do.
        run(actions()[*action].word, [&] { return front.perform(*action); });
    } else if (item.starts_with("recall ")) {
        // The limit is the number of rows the window shows, so a number past the visible tape
        // gives nothing and is ignored.
        const auto row = rowNumber(item.substr(7), window.shown.tapeRows);
        // A row that is not there is ignored, as a click on a disabled control.
        run("recall", [&] { return row && front.recallTapeRow(*row - 1); });
    } else if (item.starts_with("correct ")) {
        // "correct N AMOUNT": the rest of the line after N and one blank is the amount.
        const auto [number, amount] = firstWord(item.substr(8));
        // Both the row and the amount are read before run, and the lambda reports the item as
        // ignored when either one is missing. Example: "correct 2 19.99" is run only if row 2's
        // amount was keyed.
        const auto row = keyedRow(front, number, window.shown.tapeRows);
        const auto x = typedAmount(amount);
        run("correct", [&] {
            return row && x && front.run(Command::CorrectRow, RowAmount{*row, *x});
        });
    } else if (const auto value = itemValue(item, "delete-row")) {
        // Like correct, only a row whose amount was keyed can be deleted; any other number is
        // ignored.
        const auto row = keyedRow(front, *value, window.shown.tapeRows);
        run("delete-row", [&] { return row && front.run(Command::DeleteRow, *row); });
    } else if (item.starts_with("insert-row ")) {
        // "insert-row N AMOUNT SIGN": the sign is the last word, the amount what stands between.
        const std::string_view rest = item.substr(11);
        // The last blank splits off the sign. Example: "3 12.50 +" gives sign "+", then firstWord
        // on "3 12.50" gives number "3" and amount "12.50".
        const std::size_t blank = rest.rfind(' ');
        const std::string_view sign = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
        // A missing or wrong sign is treated as a script error that stops the run, unlike a bad
        // row or amount, which only makes the item ignored.
        if (sign != "+" && sign != "-") {
            why = "insert-row takes N AMOUNT + or -, not: " + std::string(rest);
            return false;
        }
        const auto [number, amount] = firstWord(rest.substr(0, blank));
        const auto row = keyedRow(front, number, window.shown.tapeRows);
        const auto x = typedAmount(amount);
        // The amount is keyed without a sign: its sign key says whether it is added or taken.
        run("insert-row", [&] {
            // A negative amount is ignored, because the sign key alone decides whether the amount
            // is added or subtracted.
            return row && x && !x->isNegative() &&
                   front.run(Command::InsertRow,
                             RowAmount{*row, *x, sign == "+" ? kAddition : kSubtraction});
        });
    } else if (item == "print-pages") {
        print([&] {
            // Pages are dated with the window's current time. Each page becomes an array of quoted
            // lines, and no click line is written for this item.
            const auto pages = front.printPages({}, window.now());
            return "{\"control\":\"print-pages\",\"pages\":" +
                   array(pages, [](const PrintPage& page) { return array(page, quoted); }) + "}";
        });
    } else if (item.starts_with("export ") && item.size() > 7) {
        // Takes the whole rest of the line as the path, blanks included. The item always reports
        // as not ignored; a failed save shows only through the boxes listed in its line.
        const std::string path(item.substr(7));
        run("export", [&] {
            front.saveTape(path, TapeFileFormat::Csv);
            return true;
        });
    } else if (item == "days") {
        // Prints the kept days without clicking anything; keptDaysJson gives the format.
        print([&] { return "{\"control\":\"days\",\"days\":" + keptDaysJson(front) + "}"; });
    } else if (const auto value = itemValue(item, "open-day")) {
        // A day that is not kept, or not a day, is refused as the list refuses it.
        const auto day = dayNameByText(*value);
        // An unparsable date gives no day and is ignored; a parsed day that is not kept is refused
        // by openKeptDay.
        run("open-day", [&] { return day && front.openKeptDay(*day); });
    } else if (const auto value = itemValue(item, "delete-day")) {
        const auto day = dayNameByText(*value);
        // The removal can ask a Yes/No box, which is answered from the last "answer" item, and
        // that box appears in this item's line.
        run("delete-day", [&] { return day && front.removeKeptDay(*day); });
    } else if (item == "tape-rows") {
        // Prints the tape pane's rows without clicking anything; tapeRowsJson gives the format.
        print([&] { return "{\"control\":\"tape-rows\",\"rows\":" + tapeRowsJson(front) + "}"; });
    } else if (item.starts_with("note ")) {
        // "note N TEXT": the rest of the line after N and one blank is the note.
        const auto [number, note] = firstWord(item.substr(5));
        // Uses rowNumber rather than keyedRow, so any row on screen can carry a note, totals
        // included. "note 2" alone gives an empty text, which leaves row 2 with no note.
        const auto row = rowNumber(number, window.shown.tapeRows);
        const std::string text(note);
        run("note", [&] { return row && front.noteTapeRow(*row - 1, text); });
    } else if (const auto value = itemValue(item, "now")) {
        // A bad time stops the run with an error, unlike the ignored values above. A good one sets
        // the time at which the following rows are made.
        const auto time = localTimeByText(*value);
        if (!time) {
            why = "now takes YYYY-MM-DD HH:MM, not: " + std::string(*value);
            return false;
        }
        window.fixedTime = time;
    } else if (const auto control = controlByName(item)) {
        // Tested last, so every item word checked above is matched first, and only the remaining
        // lines are looked up as control names.
        run(controlName(*control), [&] { return front.click(*control); });
    } else {
        // why gets the whole line, and runReplay prefixes it with the line's number.
        why = "not understood: " + std::string(item);
        return false;
    }
    return true;
}

int runReplay(std::istream& script, std::ostream& out, std::ostream& err,
              const ReplayOptions& options) {
    ReplaySession session(options);
    std::string line;
    // number counts every line, blank and comment lines included, so an error names the same line
    // that an editor would show.
    for (int number = 1; std::getline(script, line); ++number) {
        // Removes the CR of a CRLF script. On Windows, main puts standard input in binary mode, so
        // the CR is still present at this point.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string why;
        // The run stops at the first line that is not understood, and the lines after it are never
        // run.
        if (!session.item(line, &out, why)) {
            err << "rachomat-replay: line " << number << ": " << why << '\n';
            return 2;
        }
    }
    // Each JSON line is already flushed by std::endl; this flush also covers a script that writes
    // nothing.
    out.flush();
    return 0;
}

}  // namespace rachomat
