#include "arithmetic/operation.h"
#include "core/form1.h"
#include "core/number_text.h"

namespace rachomat {

// Finishes the pending operation, or with nothing pending takes the number shown as the result.
// The result shows with a zero before a bare point (" 0.5"), so that it reads as a number.
void Form1::rownasie_Click() {
    if (stan.dzialanie != kNone) {
        if (!blad(readDisplay()))
            return;  // a refused division stays pending, its divisor still on the display
    } else {
        stan.wynik = readDisplay();
    }
    okno.setDisplayText(signedText(stan.wynik, true));
    stan.pamiec = 0;
    stan.dzialanie = kNone;
    stan.nowaliczba = kTrue;
    stan.numberEntered = kFalse;
    okno.setPanelText(2, plainText(stan.wynik));
}

// The pending operation with its second operand: the result goes to `wynik`, and with the tape
// on its line to the tape.
bool Form1::blad(double liczba) {
    const auto op = static_cast<Operation>(stan.dzialanie);
    if (op == kDivision && liczba == 0) {
        okno.messageBox("Dzielenie przez zero", Buttons::Ok, Icon::None, kProgramTitle);
        return false;
    }
    const double start = checked(startingValue());
    const double result = checked(combine(op, start, liczba));
    if (okno.checkValue(Control::Check1) == 1) {
        zapis(signedText(start) + operationSign(op) + signedText(liczba) + " = " +
              signedText(result));
    }
    stan.wynik = result;
    return true;
}

// A percentage of the number the pending calculation has reached, by the operation panel's
// text; it finishes the calculation, so a following = shows the same figure.
void Form1::procent_Click() {
    const std::string shown = okno.displayText();
    // Texts the strict reading refuses (such as "2.5" where the separator is ",") are read as
    // the other keys read them.
    const double s =
        checked(strictReading(shown, separator).value_or(lenientReading(shown, separator)));
    const double p = checked(startingValue());
    const std::string operation = okno.panelText(3);
    const double r = operation == "odejmowanie" ? p - s * 1 / 100 * p
                     : operation == "dodawanie" ? s * 1 / 100 * p + p
                                                : s * 1 / 100 * p;
    okno.setDisplayText(plainText(r));
    okno.setPanelText(3, "procent");
    okno.setPanelText(2, okno.displayText());
    stan.nowaliczba = kTrue;
    stan.numberEntered = kFalse;
    stan.dzialanie = kNone;
    stan.wynik = r;
}

}  // namespace rachomat
