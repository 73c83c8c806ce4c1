/*
 * Describes every control of the window in one table, kLayout, and answers questions about it:
 * where a control stands (in twips), its caption and spoken name, its keys, what is heard after a
 * click, and the control it lies in. windowLayout and layoutEntry hand out rows of the table, and
 * layoutEntry finds a row by the Control's numeric value, so the rows must stay in the order of
 * Control. heardOf builds a table per command once from the same rows. isEnabled and checkValue
 * read a control's state off a Screen. controlForKey and the two key hints read each row's keys,
 * and the hints turn them into Polish text.
 */
#include "frontend/layout.h"

#include <cstring>
#include <vector>

namespace rachomat {
namespace {

using K = ControlKind;
using C = Control;
using H = Heard;
using Do = Command;
// CE clears the number being typed first, everything when pressed again.
constexpr const char* kClearHint = "raz: liczba, dwa razy: wszystko";
// Aligned to the bottom: its top is the client height less its own height.
constexpr int kStatusBarTop = kClientHeight - kStatusBarHeight;

// clang-format off
// Columns: control, the command a click gives, kind, caption, left, top, width, height, spoken name
// (nullptr: the caption), keys, what is heard after a click, the control it lies in.
const std::array<ControlLayout, kControlCount> kLayout{{
    {C::Toolbar1,        kNoCommand,            K::ToolStrip,  "",                  0, 0, kClientWidth, 420,                          "Tryb pracy i zapis do pliku",  {}},
    {C::Check2,          Do::SwitchStatisticsMode,K::CheckBox,   "Tryb Statystyczny", 120, 120, 1935, 255,                              nullptr,                        {},                      H::Mode,       C::Toolbar1},
    // 14 pixels high rather than 13: the box of a check box is 14 pixels, and none is cut off.
    {C::Check1,          Do::SwitchTape,        K::CheckBox,   "Zapis do pliku",    2160, 120, 1935, 210,                             nullptr,                        {},                      H::Nothing,    C::Toolbar1},
    {C::Command1,        Do::ChooseTapeFile,    K::Button,     "Przegladaj",        3960, 0, 1215, 375,                               "Przeglądaj",                   {},                      H::Nothing,    C::Toolbar1},
    {C::wyswietlacz,     kNoCommand,            K::Display,    "0",                 0, 1080, 4095, 525,                               "Wyświetlacz",                  {}},
    {C::przycisk7,       Do::Digit7,            K::Button,     "7",                 120, 1800, 615, 375,                              nullptr,                        {"7"}},
    {C::przycisk8,       Do::Digit8,            K::Button,     "8",                 840, 1800, 615, 375,                              nullptr,                        {"8"}},
    {C::przycisk9,       Do::Digit9,            K::Button,     "9",                 1560, 1800, 615, 375,                             nullptr,                        {"9"}},
    {C::przycisk4,       Do::Digit4,            K::Button,     "4",                 120, 2280, 615, 375,                              nullptr,                        {"4"}},
    {C::przycisk5,       Do::Digit5,            K::Button,     "5",                 840, 2280, 615, 375,                              nullptr,                        {"5"}},
    {C::przycisk6,       Do::Digit6,            K::Button,     "6",                 1560, 2280, 615, 375,                             nullptr,                        {"6"}},
    {C::przycisk1,       Do::Digit1,            K::Button,     "1",                 120, 2760, 615, 375,                              nullptr,                        {"1"}},
    {C::przycisk2,       Do::Digit2,            K::Button,     "2",                 840, 2760, 615, 375,                              nullptr,                        {"2"}},
    {C::przycisk3,       Do::Digit3,            K::Button,     "3",                 1560, 2760, 615, 375,                             nullptr,                        {"3"}},
    {C::przycisk0,       Do::Digit0,            K::Button,     "0",                 120, 3240, 615, 375,                              nullptr,                        {"0"}},
    // The keypad's decimal key types "," or "." as the keyboard layout has it.
    {C::przecinek,       Do::Point,             K::Button,     ",",                 840, 3240, 615, 375,                              "Przecinek dziesiętny",         {",."}},
    {C::rownasie,        Do::Equals,            K::Button,     "=",                 1560, 3240, 1095, 375,                            "Równa się",                    {"=", kEnter},           H::Display},
    {C::dziel,           Do::Divide,            K::Button,     "/",                 2760, 1800, 615, 375,                             "Dzielenie",                    {"/"},                   H::DisplayIfChanged},
    {C::mnoz,            Do::Multiply,          K::Button,     "*",                 2760, 2280, 615, 375,                             "Mnożenie",                     {"*"},                   H::DisplayIfChanged},
    {C::minus,           Do::Subtract,          K::Button,     "-",                 2760, 2760, 615, 375,                             "Odejmowanie",                  {"-"},                   H::DisplayIfChanged},
    {C::dodaj,           Do::Add,               K::Button,     "+",                 2760, 3240, 615, 375,                             "Dodawanie",                    {"+"},                   H::DisplayIfChanged},
    {C::znak,            Do::ChangeSign,        K::Button,     "+/-",               3480, 1800, 615, 375,                             "Zmiana znaku",                 {"", kF9},               H::Display},
    {C::przycisksqrt,    Do::Square,            K::Button,     "X ^2",              3480, 2280, 615, 375,                             "Kwadrat",                      {"q"},                   H::Display},
    {C::przyciskx3,      Do::Cube,              K::Button,     "X ^ 3",             3480, 2760, 615, 375,                             "Sześcian",                     {"#"},                   H::Display},
    {C::przycisksqr,     Do::SquareRoot,        K::Button,     "sqr",               3480, 3240, 615, 375,                             "Pierwiastek kwadratowy",       {"@"},                   H::Display},
    {C::ln,              Do::NaturalLogarithm,  K::Button,     "ln",                4200, 1800, 615, 375,                             "Logarytm naturalny",           {"n"},                   H::Display},
    {C::przycisklog,     Do::DecimalLogarithm,  K::Button,     "log",               4200, 2280, 615, 375,                             "Logarytm dziesiętny",          {"l"},                   H::Display},
    {C::przycisksinus,   Do::Sine,              K::Button,     "SinX",              4200, 2760, 615, 375,                             "Sinus",                        {"s"},                   H::Display},
    {C::przyciskcosinus, Do::Cosine,            K::Button,     "CosX",              4200, 3240, 615, 375,                             "Cosinus",                      {"o"},                   H::Display},
    {C::przyciskce,      Do::ClearAll,          K::Button,     "CE",                4920, 1320, 615, 855,                             "Zerowanie",                    {"", kEscape, kClearHint}, H::Display},
    {C::procent,         Do::Percent,           K::Button,     "%",                 4920, 2280, 615, 375,                             "Procent",                      {"%"},                   H::Display},
    {C::przycisktg,      Do::Tangent,           K::Button,     "tg X",              4920, 2760, 615, 375,                             "Tangens",                      {"t"},                   H::Display},
    {C::przyciskctg,     Do::Cotangent,         K::Button,     "ctg X",             4920, 3240, 615, 375,                             "Cotangens",                    {"g"},                   H::Display},
    {C::Frame1,          kNoCommand,            K::Frame,      "Tryb Statystyczny", 6600, 1560, 2775, 2415,                           nullptr,                        {}},
    {C::srednia,         Do::Mean,              K::Button,     "Srednia",           6720, 2040, 1215, 375,                            "Średnia",                      {},                      H::Display,    C::Frame1},
    {C::mediana,         Do::Median,            K::Button,     "Mediana",           6720, 2520, 1215, 375,                            nullptr,                        {},                      H::Display,    C::Frame1},
    {C::wariancja,       Do::Variance,          K::Button,     "Wariancja",         6720, 3000, 1215, 375,                            nullptr,                        {},                      H::Display,    C::Frame1},
    {C::odchylenie,      Do::StandardDeviation, K::Button,     "Odch.Stand",        6720, 3480, 1215, 375,                            "Odchylenie standardowe",       {},                      H::Display,    C::Frame1},
    {C::zatwierdz,       Do::AddToList,         K::Button,     "ZATWIERDZ",         8040, 2040, 1215, 1815,                           "Dodaj liczbę do listy danych", {"", kInsert},           H::Nothing,    C::Frame1},
    {C::Command2,        Do::About,             K::Button,     "o programie",       9480, 3720, 1215, 255,                            "O programie",                  {}},
    {C::Label2,          kNoCommand,            K::Label,      "Pamiec",            0, 3960, 1455, 255,                               "Pamięć",                       {}},
    {C::Label3,          kNoCommand,            K::Label,      "Wynik działania",   1440, 3960, 1455, 255,                            nullptr,                        {}},
    {C::Label4,          kNoCommand,            K::Label,      "Rodzaj działania",  2880, 3960, 1575, 255,                            nullptr,                        {}},
    {C::Label5,          kNoCommand,            K::Label,      "Tryb pracy",        4440, 3960, 1455, 255,                            nullptr,                        {}},
    {C::StatusBar1,      kNoCommand,            K::StatusBar,  "",                  0, kStatusBarTop, kClientWidth, kStatusBarHeight, "Pasek stanu",                  {}},
    {C::CommonDialog1,   kNoCommand,            K::FileDialog, "",                  0, 0, 0, 0,                                       nullptr,                        {}},
}};
// clang-format on

}  // namespace

const std::array<ControlLayout, kControlCount>& windowLayout() {
    return kLayout;
}

// The Control's numeric value is the row's index, with no check: a row moved out of enum order
// would hand back another control's layout.
const ControlLayout& layoutEntry(Control control) {
    return kLayout[static_cast<std::size_t>(control)];
}

Heard heardOf(Command command) {
    // Built on the first call only, since it is a function-local static, and read on every later
    // call.
    static const std::array<Heard, kCommandCount> heard = [] {
        std::array<Heard, kCommandCount> byCommand{};
        // A command that no row of kLayout gives (About aside, the ones reached by menu or key
        // alone) is heard as Nothing unless it is set below.
        byCommand.fill(Heard::Nothing);
        for (const ControlLayout& c : kLayout) {
            // Rows such as the toolbar, display and labels carry kNoCommand and are skipped. If
            // two rows gave the same command, the later row's heard would win. Example: the row of
            // dodaj sets Add to DisplayIfChanged.
            if (c.command)
                byCommand[static_cast<std::size_t>(*c.command)] = c.heard;
        }
        // No row of the table gives ClearEntry (the Delete key), so the loop leaves it at Nothing;
        // set after the loop, it makes the display be heard after it.
        byCommand[static_cast<std::size_t>(Command::ClearEntry)] = Heard::Display;
        return byCommand;
    }();
    return heard[static_cast<std::size_t>(command)];
}

// Only the display and labels have colours of their own; every other kind gets nothing.
std::optional<Colours> coloursOf(ControlKind kind) {
    if (kind == ControlKind::Display)
        return kDisplayColours;
    if (kind == ControlKind::Label)
        return kLabelColours;
    return std::nullopt;
}

bool isEnabled(const Screen& screen, Control control) {
    // The frame of the statistics mode has no command of its own, so it is enabled exactly when
    // its ZATWIERDZ button's command, AddToList, is.
    if (control == Control::Frame1)
        return screen.isEnabled(Command::AddToList);
    const auto command = commandOf(control);
    // A control without a command (a label, the display, the status bar) counts as enabled on any
    // screen.
    return !command || screen.isEnabled(*command);
}

// Gives 1 or 0 for the two check boxes by the screen's tapeOn and statisticsMode, and 0 for every
// other control.
int checkValue(const Screen& screen, Control control) {
    const auto command = commandOf(control);
    // Comparing the optional with a command is false when the control has no command, so such a
    // control falls through to 0.
    if (command == Command::SwitchTape)
        return screen.tapeOn ? 1 : 0;
    if (command == Command::SwitchStatisticsMode)
        return screen.statisticsMode ? 1 : 0;
    return 0;
}

// Returns the first row, in table order, whose named-key bits share any bit with `named`, or whose
// typed characters contain `typed`. Example: '.' finds przecinek, whose typed keys are ",.", and
// kEnter finds rownasie.
std::optional<Control> controlForKey(char typed, unsigned named) {
    for (const ControlLayout& c : kLayout) {
        // The typed test is skipped for '\0', because strchr also matches a string's terminating
        // zero and would make the first row with any typed string match.
        if ((c.keys.named & named) != 0 || (typed != '\0' && std::strchr(c.keys.typed, typed)))
            return c.id;
    }
    return std::nullopt;
}

namespace {

// The names of typed symbols, as a screen reader should say them.
const char* symbolInWords(char symbol) {
    // Gives a Polish word for a typed symbol; letters and digits get nullptr, and the hint then
    // shows the character itself.
    switch (symbol) {
        case '+':
            return "plus";
        case '-':
            return "minus";
        case '*':
            return "gwiazdka";
        case '/':
            return "ukośnik";
        case '%':
            return "procent";
        case '=':
            return "znak równości";
        case ',':
            return "przecinek";
        case '.':
            return "kropka";
        case '@':
            return "małpa";
        case '#':
            return "krzyżyk";
        default:
            return nullptr;
    }
}

// Builds "Klawisz: …" or "Klawisze: …" from a row's keys, or an empty string for a row with none
// (Średnia, Mediana). `inWords` chooses words over symbols for a screen reader.
std::string hint(const ControlLayout& c, bool inWords) {
    std::vector<std::string> keys;
    // Named keys come first, always in the order Esc, Enter, Insert, F9, whatever order the row
    // gives them in; typed characters follow in the order they stand in the row.
    if (c.keys.named & kEscape)
        keys.emplace_back("Esc");
    if (c.keys.named & kEnter)
        keys.emplace_back("Enter");
    if (c.keys.named & kInsert)
        keys.emplace_back("Insert");
    if (c.keys.named & kF9)
        keys.emplace_back("F9");
    for (const char* k = c.keys.typed; *k != '\0'; ++k) {
        const char* word = inWords ? symbolInWords(*k) : nullptr;
        // Example: for rownasie, {"=", kEnter} gives "Enter" then "=", which reads "znak równości"
        // when spoken.
        keys.emplace_back(word != nullptr ? std::string(word) : std::string(1, *k));
    }
    // A row with no keys gets no hint at all, not an empty "Klawisze:".
    if (keys.empty())
        return {};
    // The singular label is used only for exactly one key.
    std::string text = keys.size() == 1 ? "Klawisz: " : "Klawisze: ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Every key after the first is joined with ", ", except the last, which is joined with "
        // lub ". Three keys read "a, b lub c"; rownasie reads "Klawisze: Enter lub =".
        if (i > 0)
            text += i + 1 == keys.size() ? " lub " : ", ";
        text += keys[i];
    }
    // The row's note goes in parentheses after the keys. For przyciskce this gives "Klawisz: Esc
    // (raz: liczba, dwa razy: wszystko)". A note on a row without keys is never shown, because of
    // the early return above.
    if (c.keys.note != nullptr)
        text += std::string(" (") + c.keys.note + ")";
    return text;
}

}  // namespace

// Example: for przecinek this gives "Klawisze: , lub .".
std::string keyHint(const ControlLayout& c) {
    return hint(c, false);
}

// The same keys as keyHint, with symbols named. For przecinek this gives "Klawisze: przecinek lub
// kropka", and for przycisksqr "Klawisz: małpa".
std::string spokenKeyHint(const ControlLayout& c) {
    return hint(c, true);
}

}  // namespace rachomat
