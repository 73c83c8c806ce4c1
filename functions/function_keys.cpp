#include "functions/function_keys.h"

#include <array>
#include <cmath>
#include <numbers>

#include "functions/exact_math.h"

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
        s = exact::sinFirstQuadrant(x);
        c = exact::cosFirstQuadrant(x);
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
    return exact::ln(p) / exact::ln(10.0);
}
double naturalLog(double p) {
    return exact::ln(p);
}

using C = Control;
using G = Guard;

// clang-format off
const std::array<FunctionKey, 9> kFunctionKeys{{
    {C::przycisksqrt,    "X ^2",  "potegowanie 2",   G::None,           square},
    {C::przyciskx3,      "X ^ 3", "potegowanie 3",   G::None,           cube},
    {C::przycisksqr,     "sqr",   "pierwiastek",     G::Negative,       root},
    {C::przycisksinus,   "SinX",  "sinus",           G::None,           sine},
    {C::przyciskcosinus, "CosX",  "cosinus",         G::None,           cosine},
    {C::przycisktg,      "tg X",  "tangens",         G::None,           tangent},
    {C::przyciskctg,     "ctg X", "cotangens",       G::Zero,           cotangent},
    {C::przycisklog,     "log",   "logarytm",        G::ZeroOrNegative, decimalLog},
    {C::ln,              "ln",    "logarytm natur.", G::ZeroOrNegative, naturalLog},
}};
// clang-format on

}  // namespace

const FunctionKey* functionKeyFor(Control control) {
    for (const FunctionKey& key : kFunctionKeys) {
        if (key.control == control)
            return &key;
    }
    return nullptr;
}

void FunctionKeys::press(const FunctionKey& key) {
    const double p = entry_.value();
    if ((key.guard == Guard::Zero || key.guard == Guard::ZeroOrNegative) && p == 0) {
        dialogs_.messageBox("Wpisz dane!!!", Buttons::Ok, Icon::Critical, kProgramTitle);
        entry_.startNewNumber();
        return;
    }
    if ((key.guard == Guard::Negative || key.guard == Guard::ZeroOrNegative) && p < 0) {
        dialogs_.messageBox("Liczba ujemna !!!, wpisz liczbe dodatnia ", Buttons::Ok, Icon::None,
                            kProgramTitle);
        return;
    }
    const double r = key.function(p);
    const std::string shown = formats_.plainText(r);
    tape_.function(key.caption, p, r);
    entry_.show(r, shown);
    status_.set(Panel::Operation, key.operation);
    status_.set(Panel::Result, shown);
    entry_.startNewNumber();
    entry_.markNewNumber();
}

}  // namespace rachomat
