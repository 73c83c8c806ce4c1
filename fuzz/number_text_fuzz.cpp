// Fuzzes the reading and the two number forms. The first byte picks the locale's
// separator; the rest is read as a text, and (its first eight bytes) as a raw number.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace {

void fail(const char* what) {
    (void)what;
    std::abort();
}

bool sane(const std::string& text) {
    return !text.empty() && text.find("inf") == std::string::npos &&
           text.find("nan") == std::string::npos;
}

// A number as the calculator writes it must read back as itself, in either form, and writing
// that again must give the same text.
void checkRoundTrip(const rachomat::Decimal& x, std::string_view separator) {
    using namespace rachomat;
    if (!x.isFinite()) return;
    const std::string s = signedForm(x);
    const std::string p = plainForm(x, separator);
    if (!sane(s) || !sane(p)) fail("number written as inf, nan or nothing");
    if (s[0] != ' ' && s[0] != '-') fail("signed form without its sign position");
    const Decimal y = lenientReading(s, separator);
    if (!(lenientReading(p, separator) == y)) fail("the two forms read back differently");
    if (!y.isFinite()) return;  // only the 15-digit rounding of the format's largest numbers
    // Half a unit in the 15th digit at most.
    static const Decimal kHalfUnit = Decimal::parse("5E-15");
    if ((y - x).abs() > x.abs() * kHalfUnit) fail("read back too far from x");
    // Near the format's smallest numbers there are fewer than 15 digits to keep.
    static const Decimal kTiny = Decimal::parse("1E-6100");
    if (x.abs() < kTiny) return;
    if (signedForm(y) != s || plainForm(y, separator) != p) fail("texts not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view separator = data[0] % 2 == 0 ? "." : ",";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const rachomat::Decimal lenient = rachomat::lenientReading(text, separator);
    if (lenient.isNaN()) fail("lenient reading gave nan");
    checkRoundTrip(lenient, separator);
    if (text.size() >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, text.data(), sizeof raw);
        const auto x = rachomat::Decimal::fromDouble(raw);
        checkRoundTrip(x, "."), checkRoundTrip(x, ",");
    }
    return 0;
}
