#include <cmath>
#include <numbers>

#include "core/form1.h"
#include "core/number_text.h"

namespace rachomat {
namespace {

// Sine and cosine of an angle in degrees. The angle is first brought into [0, 360) and split
// into a quadrant and an angle within it, so multiples of 90 degrees give exact values (180 SinX
// is 0, 90 CosX is 0) and only angles strictly inside the first quadrant go through radians.
struct SineCosine {
    double sine;
    double cosine;
};

SineCosine inDegrees(double p) {
    double a = std::fmod(p, 360.0);  // exact
    if (a < 0)
        a += 360;
    if (a == 360)  // a tiny negative angle rounded up
        a = 0;
    // a / 90 never rounds up to the next whole number for an a below it, so b is in [0, 90);
    // both the quotient's floor and the subtraction are exact.
    const int q = static_cast<int>(std::floor(a / 90));
    const double b = a - 90.0 * q;
    double s = 0;
    double c = 1;
    if (b != 0) {
        const double x = b * std::numbers::pi / 180;
        s = std::sin(x);
        c = std::cos(x);
    }
    switch (q) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

double square(double p) {
    return std::pow(p, 2);
}
double cube(double p) {
    return std::pow(p, 3);
}
double root(double p) {
    return std::sqrt(p);
}
double sine(double p) {
    return inDegrees(p).sine;
}
double cosine(double p) {
    return inDegrees(p).cosine;
}
// A zero divisor (tg 90, ctg 180) gives an infinity, which the key refuses with its box.
double tangent(double p) {
    const SineCosine a = inDegrees(p);
    return a.sine / a.cosine;
}
double cotangent(double p) {
    const SineCosine a = inDegrees(p);
    return a.cosine / a.sine;
}
double decimalLog(double p) {
    return std::log(p) / std::log(10.0);
}
double naturalLog(double p) {
    return std::log(p);
}

}  // namespace

void Form1::przycisksqrt_Click() {
    functionKey(square, "potegowanie 2", Guard::None);
}

void Form1::przyciskx3_Click() {
    functionKey(cube, "potegowanie 3", Guard::None);
}

void Form1::przycisksqr_Click() {
    functionKey(root, "pierwiastek", Guard::Negative);
}
void Form1::przycisksinus_Click() {
    functionKey(sine, "sinus", Guard::None);
}
void Form1::przyciskcosinus_Click() {
    functionKey(cosine, "cosinus", Guard::None);
}
void Form1::przycisktg_Click() {
    functionKey(tangent, "tangens", Guard::None);
}
void Form1::przyciskctg_Click() {
    functionKey(cotangent, "cotangens", Guard::Zero);
}
void Form1::przycisklog_Click() {
    functionKey(decimalLog, "logarytm", Guard::ZeroOrNegative);
}
void Form1::ln_Click() {
    functionKey(naturalLog, "logarytm natur.", Guard::ZeroOrNegative);
}

void Form1::functionKey(double (*f)(double), const char* operation, Guard guard) {
    if (guard == Guard::Zero || guard == Guard::ZeroOrNegative) {
        // Zero by either reading: the strict one ("0", " 0") or the one the key computes with
        // ("0,5" under "." or "0 .5" read leniently can still be 0).
        const std::string shown = okno.displayText();
        const auto strict = strictReading(shown, separator);
        if ((strict && *strict == 0) || lenientReading(shown, separator) == 0) {
            okno.messageBox("Wpisz dane!!!", Buttons::Ok, Icon::Critical, kProgramTitle);
            stan.nowaliczba = kTrue;
            return;
        }
    }
    const double p = readDisplay();
    if ((guard == Guard::Negative || guard == Guard::ZeroOrNegative) && p < 0) {
        okno.messageBox("Liczba ujemna !!!, wpisz liczbe dodatnia ", Buttons::Ok, Icon::None,
                        kProgramTitle);
        return;
    }
    // The result replaces the number shown and becomes the next operand of whatever is pending;
    // `pamiec`, `dzialanie` and the memory panel are left to the pending calculation.
    const double r = f(p);
    okno.setDisplayText(plainText(r));
    okno.setPanelText(3, operation);
    okno.setPanelText(2, plainText(r));
    stan.nowaliczba = kTrue;
    stan.numberEntered = kTrue;
}

}  // namespace rachomat
