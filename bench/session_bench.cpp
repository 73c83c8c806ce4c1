// Timings of the kept session: a start that reads back a long tape against one that reads an
// empty session, a start beside ten years of kept days against one beside none, the list of the
// kept days, and a click with the session kept against one without, side by side. The session
// files are on a memory file system (/dev/shm), so a sync there costs little and the figures are
// the program's own work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/blank_surface.h"
#include "core/number_text.h"
#include "frontend/frontend.h"
#include "session/day_files.h"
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
                              {},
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

// A folder of `days` kept days, one a date back from 14.12.2026, each of 100 rows (a sum's
// three rows in turn, as sessionOf makes them) with its grand total, as "Nowa sesja" leaves them.
std::filesystem::path keptDaysFolder(int days) {
    const std::filesystem::path path = folder() / ("days-" + std::to_string(days));
    if (std::filesystem::exists(path))
        return path;
    std::filesystem::create_directories(path);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cents(1, 999999);
    rachomat::DayName date{2026, 12, 14, 1};
    for (int d = 0; d < days; ++d) {
        rachomat::KeptTape tape;
        rachomat::Decimal total;
        for (int i = 0; i < 100; ++i) {
            const rachomat::Decimal a = rachomat::Decimal(cents(random)) / 100;
            const rachomat::Decimal b = rachomat::Decimal(cents(random)) / 100;
            const int kind = i % 3;
            if (kind == 2)
                total = total + (a + b);
            tape.rows.push_back({kind == 0   ? a
                                 : kind == 1 ? b
                                             : a + b,
                                 kind == 0   ? "+"
                                 : kind == 1 ? "="
                                             : "*",
                                 kind == 2 ? 2u : 0u,
                                 rachomat::LocalTime{date.year, date.month, date.day, 9, i % 60},
                                 {},
                                 {}});
        }
        tape.grandTotal = total;
        tape.grandTotalCount = 33;
        std::string why;
        if (!rachomat::writeDayFile((path / rachomat::dayFileName(date)).string(), tape, why))
            return {};
        // The day before.
        if (--date.day == 0) {
            if (--date.month == 0) {
                date.month = 12;
                --date.year;
            }
            static constexpr int kDaysOf[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
            date.day = kDaysOf[date.month - 1] + (date.month == 2 && leap);
        }
    }
    return path;
}

// A window's start beside `days` kept days with a session of `rows` rows (each read from a copy,
// as StartWithSession does): the days are on the disk, not read, until they are listed. The
// counter says how many day files are beside the session.
void StartBesideKeptDays(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const std::filesystem::path beside = keptDaysFolder(days);
    if (beside.empty()) {
        state.SkipWithError("the days could not be written");
        return;
    }
    const std::filesystem::path original = sessionOf(rows);
    const std::filesystem::path copy = beside / "session.txt";
    state.counters["day_files"] = days;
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
        if (front->tapeRows().size() != static_cast<std::size_t>(rows))
            state.SkipWithError("the rows did not come back");
        front.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartBesideKeptDays)
    ->ArgNames({"days", "rows"})
    ->Args({0, 0})
    ->Args({3650, 0})
    ->Args({0, 100000})
    ->Args({3650, 100000})
    ->Unit(benchmark::kMillisecond);

// The list of the kept days ("Poprzednie taśmy…", the `days` item): every day file beside the
// session read whole for its rows and grand total.
void ListKeptDays(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const std::filesystem::path beside = keptDaysFolder(days);
    if (beside.empty()) {
        state.SkipWithError("the days could not be written");
        return;
    }
    rachomat::DayShelf shelf;
    shelf.setFolder(beside.string(), false);
    for (auto _ : state) {
        std::vector<rachomat::KeptDay> list = shelf.list();
        benchmark::DoNotOptimize(list.data());
        state.PauseTiming();
        if (list.size() != static_cast<std::size_t>(days) ||
            std::any_of(list.begin(), list.end(),
                        [](const rachomat::KeptDay& day) { return day.damaged; }))
            state.SkipWithError("not every day was listed whole");
        state.ResumeTiming();
    }
    state.counters["day_files"] = days;
}
BENCHMARK(ListKeptDays)->ArgName("days")->Arg(365)->Arg(3650)->Unit(benchmark::kMillisecond);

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
