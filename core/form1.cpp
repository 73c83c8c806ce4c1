#include "core/form1.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/controls.h"
#include "core/number_text.h"

namespace rachomat {
namespace {

// Thrown by the guarded helpers; click() undoes the key and explains.
struct OutOfRange {};

constexpr const char* kOutOfRangeText =
    "Liczba poza zakresem kalkulatora (największa to około 1,8E+308). "
    "Działanie nie zostało wykonane, nic nie zostało zmienione.";

}  // namespace

Form1::Form1(WindowFacilities& window, std::string decimalSeparator)
    : okno(window), separator(std::move(decimalSeparator)) {}

void Form1::click(Control control) {
    const auto handler = controlInfo(control).click;
    if (handler == nullptr)
        return;
    // Undo covers the numbers and the texts. The data list and the tape file are left out on
    // purpose: copying the list on every click would cost time in its length, and every key
    // that changes the list or the file does so only after its last number check.
    const double wynik = stan.wynik;
    const double pamiec = stan.pamiec;
    const std::int16_t nowaliczba = stan.nowaliczba;
    const std::int16_t numberEntered = stan.numberEntered;
    const std::int16_t dzialanie = stan.dzialanie;
    const std::string display = okno.displayText();
    std::array<std::string, 4> panels;
    for (int i = 0; i < 4; ++i) panels[i] = okno.panelText(i + 1);
    try {
        (this->*handler)();
    } catch (const OutOfRange&) {
        stan.wynik = wynik;
        stan.pamiec = pamiec;
        stan.nowaliczba = nowaliczba;
        stan.numberEntered = numberEntered;
        stan.dzialanie = dzialanie;
        okno.setDisplayText(display);
        for (int i = 0; i < 4; ++i) okno.setPanelText(i + 1, panels[i]);
        okno.messageBox(kOutOfRangeText, Buttons::Ok, Icon::Critical, kProgramTitle);
    }
}

double Form1::checked(double x) const {
    if (!std::isfinite(x))
        throw OutOfRange{};
    return x;
}

double Form1::readDisplay() const {
    return checked(lenientReading(okno.displayText(), separator));
}

std::string Form1::signedText(double x, bool zeroBeforePoint) const {
    return signedForm(checked(x), zeroBeforePoint);
}

std::string Form1::plainText(double x) const {
    return plainForm(checked(x), separator);
}

}  // namespace rachomat
