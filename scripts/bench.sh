#!/usr/bin/env bash
# Builds with optimisation and runs the logic benchmarks, printing their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh libbenchmark-dev
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRACHOMAT_TESTS=OFF >/dev/null
cmake --build build-release --target rachomat-bench -j"$(nproc)" >/dev/null
./build-release/rachomat-bench "$@"
