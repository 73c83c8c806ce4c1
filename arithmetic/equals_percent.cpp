#include "core/form1.h"
#include "core/number_text.h"

namespace rachomat {

void Form1::rownasie_Click() {
    if (stan.dzialanie != kNone)
        blad(readDisplay());
    if (stan.wynik != 0)
        okno.setDisplayText(signedText(stan.wynik));
    // Compared with the text "0" exactly: "0 0" from an earlier = still reads as 0 below.
    if (stan.wynik == 0 && okno.displayText() != "0")
        stan.wynik = readDisplay();
    if (stan.wynik > -1 && stan.wynik < 1)
        okno.setDisplayText("0" + signedText(stan.wynik));
    stan.pamiec = 0;
    stan.dzialanie = kNone;
    stan.nowaliczba = kTrue;
    okno.setPanelText(2, plainText(stan.wynik));
}

void Form1::blad(double liczba) {
    const double p = stan.pamiec;
    double result = 0;
    const char* sign = nullptr;
    Control tapeSwitch = Control::Check1;
    switch (stan.dzialanie) {
        case kAddition:
            result = p + liczba;
            sign = " + ";
            break;
        case kSubtraction:
            result = p - liczba;
            sign = " - ";
            break;
        case kDivision:
            if (liczba == 0) {
                okno.messageBox("Dzielenie przez zero", Buttons::Ok, Icon::None, kProgramTitle);
                return;
            }
            result = p / liczba;
            sign = " / ";
            break;
        case kMultiplication:
            // The multiplication line goes to the tape in statistics mode, tape switch or not.
            result = p * liczba;
            sign = " * ";
            tapeSwitch = Control::Check2;
            break;
        default:
            return;
    }
    const std::string line =
        signedText(p) + sign + signedText(liczba) + " = " + signedText(checked(result));
    if (okno.checkValue(tapeSwitch) == 1)
        zapis(line);
    stan.wynik = result;
}

void Form1::procent_Click() {
    const std::string shown = okno.displayText();
    // The equals key itself writes texts such as "0 .5" that the strict reading refuses.
    const double s =
        checked(strictReading(shown, separator).value_or(lenientReading(shown, separator)));
    const double p = stan.pamiec;
    const std::string operation = okno.panelText(3);
    const double r = operation == "odejmowanie" ? p - s * 1 / 100 * p
                     : operation == "dodawanie" ? s * 1 / 100 * p + p
                                                : s * 1 / 100 * p;
    okno.setDisplayText(plainText(r));
    okno.setPanelText(3, "procent");
    okno.setPanelText(2, okno.displayText());
    stan.nowaliczba = kTrue;
}

}  // namespace rachomat
