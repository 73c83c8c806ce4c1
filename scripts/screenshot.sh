#!/usr/bin/env bash
# Screenshots of the real window under Xvfb, into docs/: the window as it starts, and at the
# scale factors 1, 1.5 and 2 after a calculation that fills the display and the panels, and with
# the tape pane shown at its default width after a day of amounts, their total with VAT and a
# note. Only the screenshot tool is built, in build/ (or in RACHOMAT_BUILD_DIR). With "tape"
# as its argument, only the tape pane's screenshot is taken.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    "" | tape) ;;
    *) echo "usage: $0 [tape]" >&2; exit 2 ;;
esac
build="${RACHOMAT_BUILD_DIR:-build}"
bash scripts/install-missing.sh xvfb xauth
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target rachomat-screenshot -j"$(nproc)" >/dev/null
# The window's settings (whether the tape pane shows, its width) and its session in a folder of
# the script's own: each shot starts as a first run, and the user's own are left alone.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config"
export XDG_STATE_HOME="$config/state"
shot() {
    local scale="$1" out="$2"
    shift 2
    rm -rf "${config:?}"/*
    xvfb-run -a -s '-screen 0 1800x900x24' \
        env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "./$build/rachomat-screenshot" "$out" "$@"
    echo "$out"
}
if [ "${1:-}" != tape ]; then
    shot 1 docs/rachomat.png
    long=(Check2 przycisk3 zatwierdz przycisk1 zatwierdz odchylenie przycisk1 dziel przycisk3
          rownasie przycisk7 przycisk7 ln)
    for scale in 1 1.5 2; do
        shot "$scale" "docs/rachomat-scale-$scale.png" "${long[@]}"
    done
fi
# A morning's invoices in amounts (two places): added up, the total with VAT, one of them noted;
# then a product added to the memory.
tape=("now 2026-12-14 09:15" "menu Miejsca po przecinku/A" "type 1250.00+380.40+99.99+"
      "now 2026-12-14 09:20" "type 2417.35=" ctrl+B "note 2 Faktura 12/2026"
      "now 2026-12-14 10:05" "type 17.50*3=" ctrl+P ctrl+T)
shot 1 docs/rachomat-tape.png "${tape[@]}"
