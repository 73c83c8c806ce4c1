#include "session/session_text.h"

#include <charconv>

namespace rachomat {
namespace {

constexpr std::string_view kFormatName = "rachomat-session ";
constexpr std::string_view kEnd = "end ";

// The 64-bit FNV-1a hash: a cut or changed byte of a batch shows, and no table is needed.
std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string hexOf(std::uint64_t h) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) text[static_cast<std::size_t>(i)] = kDigits[h & 0xF];
    return text;
}

// A text on one line: "%", LF and CR written as "%25", "%0A" and "%0D".
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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
        i += 2;
    }
    return out;
}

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
    if (!allDigits(text) || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// The first field of `rest` (up to a blank) taken off it.
std::string_view field(std::string_view& rest) {
    const std::size_t blank = rest.find(' ');
    const std::string_view f = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return f;
}

// What a batch does at its end: its notes written, and its days handed over (each with the
// memory and grand total it names), in order.
struct PendingDay {
    DayName name;
    std::size_t from = 0;
    std::size_t to = 0;
    KeptTape totals;  // its memory and grand total; the rows come at the batch's end
};
struct Pending {
    std::vector<std::pair<std::size_t, std::string>> notes;
    std::vector<PendingDay> days;
    std::vector<DayName> takenBack;
};

// One record applied to the state: false when it is not a record of the format.
bool readRecord(std::string_view line, SessionState& state, Pending& pending) {
    const std::string_view word = field(line);
    if (word == "day") {
        const auto name = dayNameByText(field(line));
        const auto from = wholeNumber<std::size_t>(field(line));
        const auto to = wholeNumber<std::size_t>(field(line));
        const auto memory = readExact(field(line));
        const auto total = readExact(field(line));
        const auto count = wholeNumber<std::uint32_t>(line);
        if (!name || !from || !to || !memory || !total || !count)
            return false;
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
        if (number != "-") {
            row.amount = readExact(number);
            if (!row.amount)
                return false;
        }
        auto text = fromOneLine(line);
        if (!text)
            return false;
        row.text = std::move(*text);
        state.rows.push_back(std::move(row));
        return true;
    }
    if (word == "item") {
        const std::string_view time = field(line);
        const std::string_view number = field(line);
        const std::string_view count = field(line);
        PaperRow row;
        if (time != "-") {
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

bool handOverRows(SessionState& state, const DayName& name, std::size_t from, std::size_t to,
                  KeptTape&& totals) {
    if (from > to || to > state.rows.size())
        return false;
    HandedDay handed{name, std::move(totals)};
    const auto first = state.rows.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = state.rows.begin() + static_cast<std::ptrdiff_t>(to);
    handed.tape.rows.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    state.rows.erase(first, last);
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
    return (d.negative ? "-" : "") + d.coefficient + "E" + std::to_string(d.exponent);
}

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
    const Decimal x = Decimal::parse(text);
    if (!x.isFinite())
        return std::nullopt;
    return x;
}

// A row kept as text stays so; every other row is an item.
void SessionBatch::row(const PaperRow& row) {
    if (row.sign.empty()) {
        lines_ += "row ";
        lines_ += row.amount ? exactText(*row.amount) : "-";
        lines_ += ' ';
        lines_ += oneLine(row.text);
        lines_ += '\n';
        return;
    }
    lines_ += "item ";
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
    lines_ += "day " + dayNameText(name) + " " + std::to_string(from) + " " + std::to_string(to) +
              " " + exactText(memory) + " " + exactText(grandTotal) + " " + std::to_string(count) +
              "\n";
}

void SessionBatch::takenBack(const DayName& name) {
    lines_ += "taken-back " + dayNameText(name) + "\n";
}

void SessionBatch::note(std::size_t row, const std::string& text) {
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

std::string SessionBatch::text() const {
    return lines_ + std::string(kEnd) + hexOf(hashOf(lines_)) + "\n";
}

std::string sessionHeader() {
    return std::string(kFormatName) + std::to_string(kSessionVersion) + "\n";
}

std::string sessionText(const SessionState& state) {
    return sessionText(state, {});
}

std::string sessionText(const SessionState& state, const std::vector<DayName>& takenBack) {
    SessionBatch batch;
    batch.memory(state.memory);
    batch.grandTotal(state.grandTotal, state.grandTotalCount);
    batch.tape(state.tapeOn, state.tapeFile);
    if (state.column && !(*state.column == Column{}))
        batch.column(*state.column);
    for (const PaperRow& row : state.rows) batch.row(row);
    for (const auto& [row, text] : state.notes) batch.note(row, text);
    for (const DayName& name : takenBack) batch.takenBack(name);
    return sessionHeader() + batch.text();
}

SessionReading readSession(std::string_view bytes) {
    SessionReading reading;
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
    if (bytes.substr(0, kFormatName.size()) != kFormatName || headerEnd == std::string_view::npos)
        return fail(SessionProblem::NotASession);
    const std::string_view version =
        bytes.substr(kFormatName.size(), headerEnd - kFormatName.size());
    if (!allDigits(version) || version.size() > 9)
        return fail(SessionProblem::NotASession);
    if (version.size() > 1 || version[0] < '1' || version[0] > '0' + kSessionVersion)
        return fail(SessionProblem::NewerVersion);
    reading.version = version[0] - '0';

    std::size_t at = headerEnd + 1;
    reading.wholeBytes = at;
    std::size_t batchStart = at;
    // The records of a batch apply as they are read; a batch that never ends (the tail of a
    // write cut short) is taken back to what the last whole batch left.
    SessionState& state = reading.state;
    SessionState whole;  // the scalars of the last whole batch, never its rows
    std::size_t wholeRows = 0;
    // A batch's notes and days, which apply at its end (none of a batch that never ends).
    Pending pending;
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
        if (lineEnd == std::string_view::npos)
            break;  // a line cut short
        const std::string_view line = bytes.substr(at, lineEnd - at);
        if (line.substr(0, kEnd.size()) == kEnd) {
            if (line.substr(kEnd.size()) !=
                hexOf(hashOf(bytes.substr(batchStart, at - batchStart))))
                return fail(SessionProblem::Damaged);
            whole.memory = state.memory;
            whole.grandTotal = state.grandTotal;
            whole.grandTotalCount = state.grandTotalCount;
            whole.tapeOn = state.tapeOn;
            whole.tapeFile = state.tapeFile;
            for (auto& [row, text] : pending.notes) {
                if (text.empty())
                    state.notes.erase(row);
                else
                    state.notes[row] = std::move(text);
            }
            for (PendingDay& day : pending.days) {
                if (!handOverRows(state, day.name, day.from, day.to, std::move(day.totals)))
                    return fail(SessionProblem::Damaged);
            }
            for (const DayName& name : pending.takenBack) state.takenBack.push_back(name);
            pending = {};
            wholeRows = state.rows.size();
            reading.wholeBytes = lineEnd + 1;
            ++reading.batches;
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
    takeBack();
    return reading;
}

}  // namespace rachomat
