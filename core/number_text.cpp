#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace rachomat {
namespace {

// A magnitude rounded to 15 significant digits: d1.d2d3... times ten to `exponent`, with the
// trailing zeros of the digits dropped.
struct Rounded {
    std::string digits;
    int exponent = 0;
};

Rounded roundTo15(double magnitude) {
    // to_chars, unlike printf, never uses the C library's locale for the point.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));  // "d.dddddddddddddde+XX"
    Rounded r;
    const auto e = text.find('e');
    r.digits.push_back(text[0]);
    r.digits.append(text.substr(2, e - 2));
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    r.exponent);
    while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    return r;
}

// Writes a non-zero magnitude; exponent notation from 1E+15 up and below 1E-04.
std::string writeMagnitude(double magnitude, std::string_view separator, bool zeroBeforePoint) {
    const Rounded r = roundTo15(magnitude);
    const std::string& d = r.digits;
    std::string out;
    if (r.exponent >= 15 || r.exponent < -4) {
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
        out.append(static_cast<std::size_t>(-r.exponent - 1), '0');
        out.append(d);
    } else {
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

std::string nonFinite(double x) {
    if (std::isnan(x))
        return "nan";
    return x < 0 ? "-inf" : "inf";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as "-digits.digitsEsdigits" (sign, point and exponent optional, at least one digit).
// from_chars leaves the value alone when it is out of range, so the sign of the decimal
// exponent then tells an overflow (infinity) from an underflow (zero).
double parseNormalized(const std::string& n) {
    double value = 0;
    const auto res = std::from_chars(n.data(), n.data() + n.size(), value);
    if (res.ec != std::errc::result_out_of_range)
        return value;
    const bool negative = !n.empty() && n[0] == '-';
    const auto ePos = n.find('e');
    const std::string_view mantissa = std::string_view(n).substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string::npos) {
        // Saturate: only the sign of the overall exponent matters here.
        const std::string_view e = std::string_view(n).substr(ePos + 1);
        const bool eNegative = !e.empty() && e[0] == '-';
        for (char c : e) {
            if (isDigit(c))
                exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        }
        if (eNegative)
            exponent = -exponent;
    }
    const auto point = mantissa.find('.');
    const auto firstNonZero = mantissa.find_first_of("123456789");
    const auto pointAt = point == std::string_view::npos ? mantissa.size() : point;
    // Position of the leading digit relative to the units place.
    const long long lead = firstNonZero < pointAt
                               ? static_cast<long long>(pointAt - firstNonZero) - 1
                               : -static_cast<long long>(firstNonZero - pointAt);
    const bool overflow = lead + exponent > 0;
    const double magnitude = overflow ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
    return !what.empty() && text.substr(at).starts_with(what);
}

}  // namespace

std::string signedForm(double x, bool zeroBeforePoint) {
    if (!std::isfinite(x))
        return nonFinite(x);
    if (x == 0)
        return " 0";
    return (x < 0 ? "-" : " ") + writeMagnitude(std::fabs(x), ".", zeroBeforePoint);
}

std::string plainForm(double x, std::string_view separator) {
    if (!std::isfinite(x))
        return nonFinite(x);
    if (x == 0)
        return "0";
    return (x < 0 ? "-" : "") + writeMagnitude(std::fabs(x), separator, true);
}

double lenientReading(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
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
            break;
        }
    }
    if (!digits)
        return 0.0;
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
    return parseNormalized(n);
}

std::optional<double> strictReading(std::string_view text, std::string_view separator) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    std::string n;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            n.push_back('-');
        ++i;
    }
    bool digits = false;
    bool point = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            n.push_back(text[i++]);
            digits = true;
        } else if (!point && startsWith(text, i, separator)) {
            point = true;
            n.push_back('.');
            i += separator.size();
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        n.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-')
                n.push_back('-');
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) n.push_back(text[i++]);
        if (i == start)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return parseNormalized(n);
}

}  // namespace rachomat
