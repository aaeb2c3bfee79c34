#!/usr/bin/env bash
# cmake --install into a scratch prefix: exactly the program, its manual page, menu entry,
# AppStream data, icons, copyright and changelog land there; the validators accept them, and
# they agree on the application id and on the program's names.
# Arguments: the build folder, the application id.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1
id=$2

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

diff -u <(expected_files "$id") <(files_under "$prefix") || fail "installed files differ"
[ -x "$prefix/bin/varnel" ] || fail "bin/varnel is not executable"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

# Both validators print nothing for a clean file; even a pedantic hint fails the check.
out=$(untranslated desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(untranslated appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli: $out"
grep -q '^✔ Validation was successful.$' <<<"$out" || fail "appstreamcli: $out"

# The menu starts the program with its per-user data folder, and finds its icon and window.
entry() { desktop_value "$desktop" "$1"; }
[ "$(entry Icon)" = "$id" ] || fail "Icon= is not $id"
[ "$(entry Exec)" = "varnel --user-data" ] || fail "Exec= is not varnel --user-data"
[ "$(entry TryExec)" = varnel ] || fail "TryExec= is not varnel"
[ "$(entry StartupWMClass)" = Varnel ] || fail "StartupWMClass= is not Varnel"
[ "$(entry Categories)" = "Utility;" ] || fail "Categories= is not Utility;"
for word in 八字 四柱 命理 农历; do
    [[ ";$(entry 'Keywords\[zh_CN\]')" == *";$word;"* ]] || fail "Keywords[zh_CN] lacks $word"
done
for word in bazi "four pillars" "lunar calendar"; do
    [[ ";$(entry Keywords)" == *";$word;"* ]] || fail "Keywords lacks $word"
done

# One name story: the Chinese name and summary are the same in the menu, the AppStream data and
# the program's own --version; the AppStream data names the command.
chinese_name=$(entry 'Name\[zh_CN\]')
[ "$chinese_name" = "Tovanel命理软件" ] || fail "Name[zh_CN] is $chinese_name"
version=$("$prefix/bin/varnel" --version) || fail "varnel --version"
[[ "$version" == "$chinese_name (varnel) "* ]] || fail "varnel --version prints $version"
grep -qF "<name xml:lang=\"zh-CN\">$chinese_name</name>" "$metainfo" ||
    fail "the AppStream data names the program otherwise"
grep -qF "<summary xml:lang=\"zh-CN\">$(entry 'Comment\[zh_CN\]')</summary>" "$metainfo" ||
    fail "the AppStream summary differs from Comment[zh_CN]"
grep -qF "<binary>varnel</binary>" "$metainfo" || fail "the AppStream data provides no varnel"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"

# The newest release described is this build's version, with its notes.
project_version=${version##* }
newest=$(awk '/<release /{n++} n==1; /<\/release>/ && n==1 {exit}' "$metainfo")
grep -q "<release version=\"$project_version\" date=\"[0-9-]*\">" <<<"$newest" ||
    fail "the newest AppStream release is not $project_version"
grep -q '<li>.' <<<"$newest" || fail "release $project_version has no notes"

# Every screenshot the AppStream data shows is one committed under docs/screenshots.
shots=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|</image>||; s|.*/||')
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do
    [ -f "$source_root/docs/screenshots/$shot" ] || fail "docs/screenshots/$shot is missing"
done
# Among them the two windows of the chart by the solar terms and of the case library, which the
# description names too.
for shot in solar_term_chart.png cases_search.png; do
    grep -qx "$shot" <<<"$shots" || fail "the AppStream screenshots do not show $shot"
done
for name in 排盘 专业排盘 命例库 JSON; do
    grep -q "$name" "$metainfo" || fail "the AppStream description does not name $name"
done

file -b "$prefix/share/icons/hicolor/256x256/apps/$id.png" | grep -q '^PNG image data, 256 x 256,' ||
    fail "the bitmap icon is not a 256x256 PNG"
file -b "$prefix/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG"

# The copyright file is machine-readable and names the licence of LICENSE.
copyright=$prefix/share/doc/varnel/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "the copyright file names no GPL-3.0-or-later"
grep -q 'Version 3, 29 June 2007' "$source_root/LICENSE" || fail "LICENSE is not the GPL version 3"

# The changelog is the release notes' newest release first, compressed as Debian wants it.
changelog=$prefix/share/doc/varnel/changelog.gz
file -b "$changelog" | grep -q 'max compression' || fail "the changelog is not gzip -9"
[ "$(zcat "$changelog" | sed -n 1p)" = "varnel ($project_version) unstable; urgency=medium" ] ||
    fail "the changelog does not start with $project_version"
echo "install layout, desktop entry, AppStream data, copyright and changelog are fine"
