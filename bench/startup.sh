#!/usr/bin/env bash
# Start-up benchmark under Xvfb: time from starting a program to the X server mapping its first
# window (the server's MapNotify event), and the program's peak resident memory, for Rachomat,
# the toolkit's floor (an empty Qt Widgets window, and one with a single push button, of the
# calculator's size), xcalc and galculator, side by side in one run: the programs take turns
# within each round. Prints the median of RUNS rounds and Rachomat over the one-button floor.
# Usage: bench/startup.sh [RUNS]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
if [ "${RACHOMAT_BENCH_INNER:-}" != 1 ]; then
    bash scripts/install-missing.sh xvfb xauth x11-apps galculator libx11-dev
    cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRACHOMAT_TESTS=OFF >/dev/null
    cmake --build build-release -j"$(nproc)" \
        --target rachomat rachomat-floor-empty rachomat-floor-button rachomat-map-timer >/dev/null
    # A true-colour screen as on a desktop, kept up between clients (no reset when the last
    # client leaves, which would refuse the next program's connection).
    RACHOMAT_BENCH_INNER=1 exec xvfb-run -a -s '-noreset -screen 0 1600x900x24' bash "$0" "$runs"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" QT_QPA_PLATFORM=xcb
timer=./build-release/rachomat-map-timer
names=(floor-empty floor-button rachomat xcalc galculator)
declare -A command=(
    [floor-empty]=./build-release/rachomat-floor-empty
    [floor-button]=./build-release/rachomat-floor-button
    [rachomat]=./build-release/rachomat
    [xcalc]=xcalc
    [galculator]=galculator
)
declare -A times mems
for name in "${names[@]}"; do "$timer" 300 ${command[$name]} >/dev/null; done  # warm caches
for round in $(seq "$runs"); do
    # Each round starts with another program, so no one always runs right after the same one.
    for i in "${!names[@]}"; do
        name=${names[$(((i + round) % ${#names[@]}))]}
        read -r t m < <("$timer" 300 ${command[$name]})
        times[$name]+="$t "
        mems[$name]+="$m "
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "start-up under Xvfb, median of $runs rounds: time to window mapped, peak resident memory"
printf '| %-12s | %14s | %12s |\n|---|---|---|\n' program "time to window" "peak memory"
declare -A t m
for name in "${names[@]}"; do
    t[$name]=$(echo "${times[$name]}" | median)
    m[$name]=$(echo "${mems[$name]}" | median)
    awk -v n="$name" -v t="${t[$name]}" -v m="${m[$name]}" \
        'BEGIN { printf "| %-12s | %11.1f ms | %8.1f MiB |\n", n, t, m / 1024 }'
done
awk -v rt="${t[rachomat]}" -v ft="${t[floor-button]}" -v rm="${m[rachomat]}" -v fm="${m[floor-button]}" 'BEGIN {
    printf "rachomat / one-button floor: time %.2f (target <= 1.15), memory %+.2f MiB (target <= +1.00)\n",
        rt / ft, (rm - fm) / 1024
}'
