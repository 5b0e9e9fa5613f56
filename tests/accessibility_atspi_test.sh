#!/bin/bash
# Starts the real program on a private Xvfb server with a window manager, a
# private D-Bus session and the accessibility bus, and checks through AT-SPI,
# with real keys, what a screen reader meets (accessibility_atspi_test.py).
# Usage: accessibility_atspi_test.sh PATH/TO/huebox
set -euo pipefail

huebox=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work
mkdir -p "$work/home"
export HOME=$work/home

openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# Inside a D-Bus session of its own: the accessibility bus starts on demand,
# and Qt exposes the window on it without waiting for a screen reader.
session() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    "$1" >"$2/huebox.log" 2>&1 &
    local app=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Huebox$' | head -n 1)
    [ -n "$window" ] || { echo "FAIL: no window titled Huebox appeared" >&2; kill "$app"; return 1; }
    timeout 10 xdotool windowactivate --sync "$window" || xdotool windowfocus --sync "$window"
    local status=0
    timeout 120 /usr/bin/python3 "$3" || status=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    return "$status"
}
export -f session
dbus-run-session -- bash -c 'session "$@"' session "$huebox" "$work" \
    "$here/accessibility_atspi_test.py" || fail "see above; huebox said: $(cat "$work/huebox.log")"
