#include "core/form1.h"

namespace rachomat {

void Form1::Check2_Click() {
    const bool on = okno.checkValue(Control::Check2) == 1;
    stan.nowaliczba = kTrue;
    okno.setCaption(on ? "Rachomat Tryb Statystyczny" : "Rachomat Tryb Normalny");
    for (Control c : {Control::srednia, Control::mediana, Control::wariancja, Control::odchylenie,
                      Control::zatwierdz, Control::Frame1}) {
        okno.setEnabled(c, on);
    }
    // The list starts empty in both directions; a pending operation survives the switch.
    stan.ilosc = 0;
    stan.tablica.clear();
    okno.setDisplayText(signedText(stan.ilosc));
    if (on) {
        okno.setPanelText(4, "Statystyczny");
        okno.setPanelText(1, " ");
    } else {
        okno.setPanelText(4, "Normalny");
    }
}

void Form1::zatwierdz_Click() {
    if (okno.checkValue(Control::Check2) == 1) {
        const double value = readDisplay();
        if (stan.ilosc == kMaxValues) {
            // The count is a 16-bit number: refuse rather than wrap round and lose the list.
            okno.messageBox("Lista danych jest pełna (32767 liczb). Ta liczba nie została dodana.",
                            Buttons::Ok, Icon::Critical, kProgramTitle);
        } else {
            dodajdotablicy(value);
            okno.setDisplayText("0");
        }
    }
    stan.nowaliczba = kTrue;
}

void Form1::dodajdotablicy(double liczbadodawana) {
    ++stan.ilosc;
    stan.tablica.resize(static_cast<std::size_t>(stan.ilosc));
    stan.tablica[static_cast<std::size_t>(stan.ilosc) - 1] = liczbadodawana;
}

}  // namespace rachomat
