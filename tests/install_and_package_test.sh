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
    echo "bin/huebox-convert"
    echo "share/man/man1/huebox.1.gz"
    echo "share/man/man1/huebox-convert.1.gz"
    echo "share/doc/huebox/copyright"
    echo "share/doc/huebox/changelog.gz"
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
    validate_metainfo "$root/share/metainfo/$app_id.metainfo.xml"
    for page in huebox huebox-convert; do
        # man -l renders the page as a reader sees it; groff's warnings fail.
        local warnings
        warnings=$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "the manual page $page(1) renders with warnings: $warnings"
    done
    for size in 32 64 128 256; do
        local geometry
        geometry=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x$size/apps/$app_id.png")
        [ "$geometry" = "${size}x$size" ] || fail "the $size icon is $geometry"
    done
}

# appstreamcli is judged by its exit status and its finding lines, never by
# its summary line, whose glyph depends on the locale. Every finding fails
# but two that only say what this build lacks: appstream before 1.0 does not
# know <developer> yet (an info), and 1.0 warns of a missing home page, which
# the project does not have yet (set HUEBOX_HOMEPAGE_URL and that warning
# goes too). That warning alone may make the validator exit non-zero.
validate_metainfo() {
    local output findings status=0
    output=$(appstreamcli validate --no-net --pedantic "$1" 2>&1) || status=$?
    findings=$(grep -E '^[EWIP]: ' <<<"$output" |
        sed -E 's/^([EWIP]): [^ ]+ (.*)$/\1 \2/' |
        grep -vxE 'I unknown-tag developer|W url-homepage-missing' || true)
    [ -z "$findings" ] || fail "the AppStream metadata does not validate cleanly: $output"
    if grep -qE '^W: [^ ]+ url-homepage-missing$' <<<"$output"; then
        homepage_missing=1
    elif [ "$status" -ne 0 ]; then
        fail "appstreamcli did not validate (exit status $status): $output"
    fi
}
homepage_missing=0

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
check_tree "$work/unpacked/usr"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libqt6widgets6*) ;; *) fail "the package does not depend on Qt Widgets: $depends" ;; esac
[ "$(dpkg-deb -f "$deb" Version)" = "1.1.0.0" ] || fail "package version is $(dpkg-deb -f "$deb" Version)"
for program in huebox huebox-convert; do
    file "$work/unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
# What a Debian maintainer checks first: no error and no warning.
# lintian runs appstreamcli too; where that warned only of the missing home
# page (checked above), lintian's summary of it is the same finding again.
suppress=()
[ "$homepage_missing" = 1 ] && suppress=(--suppress-tags appstream-metadata-validation-failed)
lintian --fail-on error,warning --tag-display-limit 0 "${suppress[@]}" "$deb" ||
    fail "lintian finds fault with the package"
echo "1 passed, 0 failed"
