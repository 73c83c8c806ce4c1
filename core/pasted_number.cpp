#include "core/pasted_number.h"

#include <algorithm>

#include "core/formats.h"

namespace rachomat {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view t) {
    return std::all_of(t.begin(), t.end(), isDigit);
}

// The spaces that group digits as Polish writes them: a blank, a no-break space, a narrow
// no-break space (any mix of them).
constexpr std::string_view kGroupSpaces[] = {" ", "\u00A0", "\u202F"};

std::size_t spaceAt(std::string_view t, std::size_t i) {
    for (std::string_view s : kGroupSpaces) {
        if (t.substr(i).starts_with(s))
            return s.size();
    }
    return 0;
}

// The digits of a whole part, as written alone ("1234") or grouped by threes ("1 234 567",
// "1'234", "1.234" where `groupMark` is the point that does not end the whole part); nothing
// for anything else. Scanned by hand: the standard library's regex matching recurses once per
// character and overflows the stack on a clipboard of some ten thousand digits.
std::optional<std::string> wholeDigits(std::string_view t, char groupMark) {
    std::string digits;
    std::size_t group = 0;  // digits in the group being read
    int groups = 0;         // groups ended by a mark
    char mark = 0;          // the kind of mark seen: ' ', '\'' or groupMark
    for (std::size_t i = 0; i < t.size();) {
        if (isDigit(t[i])) {
            digits += t[i++];
            ++group;
            continue;
        }
        std::size_t length = spaceAt(t, i);
        char kind = ' ';
        if (length == 0 && (t[i] == '\'' || (groupMark != 0 && t[i] == groupMark))) {
            length = 1;
            kind = t[i];
        }
        // One kind of mark, each after the first group of one to three digits or a group of
        // exactly three.
        if (length == 0 || (mark != 0 && kind != mark) || group == 0 || group > 3 ||
            (groups > 0 && group != 3))
            return std::nullopt;
        mark = kind;
        ++groups;
        group = 0;
        i += length;
    }
    if (groups > 0 && group != 3)
        return std::nullopt;
    if (groupMark != 0 && mark != groupMark)
        return std::nullopt;  // "1.234,5" must group by its other point
    return digits;
}

// The blanks a pasted amount may have between its number and a unit, a sign or a bracket: the
// spaces that group digits, and tabs and line ends.
constexpr std::string_view kBlanks[] = {" ", "\u00A0", "\u202F", "\t", "\r", "\n"};

std::string_view withoutTrailingBlanks(std::string_view t) {
    for (bool more = true; more;) {
        more = false;
        for (std::string_view b : kBlanks) {
            if (t.ends_with(b)) {
                t.remove_suffix(b.size());
                more = true;
            }
        }
    }
    return t;
}

std::string_view withoutLeadingBlanks(std::string_view t) {
    for (bool more = true; more;) {
        more = false;
        for (std::string_view b : kBlanks) {
            if (t.starts_with(b)) {
                t.remove_prefix(b.size());
                more = true;
            }
        }
    }
    return t;
}

// Takes `what` off the end of `t` with the blanks before it, or off its start with the blanks
// after it: true if it was there.
bool takeSuffix(std::string_view& t, std::string_view what) {
    if (!t.ends_with(what))
        return false;
    t = withoutTrailingBlanks(t.substr(0, t.size() - what.size()));
    return true;
}

bool takePrefix(std::string_view& t, std::string_view what) {
    if (!t.starts_with(what))
        return false;
    t = withoutLeadingBlanks(t.substr(what.size()));
    return true;
}

// The minus of typesetting (U+2212), which bank statements and invoices print.
constexpr std::string_view kTypographicMinus = "\u2212";

// The text as "-digits.digitsEexponent", or nothing when it is not one number: the whole part
// (grouped or not), at most one decimal point ("." or ","; where both appear the last one is the
// point and the other groups digits), an optional exponent; around it at most one sign (a
// leading "+", "-" or "−", a trailing "-" or "−", or an accountant's brackets around the whole
// amount, which make it negative), and either a currency ("zł" or "PLN", before or after the
// number) or a trailing per cent sign, which is dropped.
std::optional<std::string> normalizedNumber(std::string_view text) {
    std::string_view t = trimmed(text);
    int signs = 0;
    bool negative = false;
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        t = withoutTrailingBlanks(withoutLeadingBlanks(t.substr(1, t.size() - 2)));
        negative = true;
        ++signs;
    }
    if (takeSuffix(t, "-") || takeSuffix(t, kTypographicMinus)) {
        negative = true;
        ++signs;
    }
    if (!takeSuffix(t, "%")) {
        for (std::string_view unit : {std::string_view("zł"), std::string_view("PLN")}) {
            if (takeSuffix(t, unit) || takePrefix(t, unit))
                break;
        }
    }
    // A leading sign, right before the digits or with blanks between ("- 45,00").
    if (takePrefix(t, "+")) {
        ++signs;
    } else if (takePrefix(t, "-") || takePrefix(t, kTypographicMinus)) {
        negative = true;
        ++signs;
    }
    if (signs > 1)
        return std::nullopt;
    std::string n = negative ? "-" : "";
    std::string_view exponent;
    bool negativeExponent = false;
    if (const auto e = t.find_first_of("eE"); e != std::string_view::npos) {
        exponent = t.substr(e + 1);
        t = t.substr(0, e);
        negativeExponent = exponent.starts_with('-');
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.remove_prefix(1);
        if (exponent.empty() || !allDigits(exponent))
            return std::nullopt;
    }
    const auto lastPoint = t.rfind('.');
    const auto lastComma = t.rfind(',');
    std::size_t point = std::string_view::npos;
    char groupMark = 0;
    if (lastPoint != std::string_view::npos && lastComma != std::string_view::npos) {
        point = std::max(lastPoint, lastComma);
        groupMark = point == lastPoint ? ',' : '.';
    } else {
        point = lastPoint != std::string_view::npos ? lastPoint : lastComma;
    }
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    const auto whole = wholeDigits(t.substr(0, point), groupMark);
    if (!whole || !allDigits(fraction) || whole->size() + fraction.size() == 0)
        return std::nullopt;
    n += *whole;
    n += '.';
    n += fraction;
    if (!exponent.empty()) {
        n += negativeExponent ? "e-" : "e";
        n += exponent;
    }
    return n;
}

// Significant digits of a value: its coefficient without trailing zeros.
std::size_t significantDigits(const Decimal& x) {
    const std::string coefficient = x.digits().coefficient;
    const auto last = coefficient.find_last_not_of('0');
    return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

PastedText readPastedNumber(std::string_view text) {
    const auto normalized = normalizedNumber(text);
    if (!normalized)
        return {};
    const Decimal value = Decimal::parse(*normalized);
    // What is shown is what is used: a number longer than the display is refused, not rounded.
    if (significantDigits(value) > kShownDigits)
        return {std::nullopt, Refusal::TooManyDigits};
    // A number the calculator could not hold is no number to it.
    if (!inRange(value))
        return {};
    return {plainForm(value, ".")};
}

}  // namespace rachomat
