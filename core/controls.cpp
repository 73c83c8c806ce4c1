#include "core/controls.h"

namespace rachomat {
namespace {

using C = Control;
using F = Form1;

const std::array<ControlInfo, kControlCount> kControls{{
    {C::Toolbar1, "Toolbar1", nullptr},
    {C::Check2, "Check2", &F::Check2_Click},
    {C::Check1, "Check1", &F::Check1_Click},
    {C::Command1, "Command1", &F::Command1_Click},
    {C::wyswietlacz, "wyswietlacz", nullptr},
    {C::przycisk7, "przycisk7", &F::przycisk7_Click},
    {C::przycisk8, "przycisk8", &F::przycisk8_Click},
    {C::przycisk9, "przycisk9", &F::przycisk9_Click},
    {C::przycisk4, "przycisk4", &F::przycisk4_Click},
    {C::przycisk5, "przycisk5", &F::przycisk5_Click},
    {C::przycisk6, "przycisk6", &F::przycisk6_Click},
    {C::przycisk1, "przycisk1", &F::przycisk1_Click},
    {C::przycisk2, "przycisk2", &F::przycisk2_Click},
    {C::przycisk3, "przycisk3", &F::przycisk3_Click},
    {C::przycisk0, "przycisk0", &F::przycisk0_Click},
    {C::przecinek, "przecinek", &F::przecinek_Click},
    {C::rownasie, "rownasie", &F::rownasie_Click},
    {C::dziel, "dziel", &F::dziel_Click},
    {C::mnoz, "mnoz", &F::mnoz_Click},
    {C::minus, "minus", &F::minus_Click},
    {C::dodaj, "dodaj", &F::dodaj_Click},
    {C::znak, "znak", &F::znak_Click},
    {C::przycisksqrt, "przycisksqrt", &F::przycisksqrt_Click},
    {C::przyciskx3, "przyciskx3", &F::przyciskx3_Click},
    {C::przycisksqr, "przycisksqr", &F::przycisksqr_Click},
    {C::ln, "ln", &F::ln_Click},
    {C::przycisklog, "przycisklog", &F::przycisklog_Click},
    {C::przycisksinus, "przycisksinus", &F::przycisksinus_Click},
    {C::przyciskcosinus, "przyciskcosinus", &F::przyciskcosinus_Click},
    {C::przyciskce, "przyciskce", &F::przyciskce_Click},
    {C::procent, "procent", &F::procent_Click},
    {C::przycisktg, "przycisktg", &F::przycisktg_Click},
    {C::przyciskctg, "przyciskctg", &F::przyciskctg_Click},
    {C::Frame1, "Frame1", nullptr},
    {C::srednia, "srednia", &F::srednia_Click},
    {C::mediana, "mediana", &F::mediana_Click},
    {C::wariancja, "wariancja", &F::wariancja_Click},
    {C::odchylenie, "odchylenie", &F::odchylenie_Click},
    {C::zatwierdz, "zatwierdz", &F::zatwierdz_Click},
    {C::Command2, "Command2", &F::Command2_Click},
    {C::Label2, "Label2", nullptr},
    {C::Label3, "Label3", nullptr},
    {C::Label4, "Label4", nullptr},
    {C::Label5, "Label5", nullptr},
    {C::StatusBar1, "StatusBar1", nullptr},
    {C::CommonDialog1, "CommonDialog1", nullptr},
}};

}  // namespace

const std::array<ControlInfo, kControlCount>& controls() {
    return kControls;
}

const ControlInfo& controlInfo(Control control) {
    return kControls[static_cast<std::size_t>(control)];
}

std::optional<Control> controlByName(std::string_view name) {
    for (const auto& c : kControls) {
        if (name == c.name)
            return c.id;
    }
    return std::nullopt;
}

}  // namespace rachomat
