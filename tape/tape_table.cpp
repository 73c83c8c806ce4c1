/*
 * Turns a step into its rows on the tape on screen, and a row into the cells and the spoken
 * sentence the table shows. paperRowCount and paperRow go together: for each kind of step,
 * paperRow is asked for rows 0 up to the count, and the kinds that count no row fall through to an
 * empty PaperRow. amountCell groups the digits of the formatted amount, and spokenRow puts the
 * amount, the mark in words, the count, the former amount and the note into one sentence.
 * cleanNote decodes UTF-8 on its own to replace blanks and bad bytes, trim the ends and cut the
 * length.
 */
#include "tape/tape_table.h"

#include <array>

#include "core/operation.h"
#include "tape/tape.h"

namespace rachomat {
namespace {

const char* operationMark(Operation op) {
    switch (op) {
        case kAddition:
            return "+";
        case kSubtraction:
            return kMinusSign;
        case kMultiplication:
            return kTimesSign;
        case kDivision:
            return kDivideSign;
        default:
            return "";
    }
}

// A row with the step's time and no text or former amount.
PaperRow row(const Step& step, const Decimal& amount, std::string sign, std::uint32_t count = 0) {
    return {amount, std::move(sign), count, step.time, {}, {}};
}

// A row with no amount: amountCell shows its text, which is empty, so only the mark is seen.
PaperRow mark(const Step& step, std::string sign) {
    return {std::nullopt, std::move(sign), 0, step.time, {}, {}};
}

// "średnia = " before a figure on the tape file: its name alone.
std::string figureName(std::string_view label) {
    while (!label.empty() && (label.back() == ' ' || label.back() == '=')) label.remove_suffix(1);
    return std::string(label);
}

}  // namespace

// These counts must match the rows paperRow gives; TapeRows::read adds them up into each step's
// first row.
std::size_t paperRowCount(const Step& step) {
    switch (step.kind) {
        case Step::Kind::ChainedStep:  // its amount is the operator key's row, its total goes on
        case Step::Kind::LogicChanged:
            return 0;
        case Step::Kind::Calculation:
        case Step::Kind::Percent:
        case Step::Kind::Function:
            return 2;
        case Step::Kind::AddVat:
        case Step::Kind::RemoveVat:
            return 3;
        default:
            return 1;
    }
}

// For two-row kinds any index other than 0 gives the second row; for VAT, any index from 2 on
// gives the third.
PaperRow paperRow(const Step& step, std::size_t index) {
    switch (step.kind) {
        case Step::Kind::Taken:
            return row(step, step.operand, operationMark(step.operation));
        case Step::Kind::Calculation:
            return index == 0 ? row(step, step.operand, "=")
                              : row(step, step.result, kTotalSign, step.count);
        case Step::Kind::Percent:
            return index == 0 ? row(step, step.operand, "%") : row(step, step.result, kTotalSign);
        case Step::Kind::Function:
            return index == 0 ? row(step, step.operand, step.label) : row(step, step.result, "=");
        case Step::Kind::Figure:
            return row(step, step.result, figureName(step.label));
        case Step::Kind::ListEntry:
            return row(step, step.operand, kListEntrySign);
        case Step::Kind::MemoryAdd:
            return row(step, step.operand, "M+");
        case Step::Kind::MemorySubtract:
            return row(step, step.operand, std::string("M") + kMinusSign);
        case Step::Kind::MemoryStore:
            return row(step, step.operand, "MS");
        case Step::Kind::MemoryRecall:
            return row(step, step.result, "MR");
        case Step::Kind::MemoryClear:
            return mark(step, "MC");
        case Step::Kind::GrandTotal:
            return row(step, step.result, "GT", step.count);
        case Step::Kind::GrandTotalClear:
            return mark(step, "GTC");
        case Step::Kind::AmountAdded:
            return row(step, step.operand, operationMark(step.operation));
        case Step::Kind::Subtotal:
            return row(step, step.result, kSubtotalMark);
        case Step::Kind::Total:
            return row(step, step.result, kTotalSign, step.count);
        case Step::Kind::AddVat:
        case Step::Kind::RemoveVat: {
            const bool add = step.kind == Step::Kind::AddVat;
            if (index == 0)
                return row(step, step.start, add ? "NETTO" : "BRUTTO");
            // The rate is put in as std::to_string writes it, between "VAT " and "%".
            if (index == 1)
                return row(step, step.operand, "VAT " + std::to_string(step.rate) + "%");
            return row(step, step.result, add ? "BRUTTO" : "NETTO");
        }
        case Step::Kind::ChainedStep:
        case Step::Kind::LogicChanged:
            break;
    }
    // Steps with no row on screen end here with a default, empty row.
    return {};
}

std::string amountCell(const PaperRow& row, const Formats& formats) {
    // A text row, or a mark with no amount, shows row.text in place of an amount.
    if (row.sign.empty() || !row.amount)
        return row.text;  // a row kept as text, or a mark alone
    const std::string plain = formats.plainText(*row.amount);
    // The whole part's digits, after a sign, up to the separator (or an exponent's "E").
    const std::size_t first = plain.empty() || plain[0] != '-' ? 0 : 1;
    std::size_t end = plain.find(formats.separator(), first);
    // With no separator set, or none in the text, the whole part runs to the end.
    if (formats.separator().empty() || end == std::string::npos)
        end = plain.size();
    if (const std::size_t e = plain.find('E', first); e < end)
        end = e;
    std::string grouped = plain.substr(0, first);
    // A no-break space goes before each digit that has a multiple of three digits left to end, but
    // never before the first. For "-1234567,89" with first 1 and end 8, spaces go before i = 2 and
    // i = 5, giving "-1 234 567,89".
    for (std::size_t i = first; i < end; ++i) {
        if (i > first && (end - i) % 3 == 0)
            grouped += "\u00A0";
        grouped += plain[i];
    }
    return grouped + plain.substr(end);
}

std::string wasText(const PaperRow& row, const Formats& formats) {
    if (!row.was)
        return {};
    // A copy with the former amount in place, so it is formatted and grouped exactly as the amount
    // cell is.
    PaperRow before = row;
    before.amount = row.was;
    return "by\u0142o " + amountCell(before, formats);
}

std::string signCell(const PaperRow& row) {
    // A count of 0 shows the mark alone.
    return row.count > 0 ? row.sign + " n=" + std::to_string(row.count) : row.sign;
}

std::string timeCell(const PaperRow& row) {
    return row.time ? localTimeText(*row.time) : std::string();
}

namespace {

struct SpokenMark {
    std::string_view mark;
    const char* words;
};

// Marks with no entry here, such as "MS", "MR", "GT", a VAT rate or a function's label, are said
// as they are written.
const std::array<SpokenMark, 14> kSpokenMarks{{
    {"+", "plus"},
    {kMinusSign, "minus"},
    {kTimesSign, "razy"},
    {kDivideSign, "przez"},
    {"=", "równa się"},
    {"%", "procent"},
    {kTotalSign, "suma"},
    {kSubtotalMark, "podsuma"},
    {"M+", "M plus"},
    {"M\u2212", "M minus"},
    {kListEntrySign, "dane"},
    {"NETTO", "netto"},
    {"BRUTTO", "brutto"},
    {"GTC", "GT kasuj"},
}};

// A linear search of the table; when no entry matches, the mark itself is returned.
std::string spokenMark(const std::string& mark) {
    for (const SpokenMark& m : kSpokenMarks) {
        if (m.mark == mark)
            return m.words;
    }
    return mark;
}

}  // namespace

std::string spokenRow(std::size_t number, const PaperRow& row, std::string_view note,
                      const Formats& formats) {
    // Each part is added only when present: for number 3, amount 7,99 and mark "+", the result is
    // "Pozycja 3: 7,99 plus".
    std::string said = "Pozycja " + std::to_string(number) + ":";
    if (const std::string amount = amountCell(row, formats); !amount.empty())
        said += " " + amount;
    if (!row.sign.empty())
        said += " " + spokenMark(row.sign);
    if (row.count > 0)
        said += ", pozycji " + std::to_string(row.count);
    if (row.was)
        said += ", " + wasText(row, formats);
    if (!note.empty())
        said += ", opis " + std::string(note);
    return said;
}

std::string dateLineText(const LocalTime& day) {
    return "\u2014 " + localDateText(day) + " \u2014";
}

namespace {

// The next character of UTF-8 text: its code point and its length, or U+FFFD and one byte for
// a byte that starts no valid sequence.
std::pair<char32_t, std::size_t> nextCharacter(std::string_view text) {
    // Bytes are read as unsigned so comparing them with 0x80 and above works.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80)
        return {lead, 1};
    // 0xC0 and 0xC1 are left out because they only start overlong two-byte forms; leads above 0xF4
    // would go past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return {0xFFFD, 1};
    }
    // A sequence cut short at the end of the text gives U+FFFD for its lead alone, and the
    // following bytes are decoded on their own.
    if (text.size() < length)
        return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // The smallest code point for each length rejects overlong forms; surrogate halves are
    // rejected too.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0xFFFD, 1};
    return {c, length};
}

// Each of these becomes a plain space in a note.
bool blankInNote(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||     // control characters, tabs, line breaks
           c == 0x2028 || c == 0x2029 ||               // line and paragraph separators
           (c >= 0x202A && c <= 0x202E) ||             // embeddings and overrides of direction
           (c >= 0x2066 && c <= 0x2069) ||             // isolates of direction
           c == 0x200E || c == 0x200F || c == 0x061C;  // direction marks
}

// Only code points from nextCharacter or a space come here, so none are surrogates or above
// U+10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string cleanNote(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    std::size_t lastKept = 0;  // the bytes up to the last character that is not a blank
    // Leading blanks that are skipped do not count, but inner and trailing blanks do. 200
    // characters ending in a space keep 199 after the trim.
    while (!text.empty() && characters < kNoteLength) {
        const auto [c, length] = nextCharacter(text);
        text.remove_prefix(length);
        // Each blank becomes one space; runs of blanks are not merged.
        const bool blank = c == ' ' || blankInNote(c);
        if (blank && out.empty())
            continue;  // no blanks before the note
        appendUtf8(out, blank ? U' ' : c);
        ++characters;
        if (!blank)
            lastKept = out.size();
    }
    // Trailing blanks are cut away; text that is all blanks gives "".
    out.resize(lastKept);
    return out;
}

}  // namespace rachomat
