#include "functions/function_keys.h"

#include <array>

namespace rachomat {
namespace {

// Sine and cosine of an angle in degrees. The angle is brought into [0, 360) exactly (a
// decimal remainder) and split into a quadrant and an angle b within it; b goes to radians only
// when it is not one of the angles whose values are exact: 0, 30 (sine 0.5), 45 (sine and
// cosine alike, so the tangent is 1) and 60 (cosine 0.5).
struct SineCosine {
    Decimal sine;
    Decimal cosine;
};

SineCosine inDegrees(const Decimal& p) {
    static const Decimal kPi = Decimal::parse("3.141592653589793238462643383279503");
    Decimal a = p.remainder(360);
    if (a.isNegative())
        a = a + 360;
    if (a == 360)  // a tiny negative angle rounded up
        a = Decimal();
    int q = 0;
    while (q < 3 && a >= 90 * (q + 1)) ++q;
    const Decimal b = a - 90 * q;  // exact: no more digits than a
    Decimal s;
    Decimal c = 1;
    if (b == 30) {
        s = Decimal::parse("0.5");
        c = cos(b * kPi / 180);
    } else if (b == 60) {
        s = sin(b * kPi / 180);
        c = Decimal::parse("0.5");
    } else if (b == 45) {
        s = sin(b * kPi / 180);
        c = s;
    } else if (!b.isZero()) {
        const Decimal x = b * kPi / 180;
        s = sin(x);
        c = cos(x);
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

Decimal square(const Decimal& p) {
    return p * p;
}
Decimal cube(const Decimal& p) {
    return p * p * p;
}
Decimal root(const Decimal& p) {
    return sqrt(p);
}
Decimal sine(const Decimal& p) {
    return inDegrees(p).sine;
}
Decimal cosine(const Decimal& p) {
    return inDegrees(p).cosine;
}
// At a zero divisor (tg 90, ctg 180) the function has no value: NaN, and the key's box says so.
Decimal tangent(const Decimal& p) {
    const SineCosine a = inDegrees(p);
    return a.cosine.isZero() ? Decimal::notANumber() : a.sine / a.cosine;
}
Decimal cotangent(const Decimal& p) {
    const SineCosine a = inDegrees(p);
    return a.sine.isZero() ? Decimal::notANumber() : a.cosine / a.sine;
}
Decimal decimalLog(const Decimal& p) {
    return log10(p);
}
Decimal naturalLog(const Decimal& p) {
    return ln(p);
}

using C = Command;
using G = Guard;

// clang-format off
constexpr auto kNoTangent = Refusal::UndefinedTangent;
constexpr auto kNoCotangent = Refusal::UndefinedCotangent;
constexpr std::optional<Refusal> kDefined;

constexpr std::array<FunctionKey, 9> kFunctionKeys{{
    {C::Square,     "X ^2",  "potegowanie 2",   G::None,           square,     kDefined},
    {C::Cube,       "X ^ 3", "potegowanie 3",   G::None,           cube,       kDefined},
    {C::SquareRoot, "sqr",   "pierwiastek",     G::Negative,       root,       kDefined},
    {C::Sine,       "SinX",  "sinus",           G::None,           sine,       kDefined},
    {C::Cosine,     "CosX",  "cosinus",         G::None,           cosine,     kDefined},
    {C::Tangent,    "tg X",  "tangens",         G::None,           tangent,    kNoTangent},
    {C::Cotangent,  "ctg X", "cotangens",       G::Zero,           cotangent,  kNoCotangent},
    {C::DecimalLogarithm, "log",   "logarytm",        G::ZeroOrNegative, decimalLog, kDefined},
    {C::NaturalLogarithm, "ln",    "logarytm natur.", G::ZeroOrNegative, naturalLog, kDefined},
}};
// clang-format on

// Looked up on every command the engine runs: a row for each command, made by the compiler.
constexpr auto kKeyOfCommand = [] {
    std::array<const FunctionKey*, kCommandCount> rows{};
    for (const FunctionKey& key : kFunctionKeys) rows[static_cast<std::size_t>(key.command)] = &key;
    return rows;
}();

}  // namespace

const FunctionKey* functionKeyFor(Command command) {
    return kKeyOfCommand[static_cast<std::size_t>(command)];
}

// A refused argument stays on the display, and the next digit starts a new number. The result
// is rounded as the settings say.
Outcome applyFunction(const FunctionKey& key, const Entry& entry, const Formats& formats) {
    const Decimal p = entry.value();
    if ((key.guard == Guard::Zero || key.guard == Guard::ZeroOrNegative) && p.isZero())
        return Outcome::refused(Refusal::NoData);
    if ((key.guard == Guard::Negative || key.guard == Guard::ZeroOrNegative) && p.isNegative())
        return Outcome::refused(Refusal::NegativeArgument);
    const Decimal computed = key.function(p);
    if (computed.isNaN() && key.undefined)
        return Outcome::refused(*key.undefined);
    const Decimal r = formats.rounded(computed);
    // Without a sign position: the display with its point, the panel with the system's separator.
    Outcome o;
    o.show(r, formats.pointText(r));
    o.step = Step::function(key.caption, p, r);
    o.panel(Panel::Operation, key.operation);
    o.panel(Panel::Result, formats.plainText(r));
    o.startNewNumber = true;
    o.newNumber = true;
    return o;
}

}  // namespace rachomat
