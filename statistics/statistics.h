#pragma once

#include <cstdint>
#include <vector>

#include "core/dialogs.h"
#include "core/formats.h"
#include "core/screen.h"
#include "keypad/entry.h"
#include "tape/tape.h"

// Statistics mode and its data list, with the four figures: mean, median, sample variance and
// standard deviation.
namespace rachomat {

// The list's count is a 16-bit number: it holds this many values at most.
inline constexpr std::int16_t kMaxValues = INT16_MAX;

enum class Figure { Mean, Median, Variance, Deviation };

class Statistics {
  public:
    Statistics(Entry& entry, StatusTexts& status, Tape& tape, Dialogs& dialogs,
               const Formats& formats)
        : entry_(entry), status_(status), tape_(tape), dialogs_(dialogs), formats_(formats) {}

    void switchMode();  // a click on "Tryb Statystyczny"
    void confirm();     // ZATWIERDZ: the number shown goes to the list
    void show(Figure figure);

    bool isOn() const { return on_; }
    const std::vector<Decimal>& values() const { return values_; }

    Decimal mean() const;
    Decimal median() const;  // of the list in its current order
    Decimal variance() const;
    Decimal deviation() const;

  private:
    Decimal compute(Figure figure) const;

    Entry& entry_;
    StatusTexts& status_;
    Tape& tape_;
    Dialogs& dialogs_;
    const Formats& formats_;
    bool on_ = false;
    std::vector<Decimal> values_;
};

}  // namespace rachomat
