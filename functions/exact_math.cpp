#include "functions/exact_math.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

// Double-double arithmetic: a value is the unevaluated sum hi + lo with |lo| <= ulp(hi) / 2.
// Only additions and products of doubles are used (exact error terms by Knuth's two-sum and
// Dekker's splitting), never a fused multiply-add, so every system computes the same bits.
namespace rachomat::exact {
namespace {

struct DD {
    double hi;
    double lo;
};

DD quickTwoSum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

DD twoProduct(double a, double b) {
    const double p = a * b;
    const DD x = split(a);
    const DD y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickTwoSum(s.hi, s.lo);
}

DD neg(DD a) {
    return {-a.hi, -a.lo};
}

DD mul(DD a, DD b) {
    DD p = twoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = add(a, neg(mul({q1, 0}, b)));
    const double q2 = r.hi / b.hi;
    r = add(r, neg(mul({q2, 0}, b)));
    const double q3 = r.hi / b.hi;
    return add(quickTwoSum(q1, q2), {q3, 0});
}

// pi / 2 in three parts (hi + mid + lo, each 53 bits), and ln 2 in three parts.
constexpr double kHalfPiHi = 1.5707963267948966e+00;
constexpr double kHalfPiMid = 6.123233995736766e-17;
constexpr double kHalfPiLo = -1.4973849048591698e-33;
constexpr double kLn2Hi = 6.9314718055994529e-01;
constexpr double kLn2Mid = 2.3190468138462996e-17;
constexpr double kLn2Lo = 5.7077084384162121e-34;

// sin and cos of a small angle (|x| <= pi / 4) by their Taylor series, to about 2^-110.
DD sinSeries(DD x) {
    const DD x2 = mul(x, x);
    DD term = x;
    DD sum = x;
    for (int n = 2; std::fabs(term.hi) > 1e-40 * std::fabs(sum.hi); n += 2) {
        term = div(mul(term, x2), {-static_cast<double>(n) * (n + 1), 0});
        sum = add(sum, term);
    }
    return sum;
}

DD cosSeries(DD x) {
    const DD x2 = mul(x, x);
    DD term = {1, 0};
    DD sum = {1, 0};
    for (int n = 1; std::fabs(term.hi) > 1e-40; n += 2) {
        term = div(mul(term, x2), {-static_cast<double>(n) * (n + 1), 0});
        sum = add(sum, term);
    }
    return sum;
}

// pi / 2 - x for x between pi / 4 and pi / 2: the first difference is exact (Sterbenz), the
// other parts of pi / 2 keep the result accurate to its last bits however small it is.
DD complement(double x) {
    return add(add({kHalfPiHi - x, 0}, {kHalfPiMid, 0}), {kHalfPiLo, 0});
}

// The sum of a few doubles, rounded once (partials kept exactly, as in Shewchuk's method, then
// rounded with the half-way case settled by the next partial).
double roundedSum(std::initializer_list<double> values) {
    double partials[8];
    int count = 0;
    for (double x : values) {
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            double y = partials[k];
            if (std::fabs(x) < std::fabs(y)) {
                const double t = x;
                x = y;
                y = t;
            }
            const double hi = x + y;
            const double lo = y - (hi - x);
            if (lo != 0)
                partials[kept++] = lo;
            x = hi;
        }
        partials[kept] = x;
        count = kept + 1;
    }
    int n = count - 1;
    double hi = partials[n];
    double lo = 0;
    while (n > 0) {
        const double x = hi;
        const double y = partials[--n];
        hi = x + y;
        lo = y - (hi - x);
        if (lo != 0)
            break;
    }
    if (n > 0 && ((lo < 0 && partials[n - 1] < 0) || (lo > 0 && partials[n - 1] > 0))) {
        const double y = lo * 2;
        const double x = hi + y;
        if (y == x - hi)
            hi = x;
    }
    return hi;
}

}  // namespace

double sinFirstQuadrant(double x) {
    if (x <= kHalfPiHi / 2)
        return sinSeries({x, 0}).hi;
    return cosSeries(complement(x)).hi;
}

double cosFirstQuadrant(double x) {
    if (x <= kHalfPiHi / 2)
        return cosSeries({x, 0}).hi;
    return sinSeries(complement(x)).hi;
}

// x = m * 2^e with m between sqrt(1/2) and sqrt(2); ln x = e ln 2 + 2 atanh(s), s = (m-1)/(m+1).
double ln(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // m in [1/2, 1)
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const DD s = div({m - 1, 0}, twoSum(m, 1));
    const DD s2 = mul(s, s);
    DD power = s;
    DD sum = s;
    for (int k = 3; std::fabs(power.hi) > 1e-40 * std::fabs(sum.hi) && power.hi != 0; k += 2) {
        power = mul(power, s2);
        sum = add(sum, div(power, {static_cast<double>(k), 0}));
    }
    const double scale = e;
    const DD eLn2 =
        add(add(twoProduct(scale, kLn2Hi), twoProduct(scale, kLn2Mid)), {scale * kLn2Lo, 0});
    return add(eLn2, {2 * sum.hi, 2 * sum.lo}).hi;
}

double cube(double x) {
    if (!std::isfinite(x * x * x))
        return x * x * x;
    // Below 2^-400 the cube is far below the smallest subnormal number: it is a signed zero.
    if (std::fabs(x) < 0x1p-400)
        return x * x * x;
    // Below about 1e-85 the error terms would fall under the smallest normal number: the cube
    // is taken of x scaled by 2^200 and scaled back by 2^-600 (exact unless it is subnormal).
    if (std::fabs(x) < 0x1p-290)
        return cube(x * 0x1p200) * 0x1p-600;
    const DD square = twoProduct(x, x);
    const DD high = twoProduct(square.hi, x);
    const DD low = twoProduct(square.lo, x);
    return roundedSum({high.hi, high.lo, low.hi, low.lo});
}

}  // namespace rachomat::exact
