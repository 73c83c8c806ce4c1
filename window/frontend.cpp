#include "window/frontend.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "window/layout.h"

namespace rachomat {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Scanned by hand: the standard library's regex matching recurses once per character and
// overflows the stack on a clipboard of some ten thousand digits.
bool isOneNumber(std::string_view t) {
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

// "1 234,56" as Polish writes it: groups of three digits before the decimal separator, each
// after one space (a blank, a no-break space or a narrow no-break space), taken without the
// spaces. Any other text is left as it is.
std::string withoutGroupSpaces(std::string_view text) {
    static constexpr std::string_view kSpaces[] = {" ", "\u00A0", "\u202F"};
    std::string digits;
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::size_t group = 0;  // digits in the group being read
    bool grouped = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            ++group;
            continue;
        }
        const auto space =
            std::find_if(std::begin(kSpaces), std::end(kSpaces),
                         [&](std::string_view s) { return text.substr(i).starts_with(s); });
        if (space == std::end(kSpaces))
            break;
        // A space ends a group of one to three digits (the first) or of exactly three.
        if (group == 0 || group > 3 || (grouped && group != 3))
            return std::string(text);
        grouped = true;
        group = 0;
        i += space->size() - 1;
    }
    if (!grouped || group != 3)
        return std::string(text);
    return std::string(text.starts_with('-') ? "-" : "") + digits + std::string(text.substr(i));
}

}  // namespace

std::optional<std::string> readPastedNumber(std::string_view text) {
    const std::string grouped = withoutGroupSpaces(trimmed(text));
    const std::string_view number = grouped;
    if (!isOneNumber(number))
        return std::nullopt;
    std::string typed(number);
    std::replace(typed.begin(), typed.end(), ',', '.');
    // Shown with its zero before a bare point, as every number on the display.
    const std::size_t point = typed.front() == '-' ? 1 : 0;
    if (typed[point] == '.')
        typed.insert(point, "0");
    // A number the calculator could not hold is no number to it.
    if (!std::isfinite(lenientReading(typed, ".")))
        return std::nullopt;
    return typed;
}

std::string copiedText(const Screen& screen) {
    return std::string(trimmed(screen.display));
}

std::optional<std::string> heardAfter(Control control, const Screen& before, const Screen& after) {
    switch (layoutEntry(control).heard) {
        case Heard::Display:
            return std::string(trimmed(after.display));
        case Heard::DisplayIfChanged:
            // An operator key speaks only when it carried out a chained step.
            if (after.display != before.display)
                return std::string(trimmed(after.display));
            return std::nullopt;
        case Heard::Mode:
            return kModeHeard[after.statisticsMode ? 1 : 0];
        case Heard::Nothing:
            break;
    }
    return std::nullopt;
}

Frontend::Frontend(Surface& surface, std::string decimalSeparator)
    : surface_(surface), engine_(*this, std::move(decimalSeparator)) {}

void Frontend::start() {
    surface_.render(engine_.screen(), nullptr);
}

Answer Frontend::messageBox(const std::string& text, Buttons buttons, Icon icon,
                            const std::string& title) {
    ++boxesShown_;
    return surface_.messageBox(text, buttons, icon, title);
}

std::optional<std::string> Frontend::chooseTapeFile() {
    return surface_.chooseTapeFile();
}

// The window draws what the last command changed, against the screen before it.
void Frontend::render() {
    if (engine_.lastChanges() != 0)
        surface_.render(engine_.screen(), &engine_.previousScreen());
}

void Frontend::hideNotice() {
    if (noticeShown_)
        surface_.hideNotice();
    noticeShown_ = false;
}

bool Frontend::click(Control control) {
    hideNotice();
    const int boxes = boxesShown_;
    if (!engine_.press(control))
        return false;
    render();
    if (engine_.refused())
        surface_.beep();
    if (boxesShown_ != boxes)
        return true;  // a box was read; the display did not change or is not the news
    if (const auto heard = heardAfter(control, engine_.previousScreen(), engine_.screen()))
        surface_.announce(*heard);
    return true;
}

void Frontend::backspace() {
    hideNotice();
    engine_.backspace();
    render();
}

void Frontend::clearEntry() {
    hideNotice();
    engine_.clearEntry();
    render();
    surface_.announce(std::string(trimmed(engine_.screen().display)));
}

void Frontend::copy() {
    hideNotice();
    surface_.setClipboardText(copiedText(engine_.screen()));
}

bool Frontend::paste() {
    hideNotice();
    if (const auto typed = readPastedNumber(surface_.clipboardText())) {
        engine_.paste(*typed);
        render();
        return true;
    }
    // Told without a box, which would take the focus: a beep, a notice at the display, and the
    // same words for a screen reader.
    surface_.beep();
    surface_.showNotice(kNotANumberHeard);
    noticeShown_ = true;
    surface_.announce(kNotANumberHeard);
    return false;
}

bool Frontend::key(const KeyStroke& stroke) {
    if (stroke.ctrl && !stroke.alt && !stroke.shift) {
        if (stroke.letter == 'C') {
            copy();
            return true;
        }
        if (stroke.letter == 'V') {
            paste();
            return true;
        }
    }
    if (stroke.ctrl || stroke.alt)
        return false;
    if (stroke.named == kBackspace || stroke.named == kDelete) {
        if (stroke.shift)
            return false;
        if (stroke.named == kBackspace)
            backspace();
        else
            clearEntry();
        return true;
    }
    // Exactly a click on the control, which keeps the focus where it was; a disabled control
    // ignores it.
    if (const auto control = controlForKey(stroke.typed, stroke.named)) {
        click(*control);
        return true;
    }
    return false;
}

}  // namespace rachomat
