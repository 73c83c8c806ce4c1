// Timings of the calculator logic behind the front end and the recording window (no screen
// involved).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "window/frontend.h"
#include "window/recording_window.h"

namespace {

using rachomat::Control;

struct Calculator {
    rachomat::RecordingWindow window;
    rachomat::Frontend front{window, "."};
    Calculator() { front.start(); }
    void press(Control c) { front.click(c); }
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
    std::vector<double> unsorted = calc.front.engine().statistics().values();
    for (auto _ : state) {
        state.PauseTiming();
        // Put the list back in random order: the key sorts it in place.
        calc.press(Control::Check2);
        calc.press(Control::Check2);
        for (double v : unsorted) {
            calc.front.engine().paste(rachomat::signedForm(v));
            calc.press(Control::zatwierdz);
        }
        state.ResumeTiming();
        calc.press(Control::mediana);
        benchmark::DoNotOptimize(calc.window.display);
    }
}
BENCHMARK(MedianOnFullList)->Unit(benchmark::kMillisecond);

void DigitKeyPress(benchmark::State& state) {
    Calculator calc;
    for (auto _ : state) {
        calc.press(Control::przyciskce);
        calc.press(Control::przycisk7);
        benchmark::DoNotOptimize(calc.window.display);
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
        benchmark::DoNotOptimize(calc.window.display);
    }
}
BENCHMARK(ChainedAdditionKeyPress);

void SignedForm(benchmark::State& state) {
    double x = 1.0 / 3;
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::signedForm(x));
}
BENCHMARK(SignedForm);

void PlainForm(benchmark::State& state) {
    double x = 1.0 / 3;
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::plainForm(x, ","));
}
BENCHMARK(PlainForm);

void LenientReading(benchmark::State& state) {
    const std::string text = "0 .333333333333333";
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::lenientReading(text, "."));
}
BENCHMARK(LenientReading);

void StrictReading(benchmark::State& state) {
    const std::string text = " 123456,789012345";
    for (auto _ : state) benchmark::DoNotOptimize(rachomat::strictReading(text, ","));
}
BENCHMARK(StrictReading);

}  // namespace

BENCHMARK_MAIN();
