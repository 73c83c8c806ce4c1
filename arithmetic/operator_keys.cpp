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

const char* operationSign(Operation op) {
    switch (op) {
        case kAddition:
            return " + ";
        case kSubtraction:
            return " - ";
        case kDivision:
            return " / ";
        default:
            return " * ";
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

// A different operator drops whatever was pending, uncomputed; the same one again after a new
// number carries out a chained step.
void Form1::operatorKey(Operation op) {
    if (stan.dzialanie != op) {
        stan.dzialanie = op;
        stan.pamiec = readDisplay();
    } else if (stan.nowaliczba == kFalse) {
        chainedStep(op);
    }
    okno.setPanelText(1, plainText(stan.pamiec));
    okno.setPanelText(3, operationName(op));
    stan.nowaliczba = kTrue;
}

void Form1::chainedStep(Operation op) {
    const std::string shown = okno.displayText();
    const double x = readDisplay();
    const double w = stan.wynik;
    const double p = stan.pamiec;
    const auto tapeLine = [&](double total) {
        return signedText(w + p) + operationSign(op) + shown + " suma koncowa=" + signedText(total);
    };
    if (op == kDivision) {
        // Any display that reads as zero, not only the text "0": no infinity ever shows.
        if (shown == "0" || x == 0) {
            okno.messageBox("Dzielenie przez zero", Buttons::Ok, Icon::None, kProgramTitle);
        } else {
            const double total = checked(p / x);
            if (okno.checkValue(Control::Check1) == 1)
                zapis(tapeLine(total));
            stan.wynik = total;
        }
        okno.setDisplayText(signedText(stan.wynik));
        stan.pamiec = stan.wynik;
        return;
    }
    const double total = checked(op == kAddition      ? (w + p) + x
                                 : op == kSubtraction ? (w + p) - x
                                                      : w + (p * x));
    const std::string line = tapeLine(total);
    if (okno.checkValue(Control::Check1) == 1)
        zapis(line);
    stan.wynik = total;
    okno.setDisplayText(signedText(stan.wynik));
    stan.pamiec = op == kMultiplication ? stan.wynik : 0;
}

}  // namespace rachomat
