// Timings of the calculator logic: the engine alone (no window involved), and a click through
// the front end to a window that draws nothing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>
#include <vector>

#include "bench/blank_surface.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "engine/inspection.h"
#include "frontend/frontend.h"
#include "frontend/layout.h"

namespace {

using rachomat::Control;
using rachomat::bench::BlankSurface;

// Answers every box with OK and chooses no file.
struct NoDialogs : rachomat::Dialogs {
    rachomat::Answer messageBox(const std::string&, rachomat::Buttons, rachomat::Icon,
                                const std::string&) override {
        return rachomat::Answer::Ok;
    }
    std::optional<std::string> chooseTapeFile() override { return std::nullopt; }
};

struct Calculator {
    NoDialogs dialogs;
    rachomat::Engine engine{dialogs, "."};
    void press(Control c) { engine.run(*rachomat::commandOf(c)); }
    const std::string& display() const { return engine.screen().display; }
};

// A full data list (32767 values) in random order, then the median key: sort and figure.
void MedianOnFullList(benchmark::State& state) {
    Calculator calc;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> digit(0, 9);
    calc.press(Control::Check2);
    for (int i = 0; i < rachomat::kMaxValues; ++i) {
        for (int d = 0; d < 6; ++d) {
            calc.press(static_cast<Control>(static_cast<int>(Control::przycisk7) + digit(random)));
        }
        calc.press(Control::zatwierdz);
    }
    std::vector<rachomat::Decimal> unsorted = statisticsOf(calc.engine).values();
    for (auto _ : state) {
        state.PauseTiming();
        // Put the list back in random order: the key sorts it in place.
        calc.press(Control::Check2);
        calc.press(Control::Check2);
        for (const rachomat::Decimal& v : unsorted) {
            calc.engine.run(rachomat::Command::Paste, rachomat::signedForm(v));
            calc.press(Control::zatwierdz);
        }
        state.ResumeTiming();
        calc.press(Control::mediana);
        benchmark::DoNotOptimize(calc.display());
    }
}
BENCHMARK(MedianOnFullList)->Unit(benchmark::kMillisecond);

void DigitKeyPress(benchmark::State& state) {
    Calculator calc;
    for (auto _ : state) {
        calc.press(Control::przyciskce);
        calc.press(Control::przycisk7);
        benchmark::DoNotOptimize(calc.display());
    }
}
BENCHMARK(DigitKeyPress);

void ChainedAdditionKeyPress(benchmark::State& state) {
    Calculator calc;
    calc.press(Control::przycisk7);
    calc.press(Control::dodaj);
    for (auto _ : state) {
        calc.press(Control::przycisk3);
        calc.press(Control::dodaj);
        benchmark::DoNotOptimize(calc.display());
    }
}
BENCHMARK(ChainedAdditionKeyPress);

// The same chain clicked through the front end: the screen drawn and what is heard decided. In
// A each 3 typed is 0.03, and the display shows every step in two places.
void ChainedAdditionThroughFrontEnd(benchmark::State& state) {
    const auto places = static_cast<rachomat::DecimalPlaces>(state.range(0));
    BlankSurface surface;
    rachomat::Frontend front(surface, ".");
    front.start();
    front.run(rachomat::choiceCommand(places));
    state.SetLabel(rachomat::wordOf(places));
    front.click(Control::przycisk7);
    front.click(Control::dodaj);
    for (auto _ : state) {
        front.click(Control::przycisk3);
        front.click(Control::dodaj);
        benchmark::DoNotOptimize(surface.display);
    }
}
BENCHMARK(ChainedAdditionThroughFrontEnd)
    ->ArgName("places")
    ->Arg(static_cast<int>(rachomat::DecimalPlaces::Floating))
    ->Arg(static_cast<int>(rachomat::DecimalPlaces::Amounts));

// A column of amounts clicked through the front end in each logic, side by side: an amount and
// its + (in the calculator's a chained step, in the adding machine's an amount added and
// counted), then every 64 amounts the total, so that the column and the tape stay as a day's.
void ColumnThroughFrontEnd(benchmark::State& state) {
    const auto logic = static_cast<rachomat::Logic>(state.range(0));
    BlankSurface surface;
    rachomat::Frontend front(surface, ".");
    front.start();
    front.run(rachomat::choiceCommand(rachomat::DecimalPlaces::Amounts));
    front.run(rachomat::choiceCommand(logic));
    state.SetLabel(rachomat::wordOf(logic));
    unsigned amounts = 0;
    double clicks = 0;
    for (auto _ : state) {
        front.click(Control::przycisk3);
        front.click(Control::dodaj);
        clicks += 2;
        if (++amounts % 64 == 0) {
            front.click(Control::rownasie);
            ++clicks;
        }
        benchmark::DoNotOptimize(surface.display);
    }
    // The time of one click, which is what a person waits for.
    state.counters["per_click"] =
        benchmark::Counter(clicks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ColumnThroughFrontEnd)
    ->ArgName("logic")
    ->Arg(static_cast<int>(rachomat::Logic::Calculator))
    ->Arg(static_cast<int>(rachomat::Logic::AddingMachine));

// A quotient clicked through the front end (7 / 3 =: a digit, an operator, a digit and equals)
// in the floating places, in two places and in amounts, side by side: each result rounded and
// written in the places.
void QuotientThroughFrontEnd(benchmark::State& state) {
    const auto places = static_cast<rachomat::DecimalPlaces>(state.range(0));
    BlankSurface surface;
    rachomat::Frontend front(surface, ".");
    front.start();
    front.run(rachomat::choiceCommand(places));
    state.SetLabel(rachomat::wordOf(places));
    for (auto _ : state) {
        front.click(Control::przycisk7);
        front.click(Control::dziel);
        front.click(Control::przycisk3);
        front.click(Control::rownasie);
        benchmark::DoNotOptimize(surface.display);
    }
}
BENCHMARK(QuotientThroughFrontEnd)
    ->ArgName("places")
    ->Arg(static_cast<int>(rachomat::DecimalPlaces::Floating))
    ->Arg(static_cast<int>(rachomat::DecimalPlaces::Two))
    ->Arg(static_cast<int>(rachomat::DecimalPlaces::Amounts));

// The same clicks after a session of 100 000 steps: the tape on screen is full. The counter
// says how many bytes its rows take.
void ChainedAdditionWithFullTape(benchmark::State& state) {
    BlankSurface surface;
    const std::size_t heapBefore = mallinfo2().uordblks;
    rachomat::Frontend front(surface, ".");
    front.start();
    front.click(Control::przycisk7);
    front.click(Control::dodaj);
    while (front.tapeRows().size() < 100000) {
        front.click(Control::przycisk3);
        front.click(Control::dodaj);
    }
    state.counters["rows_MiB"] =
        static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
    for (auto _ : state) {
        front.click(Control::przycisk3);
        front.click(Control::dodaj);
        benchmark::DoNotOptimize(surface.display);
    }
}
BENCHMARK(ChainedAdditionWithFullTape);

void SignedForm(benchmark::State& state) {
    const rachomat::Decimal x = rachomat::Decimal(1) / 3;
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::signedForm(x));
}
BENCHMARK(SignedForm);

void PlainForm(benchmark::State& state) {
    const rachomat::Decimal x = rachomat::Decimal(1) / 3;
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::plainForm(x, ","));
}
BENCHMARK(PlainForm);

void SignedFixedForm(benchmark::State& state) {
    const rachomat::Decimal x = rachomat::Decimal::parse("1234.5");
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::signedFixedForm(x, 2));
}
BENCHMARK(SignedFixedForm);

void RoundedToTwoPlaces(benchmark::State& state) {
    const rachomat::Decimal x = rachomat::Decimal(1) / 3;
    for (auto _ : state) benchmark::DoNotOptimize(x.rounded(2, rachomat::Rounding::HalfUp));
}
BENCHMARK(RoundedToTwoPlaces);

void LenientReading(benchmark::State& state) {
    const std::string text = "0 .333333333333333";
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::lenientReading(text, "."));
}
BENCHMARK(LenientReading);

}  // namespace

BENCHMARK_MAIN();
