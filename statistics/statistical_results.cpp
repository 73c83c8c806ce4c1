#include <algorithm>
#include <cmath>

#include "core/form1.h"

namespace rachomat {

void Form1::srednia_Click() {
    resultKey(&Form1::fsrednia, "średnia = ", "srednia", 1);
}

void Form1::mediana_Click() {
    if (stan.ilosc > 0)
        sortList();
    resultKey(&Form1::fmediana, "Mediana = ", "mediana", 1);
}

// Variance and deviation divide by ilosc - 1: they need two values at least.
void Form1::wariancja_Click() {
    resultKey(&Form1::fwariancja, "Wariancja = ", "wariancja", 2);
    stan.nowaliczba = kTrue;
}

void Form1::odchylenie_Click() {
    resultKey(&Form1::fodchylenie, "Odchylenie = ", "odchyl. stand.", 2);
    stan.nowaliczba = kTrue;
}

// Shows the figure, and with the tape on writes the block "DANE:", the values, then the label
// with the figure. Each use of the figure computes it again.
void Form1::resultKey(double (Form1::*f)() const, const char* label, const char* operation,
                      std::int16_t leastCount) {
    if (stan.ilosc >= leastCount) {
        if (okno.checkValue(Control::Check2) == 1) {
            // The figure shown is a number of its own: the next digit starts a new one, and an
            // operator key takes the figure as its operand.
            okno.setDisplayText(signedText((this->*f)()));
            stan.nowaliczba = kTrue;
            stan.numberEntered = kTrue;
            if (okno.checkValue(Control::Check1) == 1) {
                zapis("DANE:");
                for (double value : stan.tablica) zapis(signedText(value));
                zapis(label + signedText((this->*f)()));
            }
        }
    } else {
        okno.messageBox("za mało danych", Buttons::Ok, Icon::None, kProgramTitle);
    }
    okno.setPanelText(2, plainText((this->*f)()));
    okno.setPanelText(3, operation);
}

// The order an exchange sort leaves (ascending, equal values in the order they came), reached
// in n log n rather than n squared time: the list stays sorted for later keys and blocks.
void Form1::sortList() {
    std::stable_sort(stan.tablica.begin(), stan.tablica.end());
}

double Form1::fsrednia() const {
    if (stan.ilosc == 0)
        return 0;
    double sum = 0;
    for (double value : stan.tablica) sum += value;
    return sum / stan.ilosc;
}

double Form1::fmediana() const {
    if (stan.ilosc < 1)
        return 0;
    const auto h = static_cast<std::size_t>(stan.ilosc / 2);
    const auto& t = stan.tablica;  // value number i is t[i - 1]
    if (stan.ilosc % 2 != 0)
        return t[h];
    // Halving is exact, so halves added give the same figure where the sum itself would
    // overflow: the median of finite values is always finite.
    const double sum = t[h - 1] + t[h];
    return std::isfinite(sum) ? sum / 2 : t[h - 1] / 2 + t[h] / 2;
}

double Form1::fwariancja() const {
    if (stan.ilosc < 2)
        return 0;
    const double mean = fsrednia();
    double sum = 0;
    for (double value : stan.tablica) sum += (value - mean) * (value - mean);
    return sum / (stan.ilosc - 1);
}

double Form1::fodchylenie() const {
    return std::sqrt(fwariancja());
}

}  // namespace rachomat
