#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/form1.h"
#include "core/number_text.h"

namespace rachomat {

void Form1::digit(char d) {
    // Compared with the text "0" exactly: " 0" (after CE) or "0." still get extended.
    if (okno.displayText() == "0" || stan.nowaliczba != kFalse) {
        // A 1 that starts a number keeps a blank before it.
        okno.setDisplayText(d == '1' ? " " : "");
    }
    stan.nowaliczba = kFalse;
    stan.numberEntered = kTrue;
    okno.setDisplayText(okno.displayText() + d);
}

void Form1::przycisk0_Click() {
    digit('0');
}
void Form1::przycisk1_Click() {
    digit('1');
}
void Form1::przycisk2_Click() {
    digit('2');
}
void Form1::przycisk3_Click() {
    digit('3');
}
void Form1::przycisk4_Click() {
    digit('4');
}
void Form1::przycisk5_Click() {
    digit('5');
}
void Form1::przycisk6_Click() {
    digit('6');
}
void Form1::przycisk7_Click() {
    digit('7');
}
void Form1::przycisk8_Click() {
    digit('8');
}
void Form1::przycisk9_Click() {
    digit('9');
}

// Puts "." whatever the caption and the locale say. Like a digit it starts a new number
// ("0.") when one is due, so the point is not lost to the digit after it.
void Form1::przecinek_Click() {
    if (stan.nowaliczba != kFalse) {
        okno.setDisplayText("0.");
        stan.nowaliczba = kFalse;
    } else if (const std::string text = okno.displayText(); text.find('.') == std::string::npos) {
        okno.setDisplayText(text + ".");
    }
    stan.numberEntered = kTrue;
}

void Form1::znak_Click() {
    okno.setDisplayText(signedText(0 - readDisplay()));
}

void Form1::przyciskce_Click() {
    stan.wynik = 0;
    stan.pamiec = 0;
    stan.dzialanie = kNone;
    okno.setDisplayText(signedText(stan.wynik));
    for (int panel = 1; panel <= 3; ++panel) okno.setPanelText(panel, "");
    stan.nowaliczba = kTrue;
    stan.numberEntered = kFalse;
}

// Only while a number is being typed: after an operator, a result or CE there is nothing typed
// to take back. Once no digit is left, the display is "0" and the next digit starts anew.
void Form1::backspace() {
    if (stan.nowaliczba != kFalse)
        return;
    std::string text = okno.displayText();
    if (text.empty())
        return;
    text.pop_back();
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        okno.setDisplayText("0");
        stan.nowaliczba = kTrue;
        return;
    }
    okno.setDisplayText(text);
}

namespace {

// An optional minus, digits with at most one point ("." or ","), an optional exponent. Scanned
// by hand: the standard library's regex matching recurses once per character and overflows the
// stack on a clipboard of some ten thousand digits.
bool isPastableNumber(std::string_view t) {
    const auto digits = [&t](std::size_t& i) {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    std::size_t mantissa = digits(i);
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        mantissa += digits(i);
    }
    if (mantissa == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digits(i) == 0)
            return false;
    }
    return i == t.size();
}

}  // namespace

bool Form1::paste(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    std::string typed = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (!isPastableNumber(typed))
        return false;
    std::replace(typed.begin(), typed.end(), ',', '.');
    // A number the calculator could not hold is no number to it.
    if (!std::isfinite(lenientReading(typed, ".")))
        return false;
    // As the digit keys write it: a 1 that starts a number keeps a blank before it.
    if (typed.front() == '1')
        typed.insert(0, " ");
    okno.setDisplayText(typed);
    stan.nowaliczba = kFalse;
    stan.numberEntered = kTrue;
    return true;
}

}  // namespace rachomat
