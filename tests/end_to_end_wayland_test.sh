#!/bin/bash
# Starts the real program natively on Wayland, on a private headless Weston,
# and looks for its window on a screenshot of the compositor's output.
# Weston's headless output has no input devices, so typing is tested on X11.
# Usage: end_to_end_wayland_test.sh PATH/TO/huebox
set -euo pipefail

huebox=$1
work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work
export WAYLAND_DISPLAY=huebox-test
unset DISPLAY
# --debug lets weston-screenshooter capture the output.
weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --width=640 --height=400 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$work/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(cat "$work/weston.log")"

QT_QPA_PLATFORM=wayland "$huebox" >"$work/huebox.log" 2>&1 &
app=$!
pids+=("$app")

# The icon's pure magenta block shows once the window is drawn.
shown=no
for _ in $(seq 40); do
    sleep 0.25
    kill -0 "$app" 2>/dev/null || fail "the program ended on Wayland: $(cat "$work/huebox.log")"
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && weston-screenshooter >/dev/null 2>&1) || continue
    colours=$(convert "$work"/wayland-screenshot*.png -format %c histogram:info:-)
    if grep -q '#FF00FF' <<<"$colours"; then
        shown=yes
        break
    fi
done
[ "$shown" = yes ] || fail "no Huebox window appeared on the Wayland output"
echo "1 passed, 0 failed"
