#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The VAT rate that +VAT and -VAT work with: the basic 23 % (the default) or one of the reduced
// 8 % and 5 %. A setting like the decimal places: chosen in a menu, kept between runs.
namespace rachomat {

enum class VatRate { Percent23, Percent8, Percent5 };

inline constexpr std::size_t kVatRateCount = 3;

// The rate in per cent, and the word a script and a kept setting write it with: "23", "8", "5".
inline constexpr std::array<int, kVatRateCount> kVatPercents{23, 8, 5};
inline constexpr std::array<const char*, kVatRateCount> kVatRateWords{"23", "8", "5"};

inline int percentOf(VatRate rate) {
    return kVatPercents[static_cast<std::size_t>(rate)];
}
inline const char* wordOf(VatRate rate) {
    return kVatRateWords[static_cast<std::size_t>(rate)];
}
inline std::optional<VatRate> vatRateByWord(std::string_view word) {
    for (std::size_t i = 0; i < kVatRateCount; ++i) {
        if (word == kVatRateWords[i])
            return static_cast<VatRate>(i);
    }
    return std::nullopt;
}

}  // namespace rachomat
