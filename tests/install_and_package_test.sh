#!/bin/bash
# Installs into a temporary prefix and builds the .deb, then checks that both
# hold the program and its desktop files, and that those files validate.
# Usage: install_and_package_test.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected_files() {
    echo "bin/huebox"
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    for size in 32 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
}

check_tree() { # ROOT: the expected files are there and sound
    local root=$1
    while read -r file; do
        [ -f "$root/$file" ] || fail "$file is missing under $root"
    done < <(expected_files)
    [ -x "$root/bin/huebox" ] || fail "bin/huebox is not executable"
    desktop-file-validate "$root/share/applications/$app_id.desktop" ||
        fail "the desktop entry does not validate"
    # --no-net: the screenshot's address is not reachable from here.
    appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml" ||
        fail "the AppStream metadata does not validate"
    for size in 32 64 128 256; do
        local geometry
        geometry=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x$size/apps/$app_id.png")
        [ "$geometry" = "${size}x$size" ] || fail "the $size icon is $geometry"
    done
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
check_tree "$work/unpacked/usr"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libqt6widgets6*) ;; *) fail "the package does not depend on Qt Widgets: $depends" ;; esac
[ "$(dpkg-deb -f "$deb" Version)" = "1.1.0.0" ] || fail "package version is $(dpkg-deb -f "$deb" Version)"
echo "1 passed, 0 failed"
