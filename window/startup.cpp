/*
 * Sets the start-up state from the two check boxes and shows the program's about box; the version
 * in that box comes from RACHOMAT_VERSION, or "dev" when the build gives none.
 */
#include "core/form1.h"

#ifndef RACHOMAT_VERSION
#define RACHOMAT_VERSION "dev"
#endif

namespace rachomat {

void Form1::Form_Load() {
    if (okno.checkValue(Control::Check1) == 0)
        okno.setEnabled(Control::Command1, false);
    if (okno.checkValue(Control::Check2) == 0)
        okno.setCaption("Rachomat Tryb Normalny");
    if (okno.checkValue(Control::Check2) == 0)
        okno.setPanelText(4, "Normalny");
    stan.nowaliczba = kTrue;
}

void Form1::Command2_Click() {
    okno.messageBox("Rachomat " RACHOMAT_VERSION
                    "\nKalkulator biurowy: działania łańcuchowe, procenty, funkcje "
                    "naukowe i statystyka, z zapisem obliczeń do pliku.",
                    Buttons::Ok, Icon::Information, "o programie");
}

}  // namespace rachomat
