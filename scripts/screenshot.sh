#!/usr/bin/env bash
# Saves a screenshot of the real window, shown under Xvfb, to docs/rachomat.png (or $1).
# QT_SCALE_FACTOR may be set to see the window at another scale.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/rachomat.png}")"
dpkg-query -W -f='${Status}' xvfb 2>/dev/null | grep -q 'install ok installed' ||
    { apt-get update -q && apt-get install -y -q --no-install-recommends xvfb xauth; }
cmake -S . -B build >/dev/null
cmake --build build --target rachomat-screenshot -j"$(nproc)" >/dev/null
xvfb-run -a -s '-screen 0 1600x900x24' env QT_QPA_PLATFORM=xcb ./build/rachomat-screenshot "$out"
echo "$out"
