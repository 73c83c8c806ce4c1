/*
 * Describes the whole window as one constant table with a row per control, and answers three
 * lookups on it: the table itself, the row of a control, and the control of a name. Each row gives
 * the control's id, name, kind, caption, left, top, width and height in twips, whether it starts
 * enabled, and the Form1 member its click runs, or nullptr where a click runs nothing. layoutEntry
 * finds a row by the control's enum value, so the rows have to stand in the order of that
 * enumeration.
 */
#include "window/layout.h"

namespace rachomat {
namespace {

using K = ControlKind;
using C = Control;
// Short names for the enabledAtStart column, so each row reads as on or off.
constexpr bool on = true;
constexpr bool off = false;


// Rows follow the window's parts: the strip with the two check boxes and Command1, the display,
// the keypad in rows 480 twips apart (1800, 2280, 2760, 3240), the statistics frame with its
// buttons, the four labels over the status panels, the status bar and the file dialog, which takes
// no room. The frame and the five buttons at left 6720 and 8040 start disabled; every other row
// starts enabled. The labels end at 3960 + 255 = 4215, which is the status bar's top, 4590 - 375.
const std::array<ControlSpec, kControlCount> kLayout{{
    {C::Toolbar1, "Toolbar1", K::ToolStrip, "", 0, 0, kClientWidth, 420, on, nullptr},
    {C::Check2, "Check2", K::CheckBox, "Tryb Statystyczny", 120, 120, 1935, 255, on,
     &Form1::Check2_Click},
    {C::Check1, "Check1", K::CheckBox, "Zapis do pliku", 2160, 120, 1935, 195, on,
     &Form1::Check1_Click},
    {C::Command1, "Command1", K::Button, "Przegladaj", 3960, 0, 1215, 375, on,
     &Form1::Command1_Click},
    {C::wyswietlacz, "wyswietlacz", K::Display, "0", 0, 1080, 4095, 525, on, nullptr},
    {C::przycisk7, "przycisk7", K::Button, "7", 120, 1800, 615, 375, on, &Form1::przycisk7_Click},
    {C::przycisk8, "przycisk8", K::Button, "8", 840, 1800, 615, 375, on, &Form1::przycisk8_Click},
    {C::przycisk9, "przycisk9", K::Button, "9", 1560, 1800, 615, 375, on, &Form1::przycisk9_Click},
    {C::przycisk4, "przycisk4", K::Button, "4", 120, 2280, 615, 375, on, &Form1::przycisk4_Click},
    {C::przycisk5, "przycisk5", K::Button, "5", 840, 2280, 615, 375, on, &Form1::przycisk5_Click},
    {C::przycisk6, "przycisk6", K::Button, "6", 1560, 2280, 615, 375, on, &Form1::przycisk6_Click},
    {C::przycisk1, "przycisk1", K::Button, "1", 120, 2760, 615, 375, on, &Form1::przycisk1_Click},
    {C::przycisk2, "przycisk2", K::Button, "2", 840, 2760, 615, 375, on, &Form1::przycisk2_Click},
    {C::przycisk3, "przycisk3", K::Button, "3", 1560, 2760, 615, 375, on, &Form1::przycisk3_Click},
    {C::przycisk0, "przycisk0", K::Button, "0", 120, 3240, 615, 375, on, &Form1::przycisk0_Click},
    {C::przecinek, "przecinek", K::Button, ",", 840, 3240, 615, 375, on, &Form1::przecinek_Click},
    {C::rownasie, "rownasie", K::Button, "=", 1560, 3240, 1095, 375, on, &Form1::rownasie_Click},
    {C::dziel, "dziel", K::Button, "/", 2760, 1800, 615, 375, on, &Form1::dziel_Click},
    {C::mnoz, "mnoz", K::Button, "*", 2760, 2280, 615, 375, on, &Form1::mnoz_Click},
    {C::minus, "minus", K::Button, "-", 2760, 2760, 615, 375, on, &Form1::minus_Click},
    {C::dodaj, "dodaj", K::Button, "+", 2760, 3240, 615, 375, on, &Form1::dodaj_Click},
    {C::znak, "znak", K::Button, "+/-", 3480, 1800, 615, 375, on, &Form1::znak_Click},
    {C::przycisksqrt, "przycisksqrt", K::Button, "X ^2", 3480, 2280, 615, 375, on,
     &Form1::przycisksqrt_Click},
    {C::przyciskx3, "przyciskx3", K::Button, "X ^ 3", 3480, 2760, 615, 375, on,
     &Form1::przyciskx3_Click},
    {C::przycisksqr, "przycisksqr", K::Button, "sqr", 3480, 3240, 615, 375, on,
     &Form1::przycisksqr_Click},
    {C::ln, "ln", K::Button, "ln", 4200, 1800, 615, 375, on, &Form1::ln_Click},
    {C::przycisklog, "przycisklog", K::Button, "log", 4200, 2280, 615, 375, on,
     &Form1::przycisklog_Click},
    {C::przycisksinus, "przycisksinus", K::Button, "SinX", 4200, 2760, 615, 375, on,
     &Form1::przycisksinus_Click},
    {C::przyciskcosinus, "przyciskcosinus", K::Button, "CosX", 4200, 3240, 615, 375, on,
     &Form1::przyciskcosinus_Click},
    {C::przyciskce, "przyciskce", K::Button, "CE", 4920, 1320, 615, 855, on,
     &Form1::przyciskce_Click},
    {C::procent, "procent", K::Button, "%", 4920, 2280, 615, 375, on, &Form1::procent_Click},
    {C::przycisktg, "przycisktg", K::Button, "tg X", 4920, 2760, 615, 375, on,
     &Form1::przycisktg_Click},
    {C::przyciskctg, "przyciskctg", K::Button, "ctg X", 4920, 3240, 615, 375, on,
     &Form1::przyciskctg_Click},
    {C::Frame1, "Frame1", K::Frame, "Tryb Statystyczny", 6600, 1560, 2775, 2415, off, nullptr},
    {C::srednia, "srednia", K::Button, "Srednia", 6720, 2040, 1215, 375, off,
     &Form1::srednia_Click},
    {C::mediana, "mediana", K::Button, "Mediana", 6720, 2520, 1215, 375, off,
     &Form1::mediana_Click},
    {C::wariancja, "wariancja", K::Button, "Wariancja", 6720, 3000, 1215, 375, off,
     &Form1::wariancja_Click},
    {C::odchylenie, "odchylenie", K::Button, "Odch.Stand", 6720, 3480, 1215, 375, off,
     &Form1::odchylenie_Click},
    {C::zatwierdz, "zatwierdz", K::Button, "ZATWIERDZ", 8040, 2040, 1215, 1815, off,
     &Form1::zatwierdz_Click},
    {C::Command2, "Command2", K::Button, "o programie", 9480, 3720, 1215, 255, on,
     &Form1::Command2_Click},
    {C::Label2, "Label2", K::Label, "Pamiec", 0, 3960, 1455, 255, on, nullptr},
    {C::Label3, "Label3", K::Label, "Wynik działania", 1440, 3960, 1455, 255, on, nullptr},
    {C::Label4, "Label4", K::Label, "Rodzaj działania", 2880, 3960, 1575, 255, on, nullptr},
    {C::Label5, "Label5", K::Label, "Tryb pracy", 4440, 3960, 1455, 255, on, nullptr},
    // Aligned to the bottom: its top is the client height less its own height.
    {C::StatusBar1, "StatusBar1", K::StatusBar, "", 0, kClientHeight - kStatusBarHeight,
     kClientWidth, kStatusBarHeight, on, nullptr},
    {C::CommonDialog1, "CommonDialog1", K::FileDialog, "", 0, 0, 0, 0, on, nullptr},
}};

}  // namespace

// The table is a constant in static storage, so the reference stays valid for the whole program.
const std::array<ControlSpec, kControlCount>& windowLayout() {
    return kLayout;
}

// Indexes straight by the enum value with no check: the control must be one of the kControlCount
// values, and the row found is the right one only while rows stand in enum order.
const ControlSpec& layoutEntry(Control control) {
    return kLayout[static_cast<std::size_t>(control)];
}

// Walks the rows in order and compares the whole name, case included; the first match wins. A name
// that no row has gives nullopt, and so does the empty name, since no row's name is empty.
std::optional<Control> controlByName(std::string_view name) {
    for (const auto& c : kLayout) {
        if (name == c.name)
            return c.id;
    }
    return std::nullopt;
}

}  // namespace rachomat
