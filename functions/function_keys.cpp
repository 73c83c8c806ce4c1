#include <cmath>

#include "core/form1.h"
#include "core/number_text.h"
#include "functions/exact_math.h"

namespace rachomat {
namespace {

// Degrees to radians with the constant to 15 digits, multiplied first: the keys' results
// (45 tg X shows 0.999999999999998, 180 SinX a tiny positive number) depend on it.
double radians(double degrees) {
    return degrees * 3.14159265358979 / 180;
}

// The products are rounded once, as a correctly rounded pow gives them.
double square(double p) {
    return p * p;
}
double cube(double p) {
    return exact::cube(p);
}
double root(double p) {
    return std::sqrt(p);
}
double sine(double p) {
    return std::sin(radians(p));
}
double cosine(double p) {
    return std::cos(radians(p));
}
double tangent(double p) {
    return std::tan(radians(p));
}
double cotangent(double p) {
    return 1 / std::tan(radians(p));
}
double decimalLog(double p) {
    return exact::ln(p) / exact::ln(10.0);
}
double naturalLog(double p) {
    return exact::ln(p);
}

}  // namespace

void Form1::przycisksqrt_Click() {
    functionKey(square, "potegowanie 2", Guard::None);
    // The square ends any pending operation; a following = shows the square itself.
    stan.pamiec = 0;
    stan.dzialanie = kNone;
}

void Form1::przyciskx3_Click() {
    functionKey(cube, "potegowanie 3", Guard::None);
    stan.pamiec = 0;  // the pending operation stays, with 0 as its first operand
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
    // The root keeps its negative argument in `pamiec`; the logarithms refuse theirs before
    // touching anything, so a pending operation still has the operand the memory panel shows.
    if (guard == Guard::Negative)
        stan.pamiec = p;
    if ((guard == Guard::Negative || guard == Guard::ZeroOrNegative) && p < 0) {
        okno.messageBox("Liczba ujemna !!!, wpisz liczbe dodatnia ", Buttons::Ok, Icon::None,
                        kProgramTitle);
        return;
    }
    stan.pamiec = p;
    const double r = f(p);
    okno.setDisplayText(plainText(r));
    okno.setPanelText(1, plainText(stan.pamiec));
    okno.setPanelText(3, operation);
    okno.setPanelText(2, plainText(r));
    stan.nowaliczba = kTrue;
}

}  // namespace rachomat
