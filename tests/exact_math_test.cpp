// The function keys' own mathematics against values worked out to 400 bits and rounded once:
// the nearest double is the only right answer, on every system.
#include "functions/exact_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rachomat::exact {
namespace {

struct Case {
    double x;
    double expected;
};

TEST(ExactMath, SineAndCosineInTheFirstQuadrant) {
    struct Row {
        double x, sine, cosine;
    };
    const Row rows[] = {
        {0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 1},
        {0x1.5798ee2308c3ap-27, 0x1.5798ee2308c3ap-27, 1},
        {0x1p-1, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
        {0x1.0c152382d7365p-1, 0x1.fffffffffffffp-2, 0x1.bb67ae8584cabp-1},  // pi / 6
        {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},  // pi / 4
        {1, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
        {1.5, 0x1.feb7a9b2c6d8bp-1, 0x1.21bd54fc5f9a7p-4},
        // Next to pi / 2, where the cosine is all in the parts of pi beyond a double.
        {0x1.921fb54442d17p+0, 1, 0x1.469898cc51702p-52},
        {0x1.921fb543d4de0p+0, 1, 0x1.b7ce11a626331p-34},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(sinFirstQuadrant(r.x), r.sine) << std::hexfloat << r.x;
        EXPECT_EQ(cosFirstQuadrant(r.x), r.cosine) << std::hexfloat << r.x;
    }
}

TEST(ExactMath, NaturalLogarithm) {
    const Case cases[] = {
        {0x0.0000000000001p-1022, -0x1.74385446d71c3p+9},  // the smallest subnormal
        {0x1p-1022, -0x1.6232bdd7abcd2p+9},
        {0x1.6666666666666p-1, -0x1.6d3c324e13f50p-2},
        {1, 0},
        {0x1.0000000000001p+0, 0x1.fffffffffffffp-53},
        {2, 0x1.62e42fefa39efp-1},
        {10, 0x1.26bb1bbb55516p+1},
        {0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
    };
    for (const Case& c : cases) EXPECT_EQ(ln(c.x), c.expected) << std::hexfloat << c.x;
}

TEST(ExactMath, CubeRoundedOnce) {
    const Case cases[] = {
        {3, 27},
        {-0x1.199999999999ap+0, -0x1.54bc6a7ef9db4p+0},
        {0x1.6cf8fbc5c8e58p+125, 0x1.72e975b6cfd6ep+376},  // x * x * x rounds twice wrongly
        {0x1.249ad2594c37dp+332, 0x1.7e43c8800759cp+996},
        {0x1.b764d625be76cp-290, 0x1.439c3262974e3p-868},  // scaled to keep the parts exact
        {0x1.bff2ee48e0530p-333, 0x1.56e1fc2f8f359p-997},
        {0x1.1bebdf578b2f4p-432, 0},  // far below the subnormals
    };
    for (const Case& c : cases) EXPECT_EQ(cube(c.x), c.expected) << std::hexfloat << c.x;
    EXPECT_EQ(cube(0), 0);
    EXPECT_TRUE(std::signbit(cube(-0.0)));
    EXPECT_TRUE(std::isinf(cube(1e103)));
}

}  // namespace
}  // namespace rachomat::exact
