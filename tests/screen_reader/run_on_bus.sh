#!/usr/bin/env bash
# Runs a screen-reader test as a screen reader meets the program: on an X server of its own
# (Xvfb) with the accessibility bus started on the session bus. Run it inside dbus-run-session,
# which gives the test a private session bus:
#   dbus-run-session -- bash run_on_bus.sh PROGRAM TEST.py
set -euo pipefail
program="$1"
test="$2"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to descriptor 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.05
done

# The calculator's settings in a folder of the test's own, never the user's.
export XDG_CONFIG_HOME="$work/config"

# The system's Python: pyatspi comes from Debian's packages, not from any other Python.
/usr/bin/python3 "$test" "$program"
