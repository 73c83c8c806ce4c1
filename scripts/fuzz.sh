#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 20), starting from the seed corpus in fuzz/corpus.
# Prints executions, coverage and findings per target; exits non-zero if any target failed.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]   (targets: number_text clicks session)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(number_text clicks session)
# Every click makes many short-lived strings; a smaller quarantine keeps AddressSanitizer's own
# memory use from passing the fuzzer's limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32}"
build=build-san
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRACHOMAT_FUZZ=ON \
    -DRACHOMAT_QT=OFF >/dev/null
cmake --build "$build" --target number_text_fuzz clicks_fuzz session_fuzz -j"$(nproc)" >/dev/null
status=0
for target in "${targets[@]}"; do
    work="$build/fuzz-work/$target"
    rm -rf "$work/findings"  # only what this run finds
    mkdir -p "$work/corpus" "$work/findings"
    cp -n fuzz/corpus/"$target"/* "$work/corpus/" 2>/dev/null || true
    log="$work/last-run.log"
    if "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/findings/" "$work/corpus" >"$log" 2>&1; then
        result=clean
    else
        result="FAILED (see $log)"
        status=1
    fi
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || echo '?')
    findings=$(find "$work/findings" -type f | wc -l)
    echo "fuzz $target: ${seconds}s, $execs executions, coverage $cov, $findings findings: $result"
done
exit "$status"
