#!/usr/bin/env bash
# CPack builds the .deb; it depends on the Qt runtime, the platform plugins and the fonts, holds
# exactly the installed files under /usr, and the program unpacked from it shows its main window.
# Arguments: the build folder, the application id.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1
id=$2

out=$scratch/out
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack"; }
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb"
fi
deb=${debs[0]}

dpkg-deb --info "$deb"
[ "$(dpkg-deb --field "$deb" Package)" = varnel ] || fail "package name is not varnel"
# Depends as bare package names, one a line.
depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
    fonts-noto-cjk fonts-liberation; do
    grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
diff -u <(expected_files "$id" | sed 's|^|usr/|') <(files_under "$root") ||
    fail "the package's files differ from the install layout"

desktop=$root/usr/share/applications/$id.desktop
export HOME=$scratch/home
mkdir -p "$HOME"
work=$scratch/work
mkdir -p "$work"
ran_in=$(expect_main_window "$desktop" "$work" "$root/usr/bin/varnel")
[ "$ran_in" = "$work" ] || fail "the unpacked program ran in $ran_in, not in $work"
expect_password_file_only_in "$build" "$work"
echo "the .deb builds and its program shows its main window"
