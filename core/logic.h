#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// How + - = and % take the amounts keyed. Calculator: as a desk calculator, left to right,
// + and - a pending operation finished by the next key. AddingMachine: as an adding machine,
// each amount added or subtracted to a column's total by the + or - keyed after it, = the
// column's total.
namespace rachomat {

enum class Logic { Calculator, AddingMachine };
inline constexpr std::size_t kLogicCount = 2;

// The words a script and a setting are written with, and the names a menu and a screen
// reader give.
inline constexpr std::array<const char*, kLogicCount> kLogicWords{"calculator", "adding"};
inline constexpr std::array<const char*, kLogicCount> kLogicNames{"Kalkulator", "Sumator"};

inline const char* wordOf(Logic logic) {
    return kLogicWords[static_cast<std::size_t>(logic)];
}
inline const char* nameOf(Logic logic) {
    return kLogicNames[static_cast<std::size_t>(logic)];
}
inline std::optional<Logic> logicByWord(std::string_view word) {
    for (std::size_t i = 0; i < kLogicCount; ++i) {
        if (word == kLogicWords[i])
            return static_cast<Logic>(i);
    }
    return std::nullopt;
}
// Calculator, AddingMachine, then Calculator again.
inline Logic nextOf(Logic logic) {
    return static_cast<Logic>((static_cast<std::size_t>(logic) + 1) % kLogicCount);
}

}  // namespace rachomat
