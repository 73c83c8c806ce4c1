/*
 * Maps each Control to the name it is known by and back, and lists every control. One constexpr
 * table, kNames, pairs each control with its name in enumeration order. A compile-time check stops
 * the build if any row is out of place, so controlName can index the table by the enumerator's
 * value. controlByName searches the same table, and allControls returns an array built from it at
 * compile time.
 */
#include "frontend/controls.h"

namespace rachomat {
namespace {

struct Named {
    Control id;
    const char* name;
};

// In the order of the Control enumeration, which controlName() relies on.
// clang-format off
constexpr std::array<Named, kControlCount> kNames{{
    {Control::Toolbar1, "Toolbar1"},
    {Control::Check2, "Check2"},
    {Control::Check1, "Check1"},
    {Control::Command1, "Command1"},
    {Control::wyswietlacz, "wyswietlacz"},
    {Control::przycisk7, "przycisk7"},
    {Control::przycisk8, "przycisk8"},
    {Control::przycisk9, "przycisk9"},
    {Control::przycisk4, "przycisk4"},
    {Control::przycisk5, "przycisk5"},
    {Control::przycisk6, "przycisk6"},
    {Control::przycisk1, "przycisk1"},
    {Control::przycisk2, "przycisk2"},
    {Control::przycisk3, "przycisk3"},
    {Control::przycisk0, "przycisk0"},
    {Control::przecinek, "przecinek"},
    {Control::rownasie, "rownasie"},
    {Control::dziel, "dziel"},
    {Control::mnoz, "mnoz"},
    {Control::minus, "minus"},
    {Control::dodaj, "dodaj"},
    {Control::znak, "znak"},
    {Control::przycisksqrt, "przycisksqrt"},
    {Control::przyciskx3, "przyciskx3"},
    {Control::przycisksqr, "przycisksqr"},
    {Control::ln, "ln"},
    {Control::przycisklog, "przycisklog"},
    {Control::przycisksinus, "przycisksinus"},
    {Control::przyciskcosinus, "przyciskcosinus"},
    {Control::przyciskce, "przyciskce"},
    {Control::procent, "procent"},
    {Control::przycisktg, "przycisktg"},
    {Control::przyciskctg, "przyciskctg"},
    {Control::Frame1, "Frame1"},
    {Control::srednia, "srednia"},
    {Control::mediana, "mediana"},
    {Control::wariancja, "wariancja"},
    {Control::odchylenie, "odchylenie"},
    {Control::zatwierdz, "zatwierdz"},
    {Control::Command2, "Command2"},
    {Control::Label2, "Label2"},
    {Control::Label3, "Label3"},
    {Control::Label4, "Label4"},
    {Control::Label5, "Label5"},
    {Control::StatusBar1, "StatusBar1"},
    {Control::CommonDialog1, "CommonDialog1"},
}};
// clang-format on

constexpr bool inEnumerationOrder() {
    // Row i must hold the control whose value is i: for example, kNames[4].id must be
    // Control::wyswietlacz, the fifth enumerator.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (static_cast<std::size_t>(kNames[i].id) != i)
            return false;
    }
    return true;
}
// A row that is moved or left out fails the build here, rather than making controlName return
// another control's name.
static_assert(inEnumerationOrder());

constexpr std::array<Control, kControlCount> everyControl() {
    std::array<Control, kControlCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = kNames[i].id;
    return all;
}

// Built once at compile time, so allControls can hand out a reference that stays valid for the
// whole run.
constexpr std::array<Control, kControlCount> kAll = everyControl();

}  // namespace

const char* controlName(Control control) {
    // The enumerator's value is the row, as the static_assert guarantees, so no search is needed.
    return kNames[static_cast<std::size_t>(control)].name;
}

std::optional<Control> controlByName(std::string_view name) {
    // The comparison is exact and case-sensitive; a name not in the table, including an empty one,
    // gives nullopt.
    for (const Named& n : kNames) {
        if (name == n.name)
            return n.id;
    }
    return std::nullopt;
}

const std::array<Control, kControlCount>& allControls() {
    return kAll;
}

}  // namespace rachomat
