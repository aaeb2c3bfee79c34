#!/usr/bin/env bash
# cmake --install into a scratch prefix: exactly the program, its launcher, menu entry, AppStream
# data and icons land there, they agree on the application id, and the validators accept them.
# Arguments: the build folder, the application id.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1
id=$2

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

diff -u <(expected_files "$id") <(files_under "$prefix") || fail "installed files differ"
[ -x "$prefix/bin/varnel" ] || fail "bin/varnel is not executable"
[ -x "$prefix/bin/varnel-launch" ] || fail "bin/varnel-launch is not executable"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

# Both validators print nothing for a clean file; a warning is as bad as an error here.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"

# The desktop entry names the icon and a command that exists; the AppStream data names the entry.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$id" ] || fail "Icon= is not $id"
[ "$(entry Exec)" = varnel-launch ] || fail "Exec= is not varnel-launch"
[ "$(entry 'Name\[zh_CN\]')" = "Tovanel命理软件" ] || fail "Name[zh_CN] is wrong"
[ "$(entry Categories)" = "Utility;" ] || fail "Categories= is not Utility;"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"

# Every screenshot the AppStream data shows is one committed under docs/screenshots.
shots=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|</image>||; s|.*/||')
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do
    [ -f "$source_root/docs/screenshots/$shot" ] || fail "docs/screenshots/$shot is missing"
done

file -b "$prefix/share/icons/hicolor/256x256/apps/$id.png" | grep -q '^PNG image data, 256 x 256,' ||
    fail "the bitmap icon is not a 256x256 PNG"
file -b "$prefix/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG"
echo "install layout, desktop entry and AppStream data are fine"
