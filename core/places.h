#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// An accountant's settings of the results: how many decimal places they keep and how they are
// rounded to them. Floating keeps every result as computed (15 digits shown); 0 to 4 round each
// result to that many places; Amounts rounds to 2 places and reads a whole number typed with
// the digit keys in grosze where it is added or subtracted (1234 is 12.34).
namespace rachomat {

enum class DecimalPlaces { Floating, Zero, One, Two, Three, Four, Amounts };
enum class Rounding {
    HalfUp,  // 5/4: a half and more away from zero, less towards it
    Up,      // away from zero
    Down,    // towards zero
};

inline constexpr std::size_t kDecimalPlacesCount = 7;
inline constexpr std::size_t kRoundingCount = 3;

// The words a script and a setting are written with: "F", "0" to "4", "A"; "5/4", "up",
// "down".
inline constexpr std::array<const char*, kDecimalPlacesCount> kDecimalPlacesWords{
    "F", "0", "1", "2", "3", "4", "A"};
inline constexpr std::array<const char*, kRoundingCount> kRoundingWords{"5/4", "up", "down"};
// How an indicator shows the rounding: "5/4", "↑", "↓".
inline constexpr std::array<const char*, kRoundingCount> kRoundingSigns{"5/4", "\u2191", "\u2193"};

inline const char* wordOf(DecimalPlaces places) {
    return kDecimalPlacesWords[static_cast<std::size_t>(places)];
}
inline const char* wordOf(Rounding rounding) {
    return kRoundingWords[static_cast<std::size_t>(rounding)];
}
inline const char* signOf(Rounding rounding) {
    return kRoundingSigns[static_cast<std::size_t>(rounding)];
}

inline std::optional<DecimalPlaces> decimalPlacesByWord(std::string_view word) {
    for (std::size_t i = 0; i < kDecimalPlacesCount; ++i) {
        if (word == kDecimalPlacesWords[i])
            return static_cast<DecimalPlaces>(i);
    }
    return std::nullopt;
}
inline std::optional<Rounding> roundingByWord(std::string_view word) {
    for (std::size_t i = 0; i < kRoundingCount; ++i) {
        if (word == kRoundingWords[i])
            return static_cast<Rounding>(i);
    }
    return std::nullopt;
}

// The settings in the order a key steps through them: F, 0, 1, 2, 3, 4, A, then F again;
// 5/4, up, down, then 5/4 again.
inline DecimalPlaces nextOf(DecimalPlaces places) {
    return static_cast<DecimalPlaces>((static_cast<std::size_t>(places) + 1) % kDecimalPlacesCount);
}
inline Rounding nextOf(Rounding rounding) {
    return static_cast<Rounding>((static_cast<std::size_t>(rounding) + 1) % kRoundingCount);
}

// The places a result is rounded to, or kFloatingPlaces for none.
inline constexpr int kFloatingPlaces = -1;
inline int placesOf(DecimalPlaces places) {
    switch (places) {
        case DecimalPlaces::Floating:
            return kFloatingPlaces;
        case DecimalPlaces::Amounts:
            return 2;
        default:
            return static_cast<int>(places) - 1;
    }
}

// Both settings in a few characters, for an indicator: "2 5/4", "A ↓", "F 5/4".
inline std::string indicatorText(DecimalPlaces places, Rounding rounding) {
    return std::string(wordOf(places)) + " " + signOf(rounding);
}

}  // namespace rachomat
