// Timings of the kept session: a start that reads back a long tape against one that reads an
// empty session, and a click with the session kept against one without, side by side. The
// session files are on a memory file system (/dev/shm), so a sync there costs little and the
// figures are the program's own work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/blank_surface.h"
#include "core/number_text.h"
#include "frontend/frontend.h"
#include "session/session_text.h"

namespace {

using rachomat::Control;
using rachomat::bench::BlankSurface;

// A folder of this run's files, removed at its end.
const std::filesystem::path& folder() {
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::path("/dev/shm") / ("rachomat-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// A session file of `rows` rows of quotients as the tape shows them ("999,38 ÷", "1,23 =",
// "812,50406504065 *"), each with its exact amount and time, as the program writes a session
// anew.
std::filesystem::path sessionOf(int rows) {
    const std::filesystem::path path = folder() / ("session-" + std::to_string(rows) + ".txt");
    if (std::filesystem::exists(path))
        return path;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cents(1, 999999);
    rachomat::SessionState state;
    state.rows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const rachomat::Decimal a = rachomat::Decimal(cents(random)) / 100;
        const rachomat::Decimal b = rachomat::Decimal(cents(random)) / 100;
        const rachomat::Decimal q = a / b;
        // A quotient's three rows in turn: the dividend, the divisor and the result.
        const int kind = i % 3;
        state.rows.push_back({kind == 0   ? a
                              : kind == 1 ? b
                                          : q,
                              kind == 0   ? rachomat::kDivideSign
                              : kind == 1 ? "="
                                          : "*",
                              0,
                              rachomat::LocalTime{2026, 12, 13, 9, i % 60},
                              {}});
    }
    std::ofstream(path, std::ios::binary) << rachomat::sessionText(state);
    return path;
}

// A window's start with the session kept in a copy of a file of 0 or 100 000 rows: the front
// end and its engine made, the file read and its rows, memory and totals taken. The counter
// says how large the file is.
void StartWithSession(benchmark::State& state) {
    const std::filesystem::path original = sessionOf(static_cast<int>(state.range(0)));
    const std::filesystem::path copy = folder() / "start.txt";
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(original)) / (1024.0 * 1024.0);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(original, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        BlankSurface surface;
        state.ResumeTiming();
        auto front = std::make_unique<rachomat::Frontend>(surface, ".");
        front->start(rachomat::KeptSettings{}, copy.string());
        benchmark::DoNotOptimize(surface.display);
        state.PauseTiming();
        if (front->tapeRows().size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("the rows did not come back");
        front.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartWithSession)->ArgName("rows")->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// 2 + 3 = clicked through the front end, without a session and with one kept: each = appends
// and syncs a batch of its row and the grand total.
void SumWithSession(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    const std::filesystem::path path = folder() / "clicks.txt";
    std::filesystem::remove(path);
    BlankSurface surface;
    rachomat::Frontend front(surface, ".");
    if (kept)
        front.start(rachomat::KeptSettings{}, path.string());
    else
        front.start();
    for (auto _ : state) {
        front.click(Control::przycisk2);
        front.click(Control::dodaj);
        front.click(Control::przycisk3);
        front.click(Control::rownasie);
        benchmark::DoNotOptimize(surface.display);
    }
    if (kept != std::filesystem::exists(path))
        state.SkipWithError("the session was not kept as asked");
}
BENCHMARK(SumWithSession)->ArgName("session")->Arg(0)->Arg(1);

}  // namespace
