/*
 * Converts Decimals to the texts the calculator shows, and reads a shown text back. signedForm and
 * plainForm deal with a value that is not finite and with zero, then writeMagnitude writes the
 * absolute value once roundToShownDigits has cut it to kShownDigits significant digits. The fixed
 * forms first try fixedMagnitude and fall back to the floating forms when it gives nothing.
 * lenientReading gathers the text into a plain "-123.45e6" string and leaves the number itself to
 * Decimal::parse.
 */
#include "core/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace rachomat {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    // An empty or all-blank text gives an empty view.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

namespace {

// A magnitude rounded to the digits shown: d1.d2d3... times ten to `exponent`, with the
// trailing zeros of the digits dropped.
struct Rounded {
    std::string digits;
    // The power of ten of the first digit, not of the last.
    int exponent = 0;
};

// Rounded half away from zero, as a person rounds: the 16th digit alone decides.
Rounded roundToShownDigits(const Decimal& magnitude) {
    Decimal::Digits d = magnitude.digits();
    Rounded r;
    r.digits = std::move(d.coefficient);
    // The coefficient's exponent belongs to its last digit: "12345" with exponent -2 is 123.45,
    // whose first digit has exponent -2 + 5 - 1 = 2.
    r.exponent = d.exponent + static_cast<int>(r.digits.size()) - 1;
    if (r.digits.size() > kShownDigits) {
        // Only the 16th digit decides and the digits after it are ignored, so a tail of ...4999
        // rounds down.
        const bool up = r.digits[kShownDigits] >= '5';
        r.digits.resize(kShownDigits);
        if (up) {
            std::size_t i = kShownDigits;
            while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
            if (i == 0) {
                r.digits.insert(0, "1");
                r.digits.pop_back();
                ++r.exponent;
            } else {
                ++r.digits[i - 1];
            }
        }
    }
    while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    return r;
}

// Writes a non-zero magnitude; exponent notation from 1E+15 up and below 1E-04.
std::string writeMagnitude(const Decimal& magnitude, std::string_view separator,
                           bool zeroBeforePoint) {
    const Rounded r = roundToShownDigits(magnitude);
    const std::string& d = r.digits;
    std::string out;
    // 0.0001 (exponent -4) is still written ".0001", while 0.00001 becomes "1E-05"; the exponent
    // always has at least two digits.
    if (r.exponent >= static_cast<int>(kShownDigits) || r.exponent < -4) {
        out.push_back(d[0]);
        if (d.size() > 1) {
            out.append(separator);
            out.append(d, 1);
        }
        out.push_back('E');
        out.push_back(r.exponent < 0 ? '-' : '+');
        const std::string e = std::to_string(std::abs(r.exponent));
        if (e.size() < 2)
            out.push_back('0');
        out.append(e);
    } else if (r.exponent < 0) {
        if (zeroBeforePoint)
            out.push_back('0');
        out.append(separator);
        // Digits "25" with exponent -2 give ".025": one zero between the point and the digits.
        out.append(static_cast<std::size_t>(-r.exponent - 1), '0');
        out.append(d);
    } else {
        // Digits "125" with exponent 4 give "12500"; with exponent 0 they give "1.25".
        const auto whole = static_cast<std::size_t>(r.exponent) + 1;
        out.append(d, 0, std::min(whole, d.size()));
        if (d.size() < whole)
            out.append(whole - d.size(), '0');
        if (d.size() > whole) {
            out.append(separator);
            out.append(d, whole);
        }
    }
    return out;
}

// A finite magnitude with exactly `places` digits after the point and a zero before it, or
// nothing where the number keeps its floating form: it has more places, or its fixed form more
// digits than the display shows (which every number of 1E+15 or more has).
std::optional<std::string> fixedMagnitude(const Decimal& magnitude, int places,
                                          std::string_view separator) {
    Decimal::Digits d = magnitude.digits();
    std::string& c = d.coefficient;
    const auto last = c.find_last_not_of('0');
    if (last == std::string::npos) {
        c = "0";
        d.exponent = 0;
    } else {
        // Trailing zeros of the coefficient move into the exponent: "1250" with exponent -3
        // becomes "125" with exponent -2, still 1.25.
        d.exponent += static_cast<int>(c.size() - 1 - last);
        c.resize(last + 1);
    }
    const int fraction = std::max(0, -d.exponent);  // its own places
    const int whole = std::max(0, static_cast<int>(c.size()) + d.exponent);
    // Take 12.5 with 2 places: "125" with exponent -1 has fraction 1 and whole 2, which fit,
    // giving "12" then "5" then one "0", so "12.50". A zero magnitude, "0" with exponent 0, has
    // whole 1 and gives "0.00".
    if (fraction > places || whole + places > static_cast<int>(kShownDigits))
        return std::nullopt;
    std::string out;
    if (whole == 0) {
        out.push_back('0');
    } else if (d.exponent >= 0) {
        out.append(c);
        out.append(static_cast<std::size_t>(d.exponent), '0');
    } else {
        out.append(c, 0, static_cast<std::size_t>(whole));
    }
    // With 0 places fraction is already 0, so no digit is lost by leaving out the point.
    if (places == 0)
        return out;
    out.append(separator);
    if (d.exponent < 0) {
        if (whole == 0)
            out.append(static_cast<std::size_t>(fraction) - c.size(), '0').append(c);
        else
            out.append(c, static_cast<std::size_t>(whole));
    }
    out.append(static_cast<std::size_t>(places - fraction), '0');
    return out;
}

std::string nonFinite(const Decimal& x) {
    if (x.isNaN())
        return "nan";
    return x.isNegative() ? "-inf" : "inf";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
    // An empty separator matches nothing, so it cannot take the point without moving past a
    // character.
    return !what.empty() && text.substr(at).starts_with(what);
}

}  // namespace

std::string signedForm(const Decimal& x, bool zeroBeforePoint) {
    if (!x.isFinite())
        return nonFinite(x);
    // A negative zero also shows as " 0".
    if (x.isZero())
        return " 0";
    return (x.isNegative() ? "-" : " ") + writeMagnitude(x.abs(), ".", zeroBeforePoint);
}

std::string plainForm(const Decimal& x, std::string_view separator) {
    if (!x.isFinite())
        return nonFinite(x);
    if (x.isZero())
        return "0";
    return (x.isNegative() ? "-" : "") + writeMagnitude(x.abs(), separator, true);
}

std::string signedFixedForm(const Decimal& x, int places, bool zeroBeforePoint) {
    if (!x.isFinite())
        return nonFinite(x);
    // The signed form always uses "." and falls back to the floating form when the fixed one does
    // not fit.
    if (auto fixed = fixedMagnitude(x.abs(), places, "."))
        return (x.isNegative() ? "-" : " ") + *fixed;
    return signedForm(x, zeroBeforePoint);
}

std::string plainFixedForm(const Decimal& x, int places, std::string_view separator) {
    if (!x.isFinite())
        return nonFinite(x);
    if (auto fixed = fixedMagnitude(x.abs(), places, separator))
        return (x.isNegative() ? "-" : "") + *fixed;
    return plainForm(x, separator);
}

Decimal lenientReading(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    // Only spaces count as blanks here, unlike trimmed: "1 234,5" with separator "," reads as
    // 1234.5.
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    std::string n;
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            n.push_back('-');
        ++i;
    }
    bool point = false;
    bool digits = false;
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        if (isDigit(text[i])) {
            n.push_back(text[i++]);
            digits = true;
        } else if (!point && text[i] == '.') {
            point = true;
            n.push_back('.');
            ++i;
        } else if (!point && separator != "." && startsWith(text, i, separator)) {
            point = true;
            n.push_back('.');
            i += separator.size();
        } else {
            // Any other character, or a second point, ends the number, so "12abc" reads 12 and
            // "1.2.3" reads 1.2.
            break;
        }
    }
    // A text with no digit, such as "-" or ".", reads as 0 and its exponent is not looked at.
    if (!digits)
        return Decimal();
    // "12e" and "12e+" keep 12 because no digit follows, while "1.5E 3" reads 1500 since blanks
    // are skipped here too.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        // The exponent counts only when at least one digit follows it.
        std::string e = "e";
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-')
                e.push_back('-');
            ++i;
        }
        bool eDigits = false;
        for (skipBlanks(); i < text.size() && isDigit(text[i]); skipBlanks()) {
            e.push_back(text[i++]);
            eDigits = true;
        }
        if (eDigits)
            n += e;
    }
    // n now holds an optional "-", at least one digit, at most one "." and an optional "e"
    // exponent, the form parse expects.
    return Decimal::parse(n);
}

}  // namespace rachomat
