#include "frontend/frontend.h"

#include <algorithm>

#include "core/formats.h"
#include "core/number_text.h"
#include "frontend/layout.h"

namespace rachomat {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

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

// The text as "-digits.digitsEexponent", or nothing when it is not one number: an optional sign,
// the whole part (grouped or not), at most one decimal point ("." or ","; where both appear the
// last one is the point and the other groups digits), an optional exponent, and an optional
// "zł" or "PLN" after it.
std::optional<std::string> normalizedNumber(std::string_view text) {
    std::string_view t = trimmed(text);
    for (std::string_view unit : {std::string_view("zł"), std::string_view("PLN")}) {
        if (t.ends_with(unit)) {
            t.remove_suffix(unit.size());
            while (!t.empty()) {
                const std::size_t last = t.size() - 1;
                std::size_t length = 0;
                for (std::string_view s : kGroupSpaces) {
                    if (t.ends_with(s))
                        length = s.size();
                }
                if (length == 0 && (t[last] == '\t' || t[last] == '\r' || t[last] == '\n'))
                    length = 1;
                if (length == 0)
                    break;
                t.remove_suffix(length);
            }
            break;
        }
    }
    std::string n;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        if (t[0] == '-')
            n = "-";
        t.remove_prefix(1);
    }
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

constexpr std::size_t kMostDigits = 15;

}  // namespace

std::optional<Command> commandOfCtrl(char letter) {
    switch (letter) {
        case 'M':
            return Command::MemoryStore;
        case 'P':
            return Command::MemoryAdd;
        case 'Q':
            return Command::MemorySubtract;
        case 'R':
            return Command::MemoryRecall;
        case 'L':
            return Command::MemoryClear;
        default:
            return std::nullopt;
    }
}

PastedText readPastedNumber(std::string_view text) {
    const auto normalized = normalizedNumber(text);
    if (!normalized)
        return {};
    const Decimal value = Decimal::parse(*normalized);
    // What is shown is what is used: a number longer than the display is refused, not rounded.
    if (significantDigits(value) > kMostDigits)
        return {std::nullopt, kTooManyDigitsHeard};
    // A number the calculator could not hold is no number to it.
    if (!inRange(value))
        return {};
    return {plainForm(value, "."), nullptr};
}

std::string copiedText(const Screen& screen, std::string_view separator) {
    std::string text(trimmed(screen.display));
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

std::optional<std::string> heardAfter(Command command, const Screen& before, const Screen& after) {
    // The commands without a control of their own: the memory says what it holds, a recalled
    // number is heard as any result.
    switch (command) {
        case Command::MemoryStore:
        case Command::MemoryAdd:
        case Command::MemorySubtract:
            return kMemoryHeard + (after.memory.empty() ? std::string("0") : after.memory);
        case Command::MemoryClear:
            return std::string(kMemoryEmptyHeard);
        case Command::MemoryRecall:
            return std::string(trimmed(after.display));
        case Command::RecallTapeRow:
            if (after.display != before.display || after.display.empty())
                return std::string(trimmed(after.display));
            return std::nullopt;
        default:
            break;
    }
    switch (heardOf(command)) {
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
    const auto command = commandOf(control);
    if (command)
        return run(*command);  // false, and nothing done, while the command is not enabled
    hideNotice();  // at any click, even one on a control without a command
    return isEnabled(engine_.screen(), control);  // a label or a frame does nothing
}

bool Frontend::run(Command command, std::string_view text) {
    hideNotice();
    const int boxes = boxesShown_;
    if (!engine_.run(command, text))
        return false;
    render();
    if (engine_.refused())
        surface_.beep();
    if (boxesShown_ != boxes)
        return true;  // a box was read; the display did not change or is not the news
    if (const auto heard = heardAfter(command, engine_.previousScreen(), engine_.screen()))
        surface_.announce(*heard);
    return true;
}

void Frontend::backspace() {
    run(Command::Backspace);
}

void Frontend::clearEntry() {
    run(Command::ClearEntry);
}

bool Frontend::recallTapeRow(std::size_t row) {
    return run(Command::RecallTapeRow, std::to_string(row + 1));
}

void Frontend::clearTapeRows() {
    run(Command::ClearTapeRows);
}

std::string Frontend::tapeRowsText(const std::vector<std::size_t>& rows) const {
    std::string text;
    for (std::size_t row : rows) {
        if (row < engine_.tapeRows().size())
            text += engine_.tapeRows()[row].text + "\n";
    }
    return text;
}

void Frontend::copyTapeRows(const std::vector<std::size_t>& rows) {
    hideNotice();
    if (rows.empty())
        return;
    std::vector<std::size_t> inOrder = rows;  // as the rows stand, whatever order they were picked
    std::sort(inOrder.begin(), inOrder.end());
    surface_.setClipboardText(tapeRowsText(inOrder));
}

void Frontend::choose(const MenuItem& item, const std::vector<std::size_t>& selectedRows) {
    if (item.command) {
        run(*item.command);
        return;
    }
    switch (item.action) {
        case WindowAction::ToggleTapePane:
            hideNotice();
            surface_.toggleTapePane();
            break;
        case WindowAction::CopyTapeRows:
            copyTapeRows(selectedRows);
            break;
        case WindowAction::ClearTapeRows:
            clearTapeRows();
            break;
        case WindowAction::None:
            break;
    }
}

void Frontend::copy() {
    hideNotice();
    surface_.setClipboardText(copiedText(engine_.screen(), engine_.decimalSeparator()));
}

bool Frontend::paste() {
    hideNotice();
    const PastedText pasted = readPastedNumber(surface_.clipboardText());
    if (pasted.number) {
        run(Command::Paste, *pasted.number);
        return true;
    }
    // Told without a box, which would take the focus: a beep, a notice at the display, and the
    // same words for a screen reader.
    surface_.beep();
    surface_.showNotice(pasted.refusal);
    noticeShown_ = true;
    surface_.announce(pasted.refusal);
    return false;
}

bool Frontend::key(const KeyStroke& stroke) {
    if (stroke.ctrl && !stroke.alt && !stroke.shift) {
        if (const auto command = commandOfCtrl(stroke.letter)) {
            run(*command);
            return true;
        }
        switch (stroke.letter) {
            case 'C':
                copy();
                return true;
            case 'V':
                paste();
                return true;
            case 'T':
                hideNotice();
                surface_.toggleTapePane();
                return true;
            default:
                break;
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
