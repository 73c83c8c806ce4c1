#include "statistics/statistics.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rachomat {
namespace {

struct FigureKey {
    const char* label;      // before the figure on the tape
    const char* operation;  // what the operation panel says
    std::size_t leastCount;
};

// Variance and deviation divide by the count less one: they need two values at least.
constexpr std::array<FigureKey, 4> kFigures{{
    {"średnia = ", "srednia", 1},
    {"Mediana = ", "mediana", 1},
    {"Wariancja = ", "wariancja", 2},
    {"Odchylenie = ", "odchyl. stand.", 2},
}};

}  // namespace

// The list starts empty in both directions; a pending operation survives the switch.
Outcome Statistics::switchMode() {
    on_ = !on_;
    values_.clear();
    Outcome o;
    o.caption = on_ ? "Rachomat Tryb Statystyczny" : "Rachomat Tryb Normalny";
    // The zero it shows is written as it always is, whatever the places.
    o.show(Decimal(), formats_.signedText(Decimal(), false, DecimalPlaces::Floating));
    o.startNewNumber = true;
    if (on_) {
        o.panel(Panel::Mode, "Statystyczny");
        o.panel(Panel::Memory, " ");
    } else {
        o.panel(Panel::Mode, "Normalny");
    }
    return o;
}

Outcome Statistics::confirm(const Entry& entry) {
    Outcome o;
    o.startNewNumber = true;
    if (!on_)
        return o;
    const Decimal value = entry.value();
    if (values_.size() == static_cast<std::size_t>(kMaxValues)) {
        // Refused rather than wrapped round by the 16-bit count, which would lose the list.
        o.box = Box{"Lista danych jest pełna (32767 liczb). Ta liczba nie została dodana.",
                    Icon::Critical};
    } else {
        values_.push_back(value);
        o.show(Decimal(), "0");
        o.step = Step::listEntry(value);
    }
    return o;
}

// Shows the figure, rounded as the settings say, and with the tape on writes the block "DANE:",
// the values, then the label with the figure. The median sorts the list first, and it stays
// sorted.
Outcome Statistics::show(Figure figure) {
    const FigureKey& key = kFigures[static_cast<std::size_t>(figure)];
    if (figure == Figure::Median)
        // The order an exchange sort leaves (ascending, equal values in the order they came),
        // in n log n time.
        std::stable_sort(values_.begin(), values_.end());
    const Decimal f = formats_.rounded(compute(figure));
    Outcome o;
    o.panel(Panel::Result, formats_.plainText(f));
    o.panel(Panel::Operation, key.operation);
    if (values_.size() < key.leastCount) {
        o.box = Box{"za mało danych", Icon::None};
    } else if (on_) {
        // The figure shown is a number of its own: the next digit starts a new one, and an
        // operator key takes the figure as its operand.
        o.show(f, formats_.signedText(f, true));
        o.startNewNumber = true;
        o.newNumber = true;
        o.step = Step::figure(key.label, f, values_);
    }
    if (figure == Figure::Variance || figure == Figure::Deviation)
        o.startNewNumber = true;
    return o;
}

Decimal Statistics::compute(Figure figure) const {
    switch (figure) {
        case Figure::Mean:
            return mean();
        case Figure::Median:
            return median();
        case Figure::Variance:
            return variance();
        default:
            return deviation();
    }
}

Decimal Statistics::mean() const {
    if (values_.empty())
        return Decimal();
    Decimal sum;
    for (const Decimal& value : values_) sum = sum + value;
    return sum / static_cast<int>(values_.size());
}

Decimal Statistics::median() const {
    if (values_.empty())
        return Decimal();
    const std::size_t h = values_.size() / 2;
    if (values_.size() % 2 != 0)
        return values_[h];
    return (values_[h - 1] + values_[h]) / 2;
}

Decimal Statistics::variance() const {
    if (values_.size() < 2)
        return Decimal();
    const Decimal m = mean();
    Decimal sum;
    for (const Decimal& value : values_) sum = sum + (value - m) * (value - m);
    return sum / static_cast<int>(values_.size() - 1);
}

Decimal Statistics::deviation() const {
    return sqrt(variance());
}

}  // namespace rachomat
