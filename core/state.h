#pragma once

#include <cstdint>
#include <vector>

namespace rachomat {

// Booleans of the state record are 16-bit integers with true = -1.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// Codes of the pending two-operand operation held in `dzialanie`; the order is fixed.
enum Operation : std::int16_t {
    kNone = 0,
    kAddition = 1,
    kSubtraction = 2,
    kDivision = 3,
    kMultiplication = 4,
};

// Largest number of values the data list can hold: its count is a 16-bit signed integer.
inline constexpr std::int16_t kMaxValues = INT16_MAX;

struct State {
    std::int16_t ilosc = 0;            // values in `tablica`
    std::vector<double> tablica;       // the data list; value number i (from 1) is tablica[i - 1]
    double wynik = 0;                  // result of the calculation; 0 when one starts
    double pamiec = 0;                 // first operand of the pending operation
    std::int16_t nowaliczba = kFalse;  // the next digit starts a new number
    // A number has been typed or computed since the last operator key: an operator key then
    // finishes the pending operation with it.
    std::int16_t numberEntered = kFalse;
    int numerpliku = -1;             // descriptor of the open tape file, -1 while none is open
    std::int16_t dzialanie = kNone;  // pending operation, one of Operation
};

}  // namespace rachomat
