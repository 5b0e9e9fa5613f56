#!/bin/bash
# Starts the real program on a private Xvfb server with a window manager and
# uses it the way a person does: keys typed and a mouse click sent through the
# X server, then Alt+F4. Reads the result off the screen.
# Usage: end_to_end_x11_test.sh PATH/TO/huebox
set -euo pipefail

huebox=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Let the server pick a free display number and tell us which.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

"$huebox" >"$work/huebox.log" 2>&1 &
app=$!
pids+=("$app")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Huebox$' | head -n 1)
[ -n "$window" ] || fail "no window titled Huebox appeared"

# The client area is 192 wide; below it stands the horizontal scroll bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 192 ] || fail "window is $WIDTH wide, not 192"
[ "$HEIGHT" -gt 68 ] && [ "$HEIGHT" -le 100 ] || fail "window is $HEIGHT high: no scroll bar below 68?"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "window carries no 32x32 icon"
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
case "$actions" in *MINIMIZE*) ;; *) fail "the window manager offers no minimise: $actions" ;; esac
case "$actions" in *MAXIMIZE* | *RESIZE*) fail "the window can be resized or maximised: $actions" ;; esac

timeout 10 xdotool windowactivate --sync "$window" || xdotool windowfocus --sync "$window"

# A picture of the colour code: the label's place, left of the check box.
code_picture() { import -window "$window" -crop 94x24+8+40 +repage rgb:- | md5sum; }
# Wait up to 5 s for the code to look like, or unlike, a picture; print the last one.
picture_like() {
    local now
    for _ in $(seq 50); do
        now=$(code_picture)
        [ "$now" = "$1" ] && { echo "$now"; return 0; }
        sleep 0.1
    done
    return 1
}
picture_unlike() {
    local now
    for _ in $(seq 50); do
        now=$(code_picture)
        [ "$now" != "$1" ] && { echo "$now"; return 0; }
        sleep 0.1
    done
    return 1
}
# The first paint done: the code shows more than one colour (its text on
# the window's background), and the same twice running.
settled_picture() {
    local before now colours
    before=$(code_picture)
    for _ in $(seq 50); do
        sleep 0.1
        now=$(code_picture)
        colours=$(import -window "$window" -crop 94x24+8+40 +repage -format %k info:)
        [ "$now" = "$before" ] && [ "$colours" -gt 1 ] && { echo "$now"; return 0; }
        before=$now
    done
    return 1
}
placeholder=$(settled_picture) || fail "the code never showed its placeholder"

xdotool type --delay 40 0
xdotool key Tab
xdotool type --delay 40 0
xdotool key Tab
xdotool type --delay 40 0
xdotool key Tab
sleep 0.5
[ "$(code_picture)" = "$placeholder" ] || fail "the code changed before all four fields were filled"
xdotool type --delay 40 7
ededed=$(picture_unlike "$placeholder") || fail "typing into the four fields did not change the code"

# A real click on "safe colors" changes the code; a second one brings it back.
xdotool mousemove --window "$window" 112 56 click 1
picture_unlike "$ededed" >/dev/null || fail "clicking safe colors did not change the code"
sleep 0.5 # not a double click
xdotool click 1
picture_like "$ededed" >/dev/null || fail "clicking safe colors again did not restore the code"

# Deleting the digit in the K field brings the placeholder back, pixel for pixel.
xdotool key shift+Tab BackSpace
picture_like "$placeholder" >/dev/null || fail "deleting the last digit did not restore the placeholder"

xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after Alt+F4"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status: $(cat "$work/huebox.log")"
echo "1 passed, 0 failed"
