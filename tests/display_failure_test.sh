#!/bin/bash
# The program run as a process where it cannot open a window: with no display
# named, and with one named but out of reach. It must say so in one line and
# exit 1, never abort; and Qt's own -platform argument counts as naming one.
# Usage: display_failure_test.sh PATH/TO/huebox
set -uo pipefail

huebox=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0

# A display number with no server: nothing listens on its socket.
free_display=4711
while [ -e "/tmp/.X11-unix/X$free_display" ]; do free_display=$((free_display + 1)); done

check() { # NAME EXPECTED_STATUS PATTERN -- COMMAND...: the status, and that
    # standard error is one line matching PATTERN (any when PATTERN is empty)
    local name=$1 expected=$2 pattern=$3
    shift 4
    local status=0
    (cd "$work" && "$@" >"$work/out" 2>"$work/err") || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL $name: exit status $status, not $expected; it said: $(cat "$work/err")"
        failed=$((failed + 1))
    elif [ -n "$pattern" ] && { ! grep -qxE "$pattern" "$work/err" || [ "$(wc -l <"$work/err")" -ne 1 ]; }; then
        echo "FAIL $name: it said $(cat "$work/err"), not one line matching $pattern"
        failed=$((failed + 1))
    elif ls "$work"/core* >/dev/null 2>&1; then
        echo "FAIL $name: it left a core file"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
check "no display" 1 'huebox: no display .*xvfb-run -a .*huebox' -- \
    "${no_display[@]}" "$huebox"
check "X display out of reach" 1 "huebox: cannot open the display \(DISPLAY=:$free_display\)" -- \
    "${no_display[@]}" DISPLAY=":$free_display" "$huebox"
check "Wayland display out of reach" 1 \
    'huebox: cannot open the display \(QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=huebox-nowhere\)' -- \
    "${no_display[@]}" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=huebox-nowhere "$huebox"
check "X platform argument, display out of reach" 1 \
    "huebox: cannot open the display \(-platform xcb, DISPLAY=:$free_display\)" -- \
    "${no_display[@]}" DISPLAY=":$free_display" "$huebox" -platform xcb

# With -platform offscreen and no display the window opens (nowhere to be
# seen) and keeps running until it is ended: 124 is timeout's "still running".
check "offscreen platform argument" 124 '' -- \
    "${no_display[@]}" timeout 5 "$huebox" -platform offscreen

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
