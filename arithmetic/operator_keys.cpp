#include "arithmetic/operation.h"
#include "core/form1.h"

namespace rachomat {
namespace {

const char* operationName(Operation op) {
    switch (op) {
        case kAddition:
            return "dodawanie";
        case kSubtraction:
            return "odejmowanie";
        case kDivision:
            return "dzielenie";
        default:
            return "mnozenie";
    }
}

}  // namespace

void Form1::dodaj_Click() {
    operatorKey(kAddition);
}
void Form1::minus_Click() {
    operatorKey(kSubtraction);
}
void Form1::mnoz_Click() {
    operatorKey(kMultiplication);
}
void Form1::dziel_Click() {
    operatorKey(kDivision);
}

// Left to right, as on a desk calculator: a number entered since the last operator key first
// finishes the pending operation (a chained step), whichever operator comes next; a different
// operator then starts a new calculation from that result, or from the number shown when no step
// was due. Without a new number a different operator only replaces the pending one.
void Form1::operatorKey(Operation op) {
    const bool step = stan.dzialanie != kNone && stan.numberEntered != kFalse;
    if (step && !chainedStep())
        return;  // a refused division stays pending, its divisor still on the display
    if (stan.dzialanie != op) {
        // After a step its exact result goes on, not the 15 digits shown of it.
        stan.pamiec = step ? stan.wynik : readDisplay();
        stan.dzialanie = op;
        stan.wynik = 0;
    }
    okno.setPanelText(1, plainText(stan.pamiec));
    okno.setPanelText(3, operationName(op));
    stan.nowaliczba = kTrue;
    stan.numberEntered = kFalse;
}

// One step of the pending operation with the number on the display: the total goes to `wynik`
// and the display; for + and - the chain goes on from `wynik`, for * and / from `pamiec`.
bool Form1::chainedStep() {
    const auto op = static_cast<Operation>(stan.dzialanie);
    const std::string shown = okno.displayText();
    const double x = readDisplay();
    const double start = checked(startingValue());
    if (op == kDivision && x == 0) {
        // Any display that reads as zero, not only the text "0": no infinity ever shows.
        okno.messageBox("Dzielenie przez zero", Buttons::Ok, Icon::None, kProgramTitle);
        return false;
    }
    const double total = checked(combine(op, start, x));
    if (okno.checkValue(Control::Check1) == 1)
        zapis(signedText(start) + operationSign(op) + shown + " suma koncowa=" + signedText(total));
    stan.wynik = total;
    okno.setDisplayText(signedText(total));
    stan.pamiec = op == kAddition || op == kSubtraction ? 0 : total;
    return true;
}

double Form1::startingValue() const {
    return stan.dzialanie == kAddition || stan.dzialanie == kSubtraction ? stan.wynik + stan.pamiec
                                                                         : stan.pamiec;
}

}  // namespace rachomat
