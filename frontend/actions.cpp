/*
 * Holds one table of everything the window can do, and the lookups over it. Each row names a
 * command or a window action, its menu labels, up to two shortcuts, where those keys work, its
 * menus, its --help line and its replay word. actionOf and actionByWord turn a command, window
 * action or word into a row index. actionForKey turns a keystroke into the first row, in table
 * order, that works in the current pane and whose key matches. shortcutText and keysHelp render
 * the shortcuts as text for menus and for --help.
 */
#include "frontend/actions.h"

namespace rachomat {
namespace {

using W = WindowAction;
using P = KeyPlace;

// A letter shortcut with Ctrl held and Shift optional. Its named key is kNoNamedKey, so matches
// compares only the letter.
constexpr Shortcut ctrl(char letter, bool withShift = false) {
    return {letter, kNoNamedKey, true, withShift};
}

// Submenu titles. The rows sharing one title make up that submenu, in table order.
constexpr const char* kPlacesMenu = "Miejsca po przecinku";
constexpr const char* kRoundingMenu = "Zaokrąglanie";
constexpr const char* kVatRateMenu = "Stawka VAT";
constexpr const char* kLogicMenu = "Logika";
// A named-key shortcut. Its letter is 0, so matches compares the named code instead;
// named(kInsert, false, true) is Shift+Insert.
constexpr Shortcut named(unsigned key, bool withCtrl = false, bool withShift = false) {
    return {0, key, withCtrl, withShift};
}

// clang-format off
// Columns: command, window action, label, label while on, key, other key, where the keys work,
// menus, a separator after the item, what --help says, the replay's word, the submenu. The menus
// list their items in this order; a submenu's items stand together.
constexpr Action kActions[] = {
    {std::nullopt,              W::ToggleTapePane,      "Pokaż taśmę", "Ukryj taśmę", ctrl('T'), {}, P::Anywhere, kWindowMenu | kSystemMenu, true, "show or hide the tape on screen"},
    {Command::MemoryStore,      W::None, "Zapamiętaj liczbę (MS)",  "", ctrl('M'), {}, P::Anywhere, kWindowMenu, false, "memory: store the number, MS", "memory-store"},
    {Command::MemoryAdd,        W::None, "Dodaj do pamięci (M+)",   "", ctrl('P'), {}, P::Anywhere, kWindowMenu, false, "memory: add the number, M+", "memory-add"},
    {Command::MemorySubtract,   W::None, "Odejmij od pamięci (M-)", "", ctrl('Q'), {}, P::Anywhere, kWindowMenu, false, "memory: subtract the number, M-", "memory-subtract"},
    {Command::MemoryRecall,     W::None, "Przywołaj pamięć (MR)",   "", ctrl('R'), {}, P::Anywhere, kWindowMenu, false, "memory: recall, MR", "memory-recall"},
    {Command::MemoryClear,      W::None, "Wyczyść pamięć (MC)",     "", ctrl('L'), {}, P::Anywhere, kWindowMenu, true, "memory: clear, MC", "memory-clear"},
    {Command::GrandTotal,       W::None, "", "", ctrl('G'), {}, P::Anywhere, kNoMenu, false, "grand total: show it, GT (pressed again at once: clear it)", "grand-total"},
    {Command::ClearGrandTotal,  W::None, "Wyczyść GT", "", {}, {}, P::Anywhere, kWindowMenu, false, "", "grand-total-clear"},
    {Command::AddVat,           W::None, "+VAT (brutto)", "", ctrl('B'), {}, P::Anywhere, kWindowMenu, false, "VAT: net to gross, +VAT", "add-vat"},
    {Command::RemoveVat,        W::None, "\u2212VAT (netto)", "", ctrl('N'), {}, P::Anywhere, kWindowMenu, true, "VAT: gross to net, -VAT", "remove-vat"},
    {Command::DecimalsFloating, W::None, "F", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::Decimals0,        W::None, "0", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::Decimals1,        W::None, "1", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::Decimals2,        W::None, "2", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::Decimals3,        W::None, "3", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::Decimals4,        W::None, "4", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::DecimalsAmounts,  W::None, "A", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kPlacesMenu},
    {Command::RoundHalfUp,      W::None, "5/4", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kRoundingMenu},
    {Command::RoundUp,          W::None, "w górę \u2191", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kRoundingMenu},
    {Command::RoundDown,        W::None, "w dół \u2193", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kRoundingMenu},
    {Command::VatRate23,        W::None, "23%", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kVatRateMenu},
    {Command::VatRate8,         W::None, "8%", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kVatRateMenu},
    {Command::VatRate5,         W::None, "5%", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, true, "", "", kVatRateMenu},
    {Command::LogicCalculator,  W::None, "Kalkulator", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, false, "", "", kLogicMenu},
    {Command::LogicAddingMachine, W::None, "Sumator", "", {}, {}, P::Anywhere, kWindowMenu | kSystemMenu, true, "", "", kLogicMenu},
    {Command::NextLogic,        W::None, "", "", ctrl('K'), {}, P::Anywhere, kNoMenu, false, "logic of + - = and %, in turn: calculator, adding machine"},
    {Command::Subtotal,         W::None, "Podsuma", "", named(kEnter, true), {}, P::Anywhere, kWindowMenu, true, "subtotal: the running total, the calculation going on", "subtotal"},
    {Command::NextDecimals,     W::None, "", "", ctrl('D'), {}, P::Anywhere, kNoMenu, false, "decimal places of results, in turn: F, 0 to 4, A"},
    {Command::NextRounding,     W::None, "", "", ctrl('D', true), {}, P::Anywhere, kNoMenu, false, "rounding of results, in turn: 5/4, up, down"},
    {std::nullopt,              W::CopyTapeRows,        "Kopiuj", "", ctrl('C'), named(kInsert, true), P::InTapePane, kTapePaneMenu, false, "in the tape pane: copy the selected rows"},
    {std::nullopt,              W::CorrectTapeRow,      "Popraw", "", named(kF2), {}, P::InTapePane, kTapePaneMenu, false, "in the tape pane, on a keyed amount: correct it, and everything after it follows"},
    {std::nullopt,              W::DeleteTapeRow,       "Usuń pozycję", "", named(kDelete), {}, P::InTapePane, kTapePaneMenu, false, "in the tape pane, on a keyed amount: delete it with the key that took it"},
    {std::nullopt,              W::InsertTapeRow,       "Wstaw pozycję…", "", named(kInsert), {}, P::InTapePane, kTapePaneMenu, false, "in the tape pane, on a keyed amount: key an amount with its sign before it"},
    {std::nullopt,              W::NoteTapeRow,         "Opis…", "", named(kF2), {}, P::InTapePane, kTapePaneMenu, true, "in the tape pane: write a note beside the row"},
    {std::nullopt,              W::PrintTape,           "Drukuj taśmę…", "", ctrl('P', true), {}, P::Anywhere, kWindowMenu | kTapePaneMenu, false, "print the tape: the rows selected in the pane, or all"},
    {std::nullopt,              W::SaveTape,            "Zapisz taśmę jako…", "", ctrl('S', true), {}, P::Anywhere, kWindowMenu | kTapePaneMenu, true, "save the tape as CSV for a spreadsheet, or as text"},
    {Command::Undo,             W::None,                "Cofnij", "", ctrl('Z'), {}, P::Anywhere, kWindowMenu | kTapePaneMenu, false, "undo the last correction, tape cleared, new session or kept day removed", "undo"},
    {Command::Redo,             W::None,                "Ponów", "", ctrl('Y'), {}, P::Anywhere, kWindowMenu | kTapePaneMenu, false, "redo the last correction undone", "redo"},
    {Command::ClearTapeRows,    W::None,                "Wyczyść taśmę", "", {}, {}, P::Anywhere, kTapePaneMenu, false, "", "clear-tape"},
    {Command::NewSession,       W::None,                "Nowa sesja", "", {}, {}, P::Anywhere, kWindowMenu | kTapePaneMenu, true, "", "new-session"},
    {std::nullopt,              W::KeptDays,            "Poprzednie taśmy…", "", {}, {}, P::Anywhere, kWindowMenu | kTapePaneMenu, false, ""},
    {Command::CloseDay,         W::None,                "Wróć do bieżącej taśmy", "", {}, {}, P::Anywhere, kWindowMenu | kTapePaneMenu, false, "", "close-day"},
    {std::nullopt,              W::RememberSession,     "Pamiętaj sesję", "", {}, {}, P::Anywhere, kWindowMenu | kTapePaneMenu, true, "", "remember-session"},
    {std::nullopt,              W::CopyNumber,          "", "", ctrl('C'), named(kInsert, true), P::OutsideTapePane, kNoMenu, false, "copy the number"},
    {std::nullopt,              W::PasteNumber,         "", "", ctrl('V'), named(kInsert, false, true), P::Anywhere, kNoMenu, false, "paste a number"},
    {Command::Backspace,        W::None,                "", "", named(kBackspace), {}, P::Anywhere, kNoMenu, false, "takes back the last typed digit"},
    {Command::ClearEntry,       W::None,                "", "", named(kDelete), {}, P::OutsideTapePane, kNoMenu, false, "clears only the number being entered"},
    {std::nullopt,              W::RecallCurrentRow,    "", "", named(kEnter), {}, P::InTapePane, kNoMenu, false, "in the tape pane: put the row's number on the display"},
    {std::nullopt,              W::LeaveTapePane,       "", "", named(kEscape), {}, P::InTapePane, kNoMenu, false, "in the tape pane: back to the keypad"},
    {std::nullopt,              W::SwitchTapePaneFocus, "", "", named(kF6), {}, P::Anywhere, kNoMenu, false, "between the keypad and the tape pane"},
};
// clang-format on

bool matches(const Shortcut& key, const KeyStroke& stroke) {
    // An empty shortcut never matches, and neither does any stroke with Alt. Ctrl and Shift must
    // agree exactly, so Ctrl+Shift+D reaches NextRounding and not NextDecimals, and Ctrl+Shift+P
    // reaches PrintTape and not MemoryAdd.
    if (!key || stroke.alt || key.ctrl != stroke.ctrl || key.shift != stroke.shift)
        return false;
    // A letter shortcut is compared by its letter alone and a named one by its code alone, the
    // modifiers having been checked above.
    return key.letter != 0 ? stroke.letter == key.letter : stroke.named == key.named;
}

// Anywhere keys work in both places. The others work only where they belong: Delete in the tape
// pane is DeleteTapeRow, and outside it is ClearEntry.
bool worksIn(KeyPlace place, bool inTapePane) {
    return place == KeyPlace::Anywhere || (place == KeyPlace::InTapePane) == inTapePane;
}

// Names for the named key codes used in shortcut labels. An unknown code gives an empty name, so
// its label ends with the modifiers alone.
const char* namedKeyText(unsigned key) {
    switch (key) {
        case kEscape:
            return "Esc";
        case kDelete:
            return "Delete";
        case kEnter:
            return "Enter";
        case kBackspace:
            return "Backspace";
        case kInsert:
            return "Insert";
        case kF6:
            return "F6";
        case kF9:
            return "F9";
        case kF2:
            return "F2";
        default:
            return "";
    }
}

}  // namespace

// The whole table, in the order the menus list their items.
std::span<const Action> actions() {
    return kActions;
}

// Linear search for the first row with this command. When no row has it, the result equals the
// table's size, so callers must check it before indexing.
std::size_t actionOf(Command command) {
    std::size_t i = 0;
    while (i < std::size(kActions) && kActions[i].command != command) ++i;
    return i;
}

// The same search by window action. It also returns the table's size when nothing matches.
std::size_t actionOf(WindowAction action) {
    std::size_t i = 0;
    while (i < std::size(kActions) && kActions[i].windowAction != action) ++i;
    return i;
}

// Rows with an empty replay word are skipped, so an empty word finds nothing. The first row
// carrying the word wins.
std::optional<std::size_t> actionByWord(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kActions); ++i) {
        if (*kActions[i].word != '\0' && word == kActions[i].word)
            return i;
    }
    return std::nullopt;
}

// The first row in table order wins. Ctrl+C gives CopyTapeRows in the tape pane and CopyNumber
// elsewhere, because worksIn rules out the other row. Both shortcuts of a row are tried, so
// Ctrl+Insert reaches the same rows as Ctrl+C.
std::optional<std::size_t> actionForKey(const KeyStroke& stroke, bool inTapePane) {
    for (std::size_t i = 0; i < std::size(kActions); ++i) {
        const Action& a = kActions[i];
        if (worksIn(a.place, inTapePane) && (matches(a.key, stroke) || matches(a.otherKey, stroke)))
            return i;
    }
    return std::nullopt;
}

// An empty shortcut gives an empty text. Otherwise the modifiers come first and then the key:
// ctrl('D', true) gives "Ctrl+Shift+D".
std::string shortcutText(const Shortcut& key) {
    if (!key)
        return {};
    std::string text = key.ctrl ? "Ctrl+" : "";
    if (key.shift)
        text += "Shift+";
    // Appends the letter as one character, so ctrl('T') gives "Ctrl+T".
    if (key.letter != 0)
        return text + key.letter;
    return text + namedKeyText(key.named);
}

// Builds one line per row that has help text, in table order, for example "  Ctrl+C or Ctrl+Insert
// (in the tape pane: copy the selected rows)". Rows with an empty help text, such as the submenu
// items, are left out.
std::string keysHelp() {
    std::string text;
    for (const Action& a : kActions) {
        // An empty help text keeps the row out of --help, even when the row has a shortcut.
        if (*a.help == '\0')
            continue;
        text += "  " + shortcutText(a.key);
        if (a.otherKey)
            text += " or " + shortcutText(a.otherKey);
        text += std::string(" (") + a.help + ")\n";
    }
    return text;
}

}  // namespace rachomat
