#include "entry/entry.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace rachomat {

void Entry::type(std::string text) {
    state_.text = std::move(text);
    state_.exact.reset();
    typedValue_.reset();
    ++state_.version;
}

// A computed number, or one recalled or pasted, is never read in grosze.
void Entry::show(const Decimal& exact, std::string text) {
    state_.text = std::move(text);
    state_.exact = exact;
    typedValue_.reset();
    state_.typedWhole = false;
    ++state_.version;
}

Decimal Entry::value() const {
    if (state_.exact)
        return *state_.exact;
    if (!typedValue_)
        typedValue_ = formats_.read(state_.text);
    return *typedValue_;
}

Decimal Entry::addend() const {
    const Decimal x = value();
    return readInGrosze() ? x / 100 : x;
}

namespace {

// Significant digits of a typed number: its digits after the leading zeros.
std::size_t significantDigits(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (c >= '1' && c <= '9')
            ++count;
        else if (c == '0' && count > 0)
            ++count;
    }
    return count;
}

}  // namespace

namespace {

// A zero without a point, as typed or with a sign given it ("0", " 0", "-0"): a digit replaces
// it, as it replaces the "0" shown after a clearing. "0." and "0.0" still get extended.
bool isBareZero(std::string_view text) {
    const auto first = text.find_first_not_of(" -");
    return first != std::string_view::npos && text.substr(first) == "0";
}

}  // namespace

bool Entry::digit(char d) {
    if (isBareZero(state_.text) || state_.startsNew) {
        type(d == '1' ? " 1" : std::string(1, d));  // a 1 that starts a number keeps a blank
        state_.typedWhole = true;
    } else {
        // The display shows kShownDigits significant digits: a number is never typed longer than it
        // shows.
        const std::size_t significant = significantDigits(state_.text);
        const bool leadingZero = d == '0' && significant == 0;
        if (!leadingZero && significant >= kShownDigits)
            return false;
        type(state_.text + d);
    }
    state_.startsNew = false;
    state_.newNumber = true;
    return true;
}

// Puts "." whatever the caption and the locale say. Like a digit it starts a new number
// ("0.") when one is due, so the point is not lost to the digit after it.
void Entry::point() {
    if (state_.startsNew) {
        type("0.");
        state_.startsNew = false;
    } else if (state_.text.find('.') == std::string::npos) {
        type(state_.text + ".");
    }
    state_.typedWhole = false;
    state_.newNumber = true;
}

// The sign of the number shown, exact for a computed one. A number being typed with a point
// keeps its text, point and trailing zeros included, so that typing goes on after it ("1." gives
// "-1."); a whole number being typed is written anew as typed ("-5", whatever the places), and
// stays a typed whole number; any other number is written anew in the signed form.
void Entry::changeSign() {
    const std::string& text = state_.text;
    if (!state_.startsNew && text.find('.') != std::string::npos) {
        const auto first = text.find_first_not_of(' ');
        const bool negative = first != std::string::npos && text[first] == '-';
        const std::size_t digits =
            first == std::string::npos ? text.size() : first + (negative ? 1 : 0);
        type((negative ? " " : "-") + text.substr(digits));
        return;
    }
    const Decimal negated = Decimal() - value();
    if (!state_.startsNew) {
        const bool typedWhole = state_.typedWhole;
        show(negated, formats_.signedText(negated, true, DecimalPlaces::Floating));
        state_.typedWhole = typedWhole;
        return;
    }
    show(negated, formats_.signedText(negated, true));
}

// The clearing keys show their zero as they always have, whatever the places.
void Entry::clear() {
    show(0, formats_.signedText(0, false, DecimalPlaces::Floating));
    state_.startsNew = true;
    state_.newNumber = false;
}

void Entry::clearEntry() {
    show(0, "0");
    state_.startsNew = true;
}

// Only while a number is being typed: after an operator, a result or CE there is nothing typed
// to take back. Once no digit is left, the display is "0" and the next digit starts anew.
void Entry::backspace() {
    if (state_.startsNew || state_.text.empty())
        return;
    std::string text = state_.text;
    text.pop_back();
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        type("0");
        state_.startsNew = true;
        return;
    }
    type(std::move(text));
}

void Entry::paste(std::string typed) {
    // An amount from elsewhere, with no more places than the setting keeps, comes whole like a
    // recalled number: shown in the places form, and the next digit starts a new number. One
    // with more places, and any in F, is shown as typed and typing goes on after it.
    if (formats_.places() != DecimalPlaces::Floating) {
        const Decimal value = formats_.read(typed);
        if (formats_.rounded(value) == value) {
            show(value, formats_.signedText(value, true));
            state_.startsNew = true;
            state_.newNumber = true;
            return;
        }
    }
    // Digits typed next extend the number only where they would extend its value: not after an
    // exponent ("1E+300" then 5 starts a new number).
    const bool exponent = typed.find('E') != std::string::npos;
    // As the digit keys write it: a 1 that starts a number keeps a blank before it.
    if (!typed.empty() && typed.front() == '1')
        typed.insert(0, " ");
    type(std::move(typed));
    state_.typedWhole = false;
    state_.startsNew = exponent;
    state_.newNumber = true;
}

}  // namespace rachomat
