// Timings of check and correct: a keyed amount of a tape of 100 000 rows put right, the first
// row against the last, side by side. The tape is a day of invoices: six-digit amounts in grosze
// added on the adding machine in places A, with a total every 50 of them; or the same amounts
// with their point, added in a chain in the calculator's logic and places F, with = every 50.
// Each round corrects the row to another amount, so that every round computes the whole tape
// after it again, through the front end to a window that draws nothing.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>

#include "bench/blank_surface.h"
#include "frontend/frontend.h"

namespace {

using rachomat::Command;
using rachomat::bench::BlankSurface;

constexpr std::size_t kTapeRows = 100000;

struct Tape {
    BlankSurface surface;
    rachomat::Frontend front{surface, ","};
    std::size_t lastKeyed = 0;

    explicit Tape(bool addingMachine) {
        front.start();
        if (addingMachine) {
            front.run(Command::LogicAddingMachine);
            front.run(Command::DecimalsAmounts);
        }
        std::mt19937 random(11);
        std::uniform_int_distribution<int> digit(0, 9);
        std::size_t amounts = 0;
        while (front.tapeRows().size() < kTapeRows) {
            front.run(static_cast<Command>(1 + digit(random) % 9));  // no zero in front
            for (int i = 0; i < 5; ++i) front.run(static_cast<Command>(digit(random)));
            lastKeyed = front.tapeRows().size();
            front.run(Command::Add);
            if (++amounts % 50 == 0)
                front.run(Command::Equals);
        }
    }
};

Tape& tape(bool addingMachine) {
    static const std::unique_ptr<Tape> column = std::make_unique<Tape>(true);
    static const std::unique_ptr<Tape> chain = std::make_unique<Tape>(false);
    return addingMachine ? *column : *chain;
}

void CorrectionOfARow(benchmark::State& state) {
    const bool addingMachine = state.range(0) == 1;
    Tape& t = tape(addingMachine);
    const bool first = state.range(1) == 0;
    const std::size_t row = first ? 0 : t.lastKeyed;
    state.SetLabel(std::string(addingMachine ? "Sumator, A, " : "Kalkulator, F, ") +
                   std::to_string(t.front.tapeRows().size()) + " rows, row " +
                   std::to_string(row + 1));
    int round = 0;
    for (auto _ : state) {
        const rachomat::Decimal amount = rachomat::Decimal(1000 + (++round % 2)) / 100;
        t.front.run(Command::CorrectRow, rachomat::RowAmount{row, amount});
        benchmark::DoNotOptimize(t.surface.display);
    }
}
BENCHMARK(CorrectionOfARow)
    ->ArgNames({"column", "last"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
