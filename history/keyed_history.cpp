/*
 * Turns the calculator's typing keys into characters and back, gives the keyed commands fixed
 * words, writes an amount as the keys that would type it, and edits the keyed history's records so
 * that a tape row can be corrected, deleted or have a row put before it. recordOfRow and
 * keyedRecordOfRow find the record that made a row, and spanOf gathers the records that typed its
 * amount. correction, deletion and insertion only build a KeyedEdit from that and leave the
 * records alone. apply then writes an edit into records_ and moves every recall that points past
 * it. The rows below the count given to clear have no record.
 */
#include "history/keyed_history.h"

#include <algorithm>
#include <utility>

#include "core/number_text.h"

namespace rachomat {

// The character that stands for this key in a Keys record's text, or nothing for a command that is
// not one of the typing keys.
std::optional<char> keyCharOf(Command command) {
    if (command >= Command::Digit0 && command <= Command::Digit9)
        return static_cast<char>('0' + static_cast<int>(command));  // a digit's value is its digit
    switch (command) {
        case Command::Point:
            return kPointKey;
        case Command::ChangeSign:
            return kSignKey;
        case Command::Backspace:
            return kBackspaceKey;
        default:
            return std::nullopt;
    }
}

// Undoes keyCharOf for the characters it gives. The three special keys are matched by name, and
// any other character is taken as a digit by its distance from '0', so '7' gives the command whose
// value is 7.
Command commandOfKey(char key) {
    switch (key) {
        case kPointKey:
            return Command::Point;
        case kSignKey:
            return Command::ChangeSign;
        case kBackspaceKey:
            return Command::Backspace;
        default:
            return static_cast<Command>(key - '0');
    }
}

namespace {

// The commands kept among the keys but for those of a Keys record, and their words, which stay
// as they are once written: a new command gets a new word.
struct KeyedWord {
    Command command;
    const char* word;
};
// Searched from the front in both directions by keyedWord and keyedCommandByWord, so where a
// command or a word appears twice, its first row wins.
constexpr KeyedWord kKeyedWords[] = {
    {Command::ClearEntry, "clear-entry"},
    {Command::Paste, "paste"},
    {Command::ClearAll, "clear"},
    {Command::Add, "add"},
    {Command::Subtract, "subtract"},
    {Command::Multiply, "multiply"},
    {Command::Divide, "divide"},
    {Command::Equals, "equals"},
    {Command::Percent, "percent"},
    {Command::Square, "square"},
    {Command::Cube, "cube"},
    {Command::SquareRoot, "square-root"},
    {Command::Sine, "sine"},
    {Command::Cosine, "cosine"},
    {Command::Tangent, "tangent"},
    {Command::Cotangent, "cotangent"},
    {Command::DecimalLogarithm, "log"},
    {Command::NaturalLogarithm, "ln"},
    {Command::SwitchStatisticsMode, "statistics"},
    {Command::AddToList, "add-to-list"},
    {Command::Mean, "mean"},
    {Command::Median, "median"},
    {Command::Variance, "variance"},
    {Command::StandardDeviation, "deviation"},
    {Command::MemoryStore, "memory-store"},
    {Command::MemoryAdd, "memory-add"},
    {Command::MemorySubtract, "memory-subtract"},
    {Command::MemoryRecall, "memory-recall"},
    {Command::MemoryClear, "memory-clear"},
    {Command::RecallTapeRow, "recall"},
    {Command::DecimalsFloating, "decimals-f"},
    {Command::Decimals0, "decimals-0"},
    {Command::Decimals1, "decimals-1"},
    {Command::Decimals2, "decimals-2"},
    {Command::Decimals3, "decimals-3"},
    {Command::Decimals4, "decimals-4"},
    {Command::DecimalsAmounts, "decimals-a"},
    {Command::RoundHalfUp, "round-half-up"},
    {Command::RoundUp, "round-up"},
    {Command::RoundDown, "round-down"},
    {Command::NextDecimals, "next-decimals"},
    {Command::NextRounding, "next-rounding"},
    {Command::VatRate23, "vat-23"},
    {Command::VatRate8, "vat-8"},
    {Command::VatRate5, "vat-5"},
    {Command::LogicCalculator, "logic-calculator"},
    {Command::LogicAddingMachine, "logic-adding"},
    {Command::NextLogic, "next-logic"},
    {Command::Subtotal, "subtotal"},
    {Command::GrandTotal, "grand-total"},
    {Command::ClearGrandTotal, "grand-total-clear"},
    {Command::AddVat, "add-vat"},
    {Command::RemoveVat, "remove-vat"},
};

}  // namespace

// Nothing for the typing keys, which live in a Keys record's text, and nothing for any command
// without a row in the table.
const char* keyedWord(Command command) {
    for (const KeyedWord& w : kKeyedWords) {
        if (w.command == command)
            return w.word;
    }
    return nullptr;
}

// The match is exact and case-sensitive; an unknown word gives nothing.
std::optional<Command> keyedCommandByWord(std::string_view word) {
    for (const KeyedWord& w : kKeyedWords) {
        if (word == w.word)
            return w.command;
    }
    return std::nullopt;
}

// The commands of the tape, the session, the kept days, the row edits, undo, redo and About are
// not kept; any command not listed here counts as keyed.
bool isKeyed(Command command) {
    switch (command) {
        case Command::SwitchTape:
        case Command::ChooseTapeFile:
        case Command::ClearTapeRows:
        case Command::NoteTapeRow:
        case Command::NewSession:
        case Command::Undo:
        case Command::OpenDay:
        case Command::CloseDay:
        case Command::DeleteDay:
        case Command::CorrectRow:
        case Command::DeleteRow:
        case Command::InsertRow:
        case Command::Redo:
        case Command::About:
            return false;
        default:
            return true;
    }
}

// Example: coefficient "12500" with exponent -3 loses two zeros to become "125" with -1, giving
// whole "12" and decimals "5", so the keys are 12, the point key, 5. 0.05 gives whole "0" and
// decimals "05". The point key is always written, even with no decimals, and the sign key comes
// last, as if pressed after typing.
std::optional<std::string> keysOfAmount(const Decimal& amount) {
    if (!amount.isFinite())
        return std::nullopt;
    const Decimal::Digits d = amount.digits();
    std::string digits = d.coefficient;
    int exponent = d.exponent;
    // Trailing zeros of the decimals say nothing of the amount.
    while (exponent < 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // Zero with any exponent becomes plain 0, so it is typed as "0" with the point key, not as
    // "000" or "0.00".
    if (digits == "0")
        exponent = 0;
    std::string whole;
    std::string decimals;
    if (exponent >= 0) {
        whole = digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto places = static_cast<std::size_t>(-exponent);
        if (digits.size() > places) {
            whole = digits.substr(0, digits.size() - places);
            decimals = digits.substr(digits.size() - places);
        } else {
            whole = "0";
            decimals = std::string(places - digits.size(), '0') + digits;
        }
    }
    // As the display counts them: the digits after the leading zeros.
    const std::string all = whole + decimals;
    const std::size_t first = all.find_first_not_of('0');
    // Too many significant digits for the display means the amount cannot be typed, and nothing is
    // returned.
    if (first != std::string::npos && all.size() - first > kShownDigits)
        return std::nullopt;
    // The whole part alone can be too long even with few significant digits: 1E20 has one
    // significant digit but 21 whole digits.
    if (whole.size() > kShownDigits)
        return std::nullopt;
    std::string keys = whole + kPointKey + decimals;
    if (d.negative && digits != "0")
        keys += kSignKey;
    return keys;
}

// Rows below fixedRows came from before these records, so recordOfRow gives nothing for them.
void KeyedHistory::clear(std::size_t fixedRows) {
    fixedRows_ = fixedRows;
    records_.clear();
}

// upper_bound needs records_ ordered by firstRow. The search walks back over records that made no
// rows; the first one that made rows owns the row only if the row lies within its count. For
// example, firstRow 5 with 2 rows owns rows 5 and 6, and row 7 gets nothing.
std::optional<std::size_t> KeyedHistory::recordOfRow(std::size_t row) const {
    if (row < fixedRows_)
        return std::nullopt;
    // The last record starting at or before the row, among those that made rows.
    const auto after = std::upper_bound(
        records_.begin(), records_.end(), row,
        [](std::size_t r, const KeyedRecord& record) { return r < record.firstRow; });
    for (auto it = after; it != records_.begin();) {
        --it;
        if (it->rows > 0) {
            if (row < it->firstRow + it->rows)
                return static_cast<std::size_t>(it - records_.begin());
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Only the record whose amount was typed (amountFrom set) and whose first row is exactly this row
// can be edited.
std::optional<std::size_t> KeyedHistory::keyedRecordOfRow(std::size_t row) const {
    const auto at = recordOfRow(row);
    if (!at || !records_[*at].amountFrom || records_[*at].firstRow != row)
        return std::nullopt;
    return at;
}

// The indexes in typing rise because the loop runs forward, which replacing's binary_search relies
// on. They are the Keys records and the Paste and RecallTapeRow commands between amountFrom and
// the row's record, that is, what put the amount on the display.
KeyedHistory::Span KeyedHistory::spanOf(std::size_t at) const {
    Span span{*records_[at].amountFrom, {}};
    for (std::size_t i = span.from; i < at; ++i) {
        const KeyedRecord& r = records_[i];
        if (r.kind == KeyedRecord::Kind::Keys ||
            (r.kind == KeyedRecord::Kind::Command &&
             (r.command == Command::Paste || r.command == Command::RecallTapeRow)))
            span.typing.push_back(i);
    }
    return span;
}

// The records from the span's first to `to` (included) anew: the keys that typed the amount
// gone, `keyed` in their place, the records between them (a setting chosen while typing) kept,
// and the record at `to` kept too where `keepLast` (as the edit's last), else gone with them.
KeyedEdit KeyedHistory::replacing(const Span& span, std::size_t to, std::vector<KeyedRecord> keyed,
                                  bool keepLast) const {
    KeyedEdit edit;
    edit.from = span.from;
    // The removed records run from span.from through `to`, with `to` included.
    edit.removed.assign(records_.begin() + static_cast<std::ptrdiff_t>(span.from),
                        records_.begin() + static_cast<std::ptrdiff_t>(to + 1));
    edit.inserted = std::move(keyed);
    // The inserted records come in this order: the new keys first, then the kept records in their
    // old order, then the row's own record where it is kept.
    for (std::size_t i = span.from; i < to; ++i) {
        if (!std::binary_search(span.typing.begin(), span.typing.end(), i))
            edit.inserted.push_back(records_[i]);
    }
    if (keepLast) {
        edit.inserted.push_back(records_[to]);
        edit.lastKept = true;
    }
    return edit;
}

namespace {

KeyedRecord keysRecord(std::string keys, std::int64_t time) {
    KeyedRecord r;
    r.kind = KeyedRecord::Kind::Keys;
    r.newNumber = true;
    r.text = std::move(keys);
    r.time = time;
    return r;
}

}  // namespace

// The new keys carry the time of the row's record, and keepLast replays the command that made the
// row after them.
std::optional<KeyedEdit> KeyedHistory::correction(std::size_t row, const Decimal& amount) const {
    const auto at = keyedRecordOfRow(row);
    const auto keys = keysOfAmount(amount);
    if (!at || !keys)
        return std::nullopt;
    KeyedEdit edit = replacing(spanOf(*at), *at, {keysRecord(*keys, records_[*at].time)}, true);
    // The row shows what it had before it was first corrected.
    KeyedRecord& taking = edit.inserted.back();
    // `was` is set only the first time, so a row corrected twice still shows its amount from
    // before the first correction.
    if (!taking.was)
        taking.was = taking.rowAmount;
    return edit;
}

// The typing and the row's record both go; any setting chosen between them stays.
std::optional<KeyedEdit> KeyedHistory::deletion(std::size_t row) const {
    const auto at = keyedRecordOfRow(row);
    if (!at)
        return std::nullopt;
    return replacing(spanOf(*at), *at, {}, false);
}

// Nothing is removed. The new amount's keys and an Add or Subtract go in at amountFrom, before the
// row's own typing, so the new row comes before it. Any sign other than addition or subtraction
// gives nothing.
std::optional<KeyedEdit> KeyedHistory::insertion(std::size_t row, const Decimal& amount,
                                                 Operation sign) const {
    const auto at = keyedRecordOfRow(row);
    const auto keys = keysOfAmount(amount);
    if (!at || !keys || (sign != kAddition && sign != kSubtraction))
        return std::nullopt;
    const std::size_t from = *records_[*at].amountFrom;
    KeyedRecord key;
    key.command = sign == kAddition ? Command::Add : Command::Subtract;
    key.time = records_[*at].time;
    KeyedEdit edit;
    edit.from = from;
    edit.inserted = {keysRecord(*keys, key.time), key};
    return edit;
}

void KeyedHistory::apply(KeyedEdit& edit) {
    const std::size_t removedEnd = edit.from + edit.removed.size();
    const std::size_t insertedEnd = edit.from + edit.inserted.size();
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(edit.inserted.size()) -
                                 static_cast<std::ptrdiff_t>(edit.removed.size());
    // The records after it move once, by the difference, or not at all.
    const auto at = [this](std::size_t i) {
        return records_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // The tail is resized once and then overwritten. Example: from 3, removing records 3 to 6 and
    // inserting 2 gives removedEnd 7, insertedEnd 5 and shift -2, so records 5 and 6 are erased
    // and the new ones are copied into 3 and 4.
    if (shift > 0)
        records_.insert(at(removedEnd), static_cast<std::size_t>(shift), KeyedRecord{});
    else if (shift < 0)
        records_.erase(at(insertedEnd), at(removedEnd));
    std::copy(edit.inserted.begin(), edit.inserted.end(), at(edit.from));
    // The records after the edit moved: a recall names its row's record at its new place, the
    // record kept as the edit's last where it now stands, and nothing for a record taken out.
    edit.recallsLost.clear();
    // Only records after the edit can hold a recall, and recalls of records before edit.from are
    // left alone. A recall of record 9 with removedEnd 7 and shift -2 now names record 7.
    for (std::size_t i = insertedEnd; i < records_.size(); ++i) {
        KeyedRecord& r = records_[i];
        if (!r.recalledRecord || *r.recalledRecord < edit.from)
            continue;
        if (*r.recalledRecord >= removedEnd) {
            r.recalledRecord =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*r.recalledRecord) + shift);
        } else if (edit.lastKept && *r.recalledRecord == removedEnd - 1) {
            r.recalledRecord = insertedEnd - 1;
        } else {
            // The lost recall is saved with its record's index, record and row before it is
            // cleared.
            edit.recallsLost.push_back({i, r.recalledRecord, r.recalledRow});
            r.recalledRecord.reset();
            r.recalledRow = KeyedRecord::kNoRow;
        }
    }
    // The recalls in recallsFound are written back at their indexes; an index past the last record
    // is skipped.
    for (const KeyedEdit::Recall& found : edit.recallsFound) {
        if (found.at < records_.size()) {
            records_[found.at].recalledRecord = found.record;
            records_[found.at].recalledRow = found.row;
        }
    }
}

}  // namespace rachomat
