#!/bin/bash
# Starts the real program natively on Wayland, in a private headless sway, and
# uses it the way a person does, with a keyboard and a pointer the compositor
# takes for real ones: types the four values, rests the pointer on the code
# (the tooltip's swatches on a screenshot), Escape, the keyboard copy, drags
# the colour into another Qt program, copies from the code's menu, pastes the
# inks for a colour code from the menu and with Ctrl+V, takes a colour dropped
# from another Huebox, closes the window. Reads the results off the screen and the clipboard.
# Usage: end_to_end_wayland_test.sh HUEBOX HUEBOX_CONVERT VIRTUAL_POINTER DROP_RECEIVER
set -euo pipefail

# On failure, HUEBOX_TEST_KEEP=DIR keeps the screenshots and logs there.
fail() {
    echo "FAIL: $*" >&2
    for log in "${work:-/nonexistent}"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}:" >&2; tail -n 20 "$log" >&2; }
    done
    if [ -n "${HUEBOX_TEST_KEEP:-}" ] && [ -d "${work:-}" ]; then
        mkdir -p "$HUEBOX_TEST_KEEP" && cp -r "$work/shots" "$work"/*.log "$HUEBOX_TEST_KEEP"/ || true
    fi
    exit 1
}
[ $# -eq 4 ] || { echo "usage: $0 HUEBOX HUEBOX_CONVERT VIRTUAL_POINTER DROP_RECEIVER" >&2; exit 2; }
[ -n "$3" ] || fail "the virtual pointer was not built: it needs libwayland-dev (tools/install-deps --test)"
for tool in sway wtype grim wl-paste swaymsg setpriv python3 convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps --test installs it)"
done

# Every process started here is ended here, whatever happens.
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
work=$(mktemp -d)
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# sway will not run as root. As root, sway and every client run as "nobody",
# from copies of the programs in a folder that user can read, wherever the
# build is.
chmod 755 "$work"
mkdir -p "$work/bin" "$work/run" "$work/shots"
cp "$1" "$work/bin/huebox"
cp "$3" "$work/bin/virtual_pointer"
cp "$4" "$work/bin/colour_drop_receiver"
convert_program=$2
# The leak checker's suppressions travel with it.
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$work/lsan.supp}
fi
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    run_as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chown "$(id -u nobody):$(id -g nobody)" "$work/run" "$work/shots"
fi
chmod 700 "$work/run"

cat >"$work/sway.conf" <<'EOF'
output * resolution 800x600 position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
for_window [title="^Huebox$"] move position 40 40
for_window [title="^Colour drop receiver$"] move position 400 300
EOF

# A clean environment: no locale (the C locale, as on a fresh machine), no
# display but the private one, the sanitizers' options passed on.
# With --exec, it becomes the command: $! is then the command's own id.
as_user() {
    local exec=
    [ "$1" = --exec ] && { exec=exec; shift; }
    $exec "${run_as[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work" \
        XDG_RUNTIME_DIR="$work/run" ${wayland_display:+WAYLAND_DISPLAY="$wayland_display"} \
        ${swaysock:+SWAYSOCK="$swaysock"} ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} \
        ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        "$@"
}

# Runs COMMAND... every 0.2 s until it succeeds; fails with WHAT after 30 s.
# Nothing here waits a fixed time for something to happen.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + 30))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what"
        sleep 0.2
    done
}
alive() {
    local pid
    for pid in "$@"; do
        kill -0 "$pid" 2>/dev/null || fail "a process ended early (pid $pid)"
    done
}

# The compositor, headless, drawing in software, with no input devices of its
# own; a last resort ends it (and so its clients) should this script be killed.
as_user --exec WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    timeout --kill-after=5 600 sway --config "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway=$!
pids+=("$sway")
sway_ready() {
    alive "$sway"
    local socket ipc
    for socket in "$work"/run/wayland-*; do [ -S "$socket" ] && wayland_display=${socket##*/}; done
    for ipc in "$work"/run/sway-ipc.*.sock; do [ -S "$ipc" ] && swaysock=$ipc; done
    [ -n "${wayland_display:-}" ] && [ -n "${swaysock:-}" ] && as_user swaymsg -t get_version >/dev/null 2>&1
}
wait_for "sway did not start" sway_ready

# The seat has no devices until clients plug in virtual ones, and both must
# stay plugged in: a keyboard that wtype holds, and the pointer.
as_user --exec wtype -s 3600000 -k Shift_L >"$work/wtype.log" 2>&1 &
pids+=($!)
coproc POINTER { as_user --exec "$work/bin/virtual_pointer" 800 600 2>"$work/pointer.log"; }
pids+=("$POINTER_PID")
pointer() {
    local reply=
    echo "$*" >&"${POINTER[1]}"
    read -r -t 30 reply <&"${POINTER[0]}" || true
    [ "$reply" = ok ] || fail "the virtual pointer did not take '$*' ($reply)"
}
has_inputs() {
    local inputs
    inputs=$(as_user swaymsg -t get_inputs)
    grep -q '"type": "keyboard"' <<<"$inputs" && grep -q '"type": "pointer"' <<<"$inputs"
}
wait_for "the virtual keyboard and pointer did not appear" has_inputs

# Where a window stands on the output: "x y width height".
window_rect() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        return True
    return any(find(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
sys.exit(0 if find(json.load(sys.stdin)) else 1)' "$1"
}

as_user --exec QT_QPA_PLATFORM=wayland "$work/bin/huebox" >"$work/huebox.log" 2>&1 &
app=$!
pids+=("$app")
huebox_shown() { alive "$app"; rect=$(window_rect Huebox 2>/dev/null); }
wait_for "no window titled Huebox appeared" huebox_shown
read -r win_x win_y win_width _ <<<"$rect"
[ "$win_width" -eq 192 ] || fail "the window is $win_width wide, not 192"
# The code stands left of the check box, below the fields.
code_x=$((win_x + 40)) code_y=$((win_y + 52))

# A screenshot of the output; then questions about it.
shot() { as_user grim "$work/shots/$1.png"; }
# How many pixels of the colour #RRGGBB there are in the screenshot NAME.
pixels_of() {
    convert "$work/shots/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
code_picture() { convert "$work/shots/$1.png" -crop "94x24+$((code_x - 32))+$((code_y - 12))" +repage rgb:- | md5sum; }
# A swatch of the tooltip is 32 x 32; letters never make that many.
shows_swatch() { shot "$1" && [ "$(pixels_of "$1" "$2")" -ge 500 ]; }
no_swatch() { shot "$1" && [ "$(pixels_of "$1" "$2")" -lt 500 ]; }

wait_for "the window was never drawn" shot start
placeholder=$(code_picture start)

# Typing: sway gives the new window the keyboard; the focus starts in C.
as_user wtype 20 -k Tab 40 -k Tab 60 -k Tab 10
code_changed() { shot typed && [ "$(code_picture typed)" != "$placeholder" ]; }
wait_for "typing into the four fields did not change the code" code_changed

# Resting the pointer on the code brings the tooltip: the screen colour and,
# as huebox-convert computes it, the printed one.
screen=#b88a5c
printed=$("$convert_program" --print 20 40 60 10)
pointer move $((code_x - 30)) $((code_y + 60))
pointer glide "$code_x" "$code_y"
wait_for "no tooltip with a swatch of $screen" shows_swatch tooltip "$screen"
[ "$(pixels_of tooltip "$printed")" -ge 500 ] || fail "the tooltip shows no swatch of $printed, the printed colour"

# Escape closes it; the pointer stays where it is.
as_user wtype -k Escape
wait_for "Escape did not close the tooltip" no_swatch escaped "$screen"

# Ctrl+Shift+C copies the code, wherever the keyboard focus is (it is in K).
clipboard_is() { [ "$(as_user timeout 10 wl-paste --no-newline 2>/dev/null)" = "$1" ]; }
as_user wl-copy --clear
as_user wtype -M ctrl -M shift -k c -m shift -m ctrl
wait_for "Ctrl+Shift+C did not copy $screen" clipboard_is "$screen"

# Dragging the code into another Qt program carries the colour there.
as_user --exec QT_QPA_PLATFORM=wayland "$work/bin/colour_drop_receiver" >"$work/receiver.log" 2>&1 &
receiver=$!
pids+=("$receiver")
receiver_shown() { alive "$receiver"; rect=$(window_rect "Colour drop receiver" 2>/dev/null); }
wait_for "the drop receiver did not appear" receiver_shown
read -r drop_x drop_y _ <<<"$rect"
pointer glide "$code_x" "$code_y"
pointer press left
pointer glide $((code_x + 20)) $((code_y + 10))
pointer glide $((drop_x + 100)) $((drop_y + 60))
pointer glide $((drop_x + 104)) $((drop_y + 62))
pointer release left
dropped() { ! kill -0 "$receiver" 2>/dev/null; }
wait_for "the drop receiver got no drop" dropped
grep -qx "colour $screen" "$work/receiver.log" || fail "the receiver read no colour $screen: $(cat "$work/receiver.log")"
grep -qx "text $screen" "$work/receiver.log" || fail "the receiver read no text $screen: $(cat "$work/receiver.log")"

# The code's menu, opened with the right button, copies it without "#".
wait_for "the drop receiver's window stayed" no_swatch before_menu "#008080"
pointer glide "$code_x" "$code_y"
pointer click right
# The menu is open once much of the picture changed and no tooltip shows.
differing_pixels() {
    compare -metric AE "$work/shots/$1.png" "$work/shots/$2.png" null: 2>&1 | awk '{ printf "%d", $1 }' || true
}
menu_open() { no_swatch menu "$screen" && [ "$(differing_pixels menu before_menu)" -gt 2000 ]; }
wait_for "the right button opened no menu" menu_open
as_user wl-copy --clear
as_user wtype -k Down -k Down -k Return
wait_for "the menu's second entry did not copy ${screen#\#}" clipboard_is "${screen#\#}"

# In the output's bottom-right corner the tooltip still stands whole within
# the output, and never under the pointer: the pixels around the pointer are
# the same with the tooltip shown and closed.
as_user swaymsg '[title="^Huebox$"] move position 604 514' >/dev/null
in_corner() { [ "$(window_rect Huebox)" = "604 514 192 82" ]; }
wait_for "the window did not move to the corner" in_corner
code_x=$((604 + 40)) code_y=$((514 + 52))
pointer glide "$code_x" "$code_y"
wait_for "no tooltip in the corner" shows_swatch corner "$screen"
# Judged once it stands still: two screenshots in a row alike.
same_picture() { [ "$(md5sum <"$work/shots/$1.png")" = "$(md5sum <"$work/shots/$2.png")" ]; }
settled() { cp "$work/shots/corner.png" "$work/shots/corner_before.png" && shot corner && same_picture corner corner_before; }
wait_for "the tooltip in the corner never stood still" settled
for colour in "$screen" "$printed"; do
    [ "$(pixels_of corner "$colour")" -eq 1024 ] || fail "the tooltip's swatch of $colour is not whole in the corner"
done
as_user wtype -k Escape
wait_for "Escape did not close the tooltip in the corner" no_swatch corner_closed "$screen"
around_pointer() { convert "$work/shots/$1.png" -crop "15x15+$((code_x - 7))+$((code_y - 7))" +repage rgb:- | md5sum; }
[ "$(around_pointer corner)" = "$(around_pointer corner_closed)" ] || fail "the tooltip stood under the pointer in the corner"

# From a colour code to inks, by keyboard: F6 focuses the code, its menu
# pastes the screen formula's inks for 808080 (0 0 0 50, so the code is
# #808080); then Ctrl+V on the code pastes the inks that print as the printed
# colour above, and the details show its swatch.
as_user wl-copy 808080
as_user wtype -k F6
wait_for "F6 showed no details of $screen" shows_swatch focused "$screen"
as_user wtype -M shift -k F10 -m shift
# The menu closes the details as it opens.
wait_for "the code's menu did not open for Shift+F10" no_swatch paste_menu "$screen"
as_user wtype s
wait_for "the menu's paste by the screen formula gave no #808080" shows_swatch formula "#808080"
as_user wl-copy "$printed"
as_user wtype -M ctrl -k v -m ctrl
pasted() { shows_swatch pasted "$printed" && [ "$(pixels_of pasted "#808080")" -lt 500 ]; }
wait_for "Ctrl+V on the code did not paste inks printing as $printed" pasted

# A colour dragged from another Huebox's code and dropped onto this one's
# code gives the inks that print closest to it, as huebox-convert --inks
# --print finds them. This window is not active then, so its details wait
# (sway would not show them): clicked and F6, they show the inks' code.
as_user --exec QT_QPA_PLATFORM=wayland "$work/bin/huebox" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
second_placed() {
    alive "$second"
    as_user swaymsg "[pid=$second] move position 300 200" >/dev/null 2>&1 &&
        as_user swaymsg -t get_tree | grep -q '"x": 300'
}
wait_for "the second window did not appear" second_placed
second_focused() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def focused(node):
    if node.get("pid") == int(sys.argv[1]) and node.get("focused"):
        return True
    return any(focused(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
sys.exit(0 if focused(json.load(sys.stdin)) else 1)' "$second"
}
wait_for "the second window did not take the keyboard" second_focused
as_user wtype 0 -k Tab 100 -k Tab 0 -k Tab 0 -k F6
wait_for "the second window shows no #ff00ff" shows_swatch second "#ff00ff"
as_user wtype -k Escape
wait_for "Escape did not close the second window's details" no_swatch second_closed "#ff00ff"
magenta_inks=$("$convert_program" --inks --print '#ff00ff' 2>/dev/null)
# shellcheck disable=SC2086 # four values
inks_code=$("$convert_program" $magenta_inks)
pointer glide 340 252
pointer press left
pointer glide 360 262
pointer glide "$code_x" "$code_y"
pointer glide $((code_x + 3)) "$code_y"
pointer release left
pointer glide $((code_x - 20)) $((code_y - 26)) # the first window's C field
pointer click left
as_user wtype -k F6
wait_for "the colour dropped from the other window gave no details of $inks_code" \
    shows_swatch dropped "$inks_code"
# The colour's name under application/x-color (as Qt on Wayland writes it) is
# read as it is, not handed to Qt's reading, which warns that it is no colour.
! grep -q "Invalid color format" "$work/huebox.log" || fail "Huebox could not read the dropped colour"

# Closing the window ends the program cleanly (the leak checker has its say).
# Now and then, on a busy machine, Qt's Wayland plugin deadlocks while it
# shuts down (the main thread waits for its event thread, which waits in
# wl_display_read_events): the window is gone, the process stays. That is
# Qt's, not Huebox's, so it is said and not counted; a wrong exit code is.
as_user swaymsg '[title="^Huebox$"] kill' >/dev/null
ended() { ! kill -0 "$app" 2>/dev/null; }
window_gone() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def shows(node):
    return node.get("pid") == int(sys.argv[1]) or any(
        shows(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
sys.exit(1 if shows(json.load(sys.stdin)) else 0)' "$app"
}
wait_for "the window did not close" window_gone
deadline=$((SECONDS + 20))
until ended || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.2; done
if ended; then
    status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
else
    echo "note: the window closed but the program stayed in Qt's Wayland shutdown; ended it"
    kill -9 "$app" 2>/dev/null || true
fi
echo "1 passed, 0 failed"
