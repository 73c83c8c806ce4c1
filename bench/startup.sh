#!/usr/bin/env bash
# Startup benchmark under Xvfb: time from starting a program to its window being mapped, and
# its peak memory (GNU time's maximum resident set), for Rachomat and two calculators from
# Debian (xcalc and galculator), side by side in one run. Prints the median of RUNS runs.
# Usage: bench/startup.sh [RUNS]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
bash scripts/install-missing.sh xvfb xauth xdotool x11-apps galculator time
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRACHOMAT_TESTS=OFF >/dev/null
cmake --build build-release --target rachomat -j"$(nproc)" >/dev/null

if [ "${RACHOMAT_BENCH_INNER:-}" != 1 ]; then
    # A true-colour screen as on a desktop, kept up between clients (no reset when the last
    # client leaves, which would refuse the next program's connection).
    RACHOMAT_BENCH_INNER=1 exec xvfb-run -a -s '-noreset -screen 0 1600x900x24' bash "$0" "$runs"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" QT_QPA_PLATFORM=xcb

# One run: prints "milliseconds-to-window peak-KiB".
measure() {
    local name="$1"
    shift
    local out="$home/time.out"
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$out" "$@" >/dev/null 2>"$home/stderr" &
    local timer=$!
    until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
        kill -0 "$timer" 2>/dev/null || { echo "$1 ended before its window was shown:" >&2; cat "$home/stderr" >&2; exit 1; }
        sleep 0.001
    done
    end=$(date +%s%N)
    sleep 0.3  # let it settle: the peak counts what it holds once shown
    pkill -TERM -P "$timer" || true
    wait "$timer" 2>/dev/null || true
    echo "$(((end - start) / 1000000)) $(tail -n 1 "$out")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

report() {
    local label="$1" name="$2"
    shift 2
    measure "$name" "$@" >/dev/null  # warm the caches
    local times=() mems=()
    for _ in $(seq "$runs"); do
        read -r t m < <(measure "$name" "$@")
        times+=("$t")
        mems+=("$m")
    done
    local t m
    t=$(printf '%s\n' "${times[@]}" | median)
    m=$(printf '%s\n' "${mems[@]}" | median)
    printf '%-12s %8s ms %10s KiB\n' "$label" "$t" "$m"
    eval "time_$label=$t mem_$label=$m"
}

echo "startup under Xvfb, median of $runs runs: time to window mapped, peak resident memory"
report rachomat 'Rachomat Tryb Normalny' ./build-release/rachomat
report xcalc '^Calculator$' xcalc
report galculator 'galculator' galculator
awk -v r="$time_rachomat" -v x="$time_xcalc" -v g="$time_galculator" \
    -v rm="$mem_rachomat" -v gm="$mem_galculator" 'BEGIN {
    printf "rachomat/xcalc time %.2f (target <= 1.2), rachomat/galculator time %.2f (target <= 0.6), ", r / x, r / g
    printf "rachomat/galculator memory %.2f (target <= 1.0)\n", rm / gm
}'
