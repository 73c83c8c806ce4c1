#!/usr/bin/env bash
# Screenshots of the real window under Xvfb, into docs/: the window as it starts, and at the
# scale factors 1, 1.5 and 2 after a calculation that fills the display and the panels, and with
# the tape pane shown after two products added to the memory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh xvfb xauth
cmake -S . -B build >/dev/null
cmake --build build --target rachomat-screenshot -j"$(nproc)" >/dev/null
# The window's settings (whether the tape pane shows) in a folder of the script's own.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config"
shot() {
    local scale="$1" out="$2"
    shift 2
    xvfb-run -a -s '-screen 0 1800x900x24' \
        env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" ./build/rachomat-screenshot "$out" "$@"
    echo "$out"
}
shot 1 docs/rachomat.png
long=(Check2 przycisk3 zatwierdz przycisk1 zatwierdz odchylenie przycisk1 dziel przycisk3 rownasie
      przycisk7 przycisk7 ln)
for scale in 1 1.5 2; do
    shot "$scale" "docs/rachomat-scale-$scale.png" "${long[@]}"
done
tape=(przycisk1 przycisk2 mnoz przycisk3 ctrl+P przycisk5 mnoz przycisk4 ctrl+P ctrl+T przycisk7
      dodaj przycisk8 rownasie)
shot 1 docs/rachomat-tape.png "${tape[@]}"
