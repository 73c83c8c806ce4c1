#pragma once

// Every control of the window, in the order of the control table (frontend/controls.cpp) and of
// the layout table (frontend/layout.cpp).
namespace rachomat {

enum class Control {
    Toolbar1,
    Check2,
    Check1,
    Command1,
    wyswietlacz,
    przycisk7,
    przycisk8,
    przycisk9,
    przycisk4,
    przycisk5,
    przycisk6,
    przycisk1,
    przycisk2,
    przycisk3,
    przycisk0,
    przecinek,
    rownasie,
    dziel,
    mnoz,
    minus,
    dodaj,
    znak,
    przycisksqrt,
    przyciskx3,
    przycisksqr,
    ln,
    przycisklog,
    przycisksinus,
    przyciskcosinus,
    przyciskce,
    procent,
    przycisktg,
    przyciskctg,
    Frame1,
    srednia,
    mediana,
    wariancja,
    odchylenie,
    zatwierdz,
    Command2,
    Label2,
    Label3,
    Label4,
    Label5,
    StatusBar1,
    CommonDialog1,
};

inline constexpr int kControlCount = static_cast<int>(Control::CommonDialog1) + 1;

}  // namespace rachomat
