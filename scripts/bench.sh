#!/usr/bin/env bash
# Builds with optimisation and runs the logic benchmarks, printing their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q 'install ok installed' ||
    { apt-get update -q && apt-get install -y -q --no-install-recommends libbenchmark-dev; }
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DRACHOMAT_TESTS=OFF >/dev/null
cmake --build build-release --target rachomat-bench -j"$(nproc)" >/dev/null
./build-release/rachomat-bench "$@"
