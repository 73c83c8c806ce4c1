/*
 * Writes and reads the session text format: a header line naming the format and its version,
 * followed by batches of record lines, each batch closed by an "end" line that carries a hash of
 * its bytes. SessionBatch appends one line per change, escaping free text with oneLine, and text()
 * seals the batch; sessionText writes a whole state as a single batch. readSession applies rows
 * and scalars as it reads, but holds notes, keys, handed-over days and taken-back days in Pending
 * until the batch's end line checks out. A tail with no end line is rolled back to what the last
 * whole batch left.
 */
#include "session/session_text.h"

#include <charconv>
#include <iterator>

namespace rachomat {
namespace {

// Header prefix; the version digits follow it on the same line.
constexpr std::string_view kFormatName = "rachomat-session ";
// Start of the line that closes a batch; the hash in hex follows it.
constexpr std::string_view kEnd = "end ";

// The 64-bit FNV-1a hash: a cut or changed byte of a batch shows, and no table is needed.
std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // Each byte is taken as unsigned, so the hash comes out the same whether char is signed or
        // not.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string hexOf(std::uint64_t h) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit backwards, four bits at a time, so the text is always 16 lowercase
    // hex digits with leading zeros; e.g. 0x1f gives "000000000000001f".
    for (int i = 15; i >= 0; --i, h >>= 4) text[static_cast<std::size_t>(i)] = kDigits[h & 0xF];
    return text;
}

// A text on one line: "%", LF and CR written as "%25", "%0A" and "%0D".
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Escaping '%' itself keeps the mapping reversible: a literal "%0A" in the text is written
    // "%250A" and reads back unchanged.
    for (const char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

// Undoes oneLine. Any other escape, or a '%' with fewer than two characters after it, gives
// nothing, so the record holding it is refused.
std::optional<std::string> fromOneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const std::string_view code = text.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "0A")
            out += '\n';
        else if (code == "0D")
            out += '\r';
        else
            return std::nullopt;
        // Skips the two code characters; the loop's ++i then passes the '%' as well.
        i += 2;
    }
    return out;
}

// Empty text is refused, so an empty field never reads as zero.
bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A field of digits only, read whole into T: nothing for anything else or a number too large.
template <typename T>
std::optional<T> wholeNumber(std::string_view text) {
    T n{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // allDigits turns away the leading '-' or '+' and the blanks that from_chars might take or
    // stop at, and the end check makes sure no characters remain. An overflowing number gives an
    // error from from_chars.
    if (!allDigits(text) || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// The first field of `rest` (up to a blank) taken off it.
std::string_view field(std::string_view& rest) {
    // Fields are separated by single blanks: two blanks in a row give an empty field, which every
    // numeric reader refuses.
    const std::size_t blank = rest.find(' ');
    const std::string_view f = rest.substr(0, blank);
    // With no blank left, the whole rest is the field and `rest` becomes empty.
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return f;
}

// What a batch does at its end: its notes written, and its days handed over (each with the
// memory and grand total it names), in order.
struct PendingDay {
    DayName name;
    // The half-open range [from, to) of state rows that the day takes, as handOverRows uses it.
    std::size_t from = 0;
    std::size_t to = 0;
    KeptTape totals;  // its memory and grand total; the rows come at the batch's end
};
struct Pending {
    // Zero-based row and text; an empty text removes that row's note at the batch's end.
    std::vector<std::pair<std::size_t, std::string>> notes;
    std::vector<PendingDay> days;
    // Days the batch records as taken back, added to state.takenBack at its end.
    std::vector<DayName> takenBack;
    std::optional<KeptKeys> keysStart;  // the keys begun anew, with those after in the batch
    std::vector<KeyedRecord> keys;      // after those before, where they did not begin anew
};

// Only "0" or "1" is accepted; `to` is left untouched otherwise.
bool flag(std::string_view text, bool& to) {
    if (text != "0" && text != "1")
        return false;
    to = text == "1";
    return true;
}

// "-" means no value and leaves `ok` as it is; any other text must read as exact, or `ok` turns
// false for good.
std::optional<Decimal> exactOrNone(std::string_view text, bool& ok) {
    if (text == "-")
        return std::nullopt;
    auto x = readExact(text);
    ok = ok && x.has_value();
    return x;
}

// Takes four fields off `line` in the order logic, places, rounding, VAT rate, the same order
// settingsText writes.
std::optional<StartSettings> settingsOf(std::string_view& line) {
    const auto logic = logicByWord(field(line));
    const auto places = decimalPlacesByWord(field(line));
    const auto rounding = roundingByWord(field(line));
    const auto vat = vatRateByWord(field(line));
    if (!logic || !places || !rounding || !vat)
        return std::nullopt;
    return StartSettings{*places, *rounding, *vat, *logic};
}

std::string settingsText(const StartSettings& s) {
    return std::string(wordOf(s.logic)) + " " + wordOf(s.places) + " " + wordOf(s.rounding) + " " +
           wordOf(s.vatRate);
}

// Records go into the keys begun in this batch when there are any; otherwise they go into the list
// to be appended to the keys already in the state.
std::vector<KeyedRecord>& keysOf(Pending& pending) {
    return pending.keysStart ? pending.keysStart->records : pending.keys;
}

// The records of the keys: false for a line that is none of them.
bool readKeys(std::string_view word, std::string_view line, Pending& pending, bool& known) {
    known = true;
    if (word == "keys-start") {
        KeptKeys keys;
        KeysStart& k = keys.start;
        const auto fixed = wholeNumber<std::size_t>(field(line));
        const auto settings = settingsOf(line);
        const auto memory = readExact(field(line));
        const auto total = readExact(field(line));
        const auto count = wholeNumber<std::uint32_t>(field(line));
        const std::string_view flags = field(line);
        // Fields are read in the order keysStart writes them; the four flag characters are
        // startsNew, newNumber, typedWhole and statisticsOn.
        bool ok = fixed && settings && memory && total && count && flags.size() == 4;
        if (!ok)
            return false;
        // A flag other than 0 or 1 only turns `ok` false; the check below then refuses the record.
        for (const char c : flags) ok = ok && (c == '0' || c == '1');
        k.startsNew = flags[0] == '1';
        k.newNumber = flags[1] == '1';
        k.typedWhole = flags[2] == '1';
        k.statisticsOn = flags[3] == '1';
        k.entryExact = exactOrNone(field(line), ok);
        const auto chainTotal = readExact(field(line));
        const auto chainFirst = readExact(field(line));
        const auto pendingOp = wholeNumber<int>(field(line));
        const auto chainItems = wholeNumber<std::uint32_t>(field(line));
        const auto columnTotal = readExact(field(line));
        const auto columnItems = wholeNumber<std::uint32_t>(field(line));
        k.columnLast = exactOrNone(field(line), ok);
        auto text = fromOneLine(line);
        // A pendingOp above 4 is refused. The entry text is the rest of the line, so it may hold
        // blanks.
        if (!ok || !chainTotal || !chainFirst || !pendingOp || *pendingOp > 4 || !chainItems ||
            !columnTotal || !columnItems || !text)
            return false;
        k.fixedRows = *fixed;
        k.settings = *settings;
        k.memory = *memory;
        k.grandTotal = *total;
        k.grandTotalCount = *count;
        k.chainTotal = *chainTotal;
        k.chainFirst = *chainFirst;
        k.pending = *pendingOp;
        k.chainItems = *chainItems;
        k.columnTotal = *columnTotal;
        k.columnItems = *columnItems;
        k.entryText = std::move(*text);
        // A new keys-start replaces any begun earlier in the batch and drops the records gathered
        // for the earlier keys.
        pending.keysStart = std::move(keys);
        pending.keys.clear();
        return true;
    }
    if (word == "keys-start-list" || word == "keys-start-text") {
        // These lines extend a keys-start of the same batch and are refused without one.
        if (!pending.keysStart)
            return false;
        KeysStart& k = pending.keysStart->start;
        if (word == "keys-start-text") {
            const auto n = wholeNumber<std::size_t>(field(line));
            auto text = fromOneLine(line);
            // The index must fall inside k.texts, whose size KeysStart fixes.
            if (!n || *n >= k.texts.size() || !text)
                return false;
            k.texts[*n] = std::move(*text);
            return true;
        }
        // Each field left is one exact value, appended in order.
        while (!line.empty()) {
            const auto value = readExact(field(line));
            if (!value)
                return false;
            k.values.push_back(*value);
        }
        return true;
    }
    if (word == "keys" || word == "keys-new") {
        // The keys text must not be empty and may hold only digits, '.', '~' and '<'.
        if (line.empty() || line.find_first_not_of("0123456789.~<") != std::string_view::npos)
            return false;
        KeyedRecord r;
        r.kind = KeyedRecord::Kind::Keys;
        r.newNumber = word == "keys-new";
        r.text = std::string(line);
        keysOf(pending).push_back(std::move(r));
        return true;
    }
    if (word == "key") {
        KeyedRecord r;
        const auto time = wholeNumber<std::int64_t>(field(line));
        const auto command = keyedCommandByWord(field(line));
        // The refused flag is read straight into r.refused.
        bool ok = time && command && flag(field(line), r.refused);
        if (!ok)
            return false;
        r.time = *time;
        r.command = *command;
        r.was = exactOrNone(field(line), ok);
        // Only Paste and RecallTapeRow carry more fields; any other command must end after the
        // `was` field.
        if (*command == Command::Paste) {
            auto text = fromOneLine(line);
            if (!text)
                return false;
            r.text = std::move(*text);
        } else if (*command == Command::RecallTapeRow) {
            // A recalled record of "-" means none; the row number, which is the rest of the line,
            // is always required.
            const std::string_view record = field(line);
            const auto row = wholeNumber<std::size_t>(line);
            if (record != "-")
                r.recalledRecord = wholeNumber<std::size_t>(record);
            ok = ok && row && (record == "-" || r.recalledRecord);
            if (row)
                r.recalledRow = *row;
        } else {
            ok = ok && line.empty();
        }
        if (!ok)
            return false;
        keysOf(pending).push_back(std::move(r));
        return true;
    }
    if (word == "restart") {
        KeyedRecord r;
        r.kind = KeyedRecord::Kind::Restart;
        const auto time = wholeNumber<std::int64_t>(field(line));
        const auto settings = settingsOf(line);
        if (!time || !settings)
            return false;
        r.time = *time;
        r.settings = *settings;
        keysOf(pending).push_back(std::move(r));
        return true;
    }
    known = false;
    return false;
}

// One record applied to the state: false when it is not a record of the format.
bool readRecord(std::string_view line, SessionState& state, Pending& pending) {
    // The first word picks the record. The keys are tried first, and their answer stands whenever
    // the word is one of theirs.
    const std::string_view word = field(line);
    bool known = false;
    if (const bool read = readKeys(word, line, pending, known); known)
        return read;
    if (word == "day") {
        const auto name = dayNameByText(field(line));
        const auto from = wholeNumber<std::size_t>(field(line));
        const auto to = wholeNumber<std::size_t>(field(line));
        const auto memory = readExact(field(line));
        const auto total = readExact(field(line));
        // The count is the rest of the line, so nothing may follow it.
        const auto count = wholeNumber<std::uint32_t>(line);
        if (!name || !from || !to || !memory || !total || !count)
            return false;
        // Only queued here: the rows move out at the batch's end, once the hash checks out.
        PendingDay day{*name, *from, *to, {}};
        day.totals.memory = *memory;
        day.totals.grandTotal = *total;
        day.totals.grandTotalCount = *count;
        pending.days.push_back(std::move(day));
        return true;
    }
    if (word == "taken-back") {
        const auto name = dayNameByText(line);
        if (!name)
            return false;
        pending.takenBack.push_back(*name);
        return true;
    }
    if (word == "row") {
        const std::string_view number = field(line);
        PaperRow row;
        // A "-" amount leaves the row without one; the escaped text follows.
        if (number != "-") {
            row.amount = readExact(number);
            if (!row.amount)
                return false;
        }
        auto text = fromOneLine(line);
        if (!text)
            return false;
        row.text = std::move(*text);
        // Rows and scalars apply at once; readSession's rollback undoes them if the batch never
        // ends.
        state.rows.push_back(std::move(row));
        return true;
    }
    if (word == "item") {
        const std::string_view time = field(line);
        const std::string_view number = field(line);
        const std::string_view count = field(line);
        PaperRow row;
        if (time != "-") {
            // The time is a packed integer that localTimeByPacked must accept.
            const auto packed = wholeNumber<std::int64_t>(time);
            if (!packed)
                return false;
            row.time = localTimeByPacked(*packed);
            if (!row.time)
                return false;
        }
        if (number != "-") {
            row.amount = readExact(number);
            if (!row.amount)
                return false;
        }
        const auto items = wholeNumber<std::uint32_t>(count);
        auto sign = fromOneLine(line);
        // An item must have a sign; SessionBatch::row writes a row without one as a "row" record
        // instead.
        if (!items || !sign || sign->empty())
            return false;
        row.count = *items;
        row.sign = std::move(*sign);
        state.rows.push_back(std::move(row));
        return true;
    }
    if (word == "note") {
        const auto row = wholeNumber<std::size_t>(field(line));
        auto text = fromOneLine(line);
        // Notes are numbered from 1 in the file, so 0 is refused and the rest are stored
        // zero-based.
        if (!row || *row == 0 || !text)
            return false;
        pending.notes.emplace_back(*row - 1, std::move(*text));
        return true;
    }
    if (word == "memory") {
        const auto value = readExact(line);
        if (!value)
            return false;
        state.memory = *value;
        return true;
    }
    if (word == "grand-total") {
        const auto total = readExact(field(line));
        const auto count = wholeNumber<std::uint32_t>(line);
        if (!total || !count)
            return false;
        state.grandTotal = *total;
        state.grandTotalCount = *count;
        return true;
    }
    if (word == "column") {
        const auto logic = logicByWord(field(line));
        const auto total = readExact(field(line));
        const auto count = wholeNumber<std::uint32_t>(field(line));
        if (!logic || !total || !count)
            return false;
        Column column{*logic, *total, *count, std::nullopt};
        // "-" leaves column.last empty.
        if (line != "-") {
            column.last = readExact(line);
            if (!column.last)
                return false;
        }
        state.column = column;
        return true;
    }
    if (word == "tape") {
        const std::string_view onOff = field(line);
        if (onOff != "on" && onOff != "off")
            return false;
        // The tape file name is the rest of the line, so it may be empty or hold blanks.
        auto file = fromOneLine(line);
        if (!file)
            return false;
        state.tapeOn = onOff == "on";
        state.tapeFile = std::move(*file);
        return true;
    }
    return false;
}

}  // namespace

// Moves rows [from, to) into a new handed day and renumbers the notes: those before stay, those
// inside go with the day counted from `from`, and those after shift down by to - from. E.g. with
// from 2 and to 5, a note at row 7 becomes row 4, and one at row 3 becomes the day's row 1. An
// out-of-range span changes nothing and gives false.
bool handOverRows(SessionState& state, const DayName& name, std::size_t from, std::size_t to,
                  KeptTape&& totals) {
    if (from > to || to > state.rows.size())
        return false;
    HandedDay handed{name, std::move(totals)};
    const auto first = state.rows.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = state.rows.begin() + static_cast<std::ptrdiff_t>(to);
    // Move iterators leave the state's rows hollow until erase removes them.
    handed.tape.rows.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    state.rows.erase(first, last);
    // A new map is built because the keys change; state.notes is replaced whole at the end.
    std::map<std::size_t, std::string> notes;
    for (auto& [row, text] : state.notes) {
        if (row < from)
            notes.emplace(row, std::move(text));
        else if (row < to)
            handed.tape.notes.emplace(row - from, std::move(text));
        else
            notes.emplace(row - (to - from), std::move(text));
    }
    state.notes = std::move(notes);
    state.handedOver.push_back(std::move(handed));
    return true;
}

std::string exactText(const Decimal& x) {
    const Decimal::Digits d = x.digits();
    // Writes the sign, the coefficient's digits and the exponent; e.g. coefficient 125 with
    // exponent -2, negative, gives "-125E-2". readExact reads this form back.
    return (d.negative ? "-" : "") + d.coefficient + "E" + std::to_string(d.exponent);
}

// Accepts only the exactText shape: an 'E' always present, an optional '-' on each side, and digit
// runs on both sides; no '+', '.' or blanks.
std::optional<Decimal> readExact(std::string_view text) {
    const std::size_t e = text.find('E');
    if (e == std::string_view::npos)
        return std::nullopt;
    std::string_view coefficient = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    if (!coefficient.empty() && coefficient[0] == '-')
        coefficient.remove_prefix(1);
    if (!exponent.empty() && exponent[0] == '-')
        exponent.remove_prefix(1);
    // At most the format's 34 digits and its exponents (a few thousand), so nothing is rounded.
    if (!allDigits(coefficient) || coefficient.size() > 34 || !allDigits(exponent) ||
        exponent.size() > 4)
        return std::nullopt;
    // Decimal::parse gets the whole text, signs included, once its shape is known.
    const Decimal x = Decimal::parse(text);
    if (!x.isFinite())
        return std::nullopt;
    return x;
}

// A row kept as text stays so; every other row is an item.
void SessionBatch::row(const PaperRow& row) {
    // An empty sign marks a text row; its time and count are not written.
    if (row.sign.empty()) {
        lines_ += "row ";
        lines_ += row.amount ? exactText(*row.amount) : "-";
        lines_ += ' ';
        lines_ += oneLine(row.text);
        lines_ += '\n';
        return;
    }
    lines_ += "item ";
    // A missing time is written as "-", which the item reader takes as none.
    lines_ += row.time ? std::to_string(row.time->packed()) : "-";
    lines_ += ' ';
    lines_ += row.amount ? exactText(*row.amount) : "-";
    lines_ += ' ';
    lines_ += std::to_string(row.count);
    lines_ += ' ';
    lines_ += oneLine(row.sign);
    lines_ += '\n';
}

void SessionBatch::handOver(const DayName& name, std::size_t from, std::size_t to,
                            const Decimal& memory, const Decimal& grandTotal, std::uint32_t count) {
    // from and to are written as given; readSession hands these rows over at the batch's end.
    lines_ += "day " + dayNameText(name) + " " + std::to_string(from) + " " + std::to_string(to) +
              " " + exactText(memory) + " " + exactText(grandTotal) + " " + std::to_string(count) +
              "\n";
}

void SessionBatch::takenBack(const DayName& name) {
    lines_ += "taken-back " + dayNameText(name) + "\n";
}

void SessionBatch::note(std::size_t row, const std::string& text) {
    // Rows are written 1-based; the note reader refuses 0 and subtracts one.
    lines_ += "note " + std::to_string(row + 1) + " " + oneLine(text) + "\n";
}

void SessionBatch::memory(const Decimal& value) {
    lines_ += "memory " + exactText(value) + "\n";
}

void SessionBatch::grandTotal(const Decimal& total, std::uint32_t count) {
    lines_ += "grand-total " + exactText(total) + " " + std::to_string(count) + "\n";
}

void SessionBatch::tape(bool on, const std::string& file) {
    lines_ += std::string("tape ") + (on ? "on" : "off") + " " + oneLine(file) + "\n";
}

void SessionBatch::column(const Column& column) {
    lines_ += std::string("column ") + wordOf(column.logic) + " " + exactText(column.total) + " " +
              std::to_string(column.items) + " " +
              (column.last ? exactText(*column.last) : std::string("-")) + "\n";
}

void SessionBatch::keysStart(const KeysStart& k) {
    // Empty optional values are written as "-", the form exactOrNone reads as none.
    const auto exactOr = [](const std::optional<Decimal>& x) {
        return x ? exactText(*x) : std::string("-");
    };
    std::string flags;
    // The flag order must match readKeys: startsNew, newNumber, typedWhole, statisticsOn.
    for (const bool f : {k.startsNew, k.newNumber, k.typedWhole, k.statisticsOn})
        flags += f ? '1' : '0';
    lines_ += "keys-start " + std::to_string(k.fixedRows) + " " + settingsText(k.settings) + " " +
              exactText(k.memory) + " " + exactText(k.grandTotal) + " " +
              std::to_string(k.grandTotalCount) + " " + flags + " " + exactOr(k.entryExact) + " " +
              exactText(k.chainTotal) + " " + exactText(k.chainFirst) + " " +
              std::to_string(k.pending) + " " + std::to_string(k.chainItems) + " " +
              exactText(k.columnTotal) + " " + std::to_string(k.columnItems) + " " +
              exactOr(k.columnLast) + " " + oneLine(k.entryText) + "\n";
    // An empty list is left out, and only non-empty texts are written, each with its index, so
    // reading leaves the others at their defaults.
    if (!k.values.empty()) {
        lines_ += "keys-start-list";
        for (const Decimal& v : k.values) lines_ += " " + exactText(v);
        lines_ += "\n";
    }
    for (std::size_t i = 0; i < k.texts.size(); ++i) {
        if (!k.texts[i].empty())
            lines_ += "keys-start-text " + std::to_string(i) + " " + oneLine(k.texts[i]) + "\n";
    }
}

void SessionBatch::key(const KeyedRecord& r) {
    switch (r.kind) {
        case KeyedRecord::Kind::Keys:
            // The keys text is written raw, not escaped; the reader allows only digits, '.', '~'
            // and '<' in it.
            lines_ += (r.newNumber ? "keys-new " : "keys ") + r.text + "\n";
            return;
        case KeyedRecord::Kind::Restart:
            lines_ += "restart " + std::to_string(r.time) + " " + settingsText(r.settings) + "\n";
            return;
        case KeyedRecord::Kind::Command:
            break;
    }
    const char* word = keyedWord(r.command);
    // A command that has no word is not written at all.
    if (word == nullptr)
        return;
    lines_ += "key " + std::to_string(r.time) + " " + word + (r.refused ? " 1 " : " 0 ") +
              (r.was ? exactText(*r.was) : std::string("-"));
    if (r.command == Command::Paste)
        lines_ += " " + oneLine(r.text);
    if (r.command == Command::RecallTapeRow)
        lines_ += " " + (r.recalledRecord ? std::to_string(*r.recalledRecord) : std::string("-")) +
                  " " + std::to_string(r.recalledRow);
    lines_ += "\n";
}

std::string SessionBatch::text() const {
    // The hash covers every line of the batch before its end line, the same bytes readSession
    // hashes again.
    return lines_ + std::string(kEnd) + hexOf(hashOf(lines_)) + "\n";
}

std::string sessionHeader() {
    return std::string(kFormatName) + std::to_string(kSessionVersion) + "\n";
}

std::string sessionText(const SessionState& state) {
    return sessionText(state, {});
}

// The whole state becomes a single batch, so a file written anew holds one batch. A column equal
// to a default Column is left out, and the taken-back days come last.
std::string sessionText(const SessionState& state, const std::vector<DayName>& takenBack) {
    SessionBatch batch;
    batch.memory(state.memory);
    batch.grandTotal(state.grandTotal, state.grandTotalCount);
    batch.tape(state.tapeOn, state.tapeFile);
    if (state.column && !(*state.column == Column{}))
        batch.column(*state.column);
    for (const PaperRow& row : state.rows) batch.row(row);
    for (const auto& [row, text] : state.notes) batch.note(row, text);
    if (state.keys) {
        batch.keysStart(state.keys->start);
        for (const KeyedRecord& r : state.keys->records) batch.key(r);
    }
    for (const DayName& name : takenBack) batch.takenBack(name);
    return sessionHeader() + batch.text();
}

SessionReading readSession(std::string_view bytes) {
    SessionReading reading;
    // Every failure drops what was read so far, so a caller never sees part of a refused file.
    const auto fail = [&reading](SessionProblem problem) {
        reading.state = {};
        reading.problem = problem;
        reading.wholeBytes = 0;
        reading.batches = 0;
        return reading;
    };
    if (bytes.size() > kLargestSession)
        return fail(SessionProblem::TooLarge);
    const std::size_t headerEnd = bytes.find('\n');
    // The header must start with the format name and end in a newline.
    if (bytes.substr(0, kFormatName.size()) != kFormatName || headerEnd == std::string_view::npos)
        return fail(SessionProblem::NotASession);
    const std::string_view version =
        bytes.substr(kFormatName.size(), headerEnd - kFormatName.size());
    // A version of up to nine digits is still a session; more digits, or any non-digit, is not a
    // session at all.
    if (!allDigits(version) || version.size() > 9)
        return fail(SessionProblem::NotASession);
    // Only a single digit from 1 to kSessionVersion passes; e.g. with kSessionVersion 2, "3" and
    // "12" both give NewerVersion.
    if (version.size() > 1 || version[0] < '1' || version[0] > '0' + kSessionVersion)
        return fail(SessionProblem::NewerVersion);
    // The version is a single digit here, so this is its value.
    reading.version = version[0] - '0';

    std::size_t at = headerEnd + 1;
    // Until a batch ends, only the header counts as whole.
    reading.wholeBytes = at;
    std::size_t batchStart = at;
    // The records of a batch apply as they are read; a batch that never ends (the tail of a
    // write cut short) is taken back to what the last whole batch left.
    SessionState& state = reading.state;
    SessionState whole;  // the scalars of the last whole batch, never its rows
    std::size_t wholeRows = 0;
    // A batch's notes and days, which apply at its end (none of a batch that never ends).
    Pending pending;
    // Rolls the rows and scalars back to the last end line. Notes, keys and days of an unfinished
    // batch never reached the state, so they need no rollback.
    const auto takeBack = [&] {
        state.rows.resize(wholeRows);
        state.memory = whole.memory;
        state.grandTotal = whole.grandTotal;
        state.grandTotalCount = whole.grandTotalCount;
        state.tapeOn = whole.tapeOn;
        state.tapeFile = whole.tapeFile;
    };
    while (at < bytes.size()) {
        const std::size_t lineEnd = bytes.find('\n', at);
        // A line without its newline counts as cut short, and reading stops there.
        if (lineEnd == std::string_view::npos)
            break;  // a line cut short
        const std::string_view line = bytes.substr(at, lineEnd - at);
        if (line.substr(0, kEnd.size()) == kEnd) {
            // The hash is over the bytes from the batch's first line up to, but not including, the
            // end line; a mismatch on any end line refuses the whole file.
            if (line.substr(kEnd.size()) !=
                hexOf(hashOf(bytes.substr(batchStart, at - batchStart))))
                return fail(SessionProblem::Damaged);
            whole.memory = state.memory;
            whole.grandTotal = state.grandTotal;
            whole.grandTotalCount = state.grandTotalCount;
            whole.tapeOn = state.tapeOn;
            whole.tapeFile = state.tapeFile;
            // Pending parts apply in the order written: notes, then keys and their records, then
            // the days handed over.
            for (auto& [row, text] : pending.notes) {
                if (text.empty())
                    state.notes.erase(row);
                else
                    state.notes[row] = std::move(text);
            }
            if (pending.keysStart)
                state.keys = std::move(pending.keysStart);
            // Key records with no keys begun in this batch or an earlier one are dropped.
            if (state.keys) {
                auto& records = state.keys->records;
                records.insert(records.end(), std::make_move_iterator(pending.keys.begin()),
                               std::make_move_iterator(pending.keys.end()));
            }
            for (PendingDay& day : pending.days) {
                // A day naming rows the state does not have means the file is damaged.
                if (!handOverRows(state, day.name, day.from, day.to, std::move(day.totals)))
                    return fail(SessionProblem::Damaged);
                state.keys.reset();  // the rows they made are gone
            }
            for (const DayName& name : pending.takenBack) state.takenBack.push_back(name);
            // Cleared for the next batch.
            pending = {};
            wholeRows = state.rows.size();
            reading.wholeBytes = lineEnd + 1;
            ++reading.batches;
            // The next batch's hash starts after this end line.
            batchStart = lineEnd + 1;
        } else if (!readRecord(line, state, pending)) {
            // Past the last "end" line this is what a power cut may leave of a batch (a sector
            // never written); before one, the file was changed.
            if (bytes.find("\nend ", lineEnd) != std::string_view::npos)
                return fail(SessionProblem::Damaged);
            break;
        }
        at = lineEnd + 1;
    }
    // Always rolls back to the last end line, which undoes only an unfinished tail.
    takeBack();
    return reading;
}

}  // namespace rachomat
