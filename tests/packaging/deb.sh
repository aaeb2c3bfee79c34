#!/usr/bin/env bash
# CPack builds the .deb: its dependencies name what the program needs, it holds exactly the
# installed files under /usr, the program in it is hardened, and once dpkg installed it into a
# throw-away root it starts, offscreen, from its menu entry's Exec line, in the data folder that
# line names.
# Arguments: the build folder, the application id.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1
id=$2

deb=$(build_deb "$build" "$scratch/out")
dpkg-deb --info "$deb"
[ "$(dpkg-deb --field "$deb" Package)" = varnel ] || fail "package name is not varnel"
# The description is of this program: its range, both windows beside the main one, the JSON.
description=$(dpkg-deb --field "$deb" Description)
for words in "between 1900 and 2100" 排盘 命例库 JSON; do
    grep -qF "$words" <<<"$description" || fail "the package's description does not say $words"
done

# Dependencies as bare package names, one a line.
names() { tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d'; }
depends=$(dpkg-deb --field "$deb" Depends | names)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-lxgw-wenkai \
    fonts-noto-cjk fonts-liberation qt6-translations-l10n libqt6sql6-sqlite libqt6sql6; do
    grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed"
done
# Each is a real package: this machine, set up by scripts/deps, has them all.
for package in $depends; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "Depends names $package, which is not installed here"
done
[ "$(dpkg-deb --field "$deb" Recommends | names | sort | tr '\n' ' ')" = \
    "fonts-noto-color-emoji qt6-wayland " ] ||
    fail "Recommends is not qt6-wayland and fonts-noto-color-emoji"

# dpkg installs it into an empty root of its own; its dependencies are this machine's.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" \
    >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i"; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' varnel | grep -q 'install ok installed' ||
    fail "dpkg did not install varnel"
diff -u <(expected_files "$id" | sed 's|^|usr/|') <(files_under "$root" | grep -v '^var/lib/dpkg/') ||
    fail "the package's files differ from the install layout"

# Debian's hardening: a position-independent executable with read-only relocations bound at
# start, and a stack protector.
program=$root/usr/bin/varnel
header=$(untranslated readelf -h "$program")
dynamic=$(untranslated readelf -d "$program")
segments=$(untranslated readelf -lW "$program")
symbols=$(untranslated readelf --dyn-syms -W "$program")
grep -q 'Type:.*DYN' <<<"$header" || fail "the program is not position-independent"
grep -q 'FLAGS_1.*NOW.*PIE' <<<"$dynamic" || fail "the program is not bound at start"
grep -q 'GNU_RELRO' <<<"$segments" || fail "the program has no read-only relocations"
grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "the program has no stack protector"
# Nor a library search path of its own: Debian's programs find libraries in the system's folders.
! grep -qE 'RPATH|RUNPATH' <<<"$dynamic" || fail "the program carries a library search path"

# The menu's way in, offscreen, started from another folder: the program uses the per-user data
# folder the Exec line names, which it made, with the default about picture in it, and stays in
# the folder it was started in.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/xdg-data
mkdir -p "$HOME"
data=$XDG_DATA_HOME/varnel
mapfile -t command < <(exec_line "$root/usr/share/applications/$id.desktop" "$root/usr/bin")
(cd "$scratch" && exec env QT_QPA_PLATFORM=offscreen "${command[@]}") &
pid=$!
for _ in $(seq 100); do
    [ -f "$data/tubiao.bmp" ] && break
    kill -0 "$pid" 2>/dev/null || fail "${command[*]} ended at once"
    sleep 0.1
done
ran_in=$(readlink "/proc/$pid/cwd")
# Still running a second later: it opened its window and waits for the user.
sleep 1
alive=yes
kill "$pid" 2>/dev/null || alive=no
wait "$pid" || true
[ "$ran_in" = "$scratch" ] || fail "${command[*]} ran in $ran_in, not in $scratch"
[ "$alive" = yes ] || fail "${command[*]} ended by itself"
file -b "$data/tubiao.bmp" | grep -q '^PC bitmap' || fail "no default about picture in $data"
expect_password_file_only_in "$build" "$data"
echo "the .deb installs, and its menu entry starts the program with $data"
