#!/usr/bin/env bash
# The installed program shows its main window on a real X server, with its icon and the window
# class its menu entry names: started by hand it uses the folder it was started in, started
# through the menu entry's Exec line the per-user data folder, and it stays in the folder it was
# started in either way. The password file may appear only in the folder the program uses.
# Arguments: the build folder, the application id.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1
id=$2

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop=$prefix/share/applications/$id.desktop

# Nothing from the caller's home may leak in or out.
export HOME=$scratch/home
mkdir -p "$HOME"
unset XDG_DATA_HOME

work=$scratch/work
mkdir -p "$work"
ran_in=$(expect_main_window "$desktop" "$work" "$prefix/bin/varnel")
[ "$ran_in" = "$work" ] || fail "bin/varnel ran in $ran_in, not in $work"

# The menu's way in ignores the folder it is started from.
mapfile -t command < <(exec_line "$desktop" "$prefix/bin")
data=$HOME/.local/share/varnel
ran_in=$(expect_main_window "$desktop" "$work" "${command[@]}")
[ "$ran_in" = "$work" ] || fail "${command[*]} ran in $ran_in, not in $work"
[ -f "$data/tubiao.bmp" ] || fail "${command[*]} made no $data with its picture"

export XDG_DATA_HOME=$scratch/xdg-data
ran_in=$(expect_main_window "$desktop" "$work" "${command[@]}")
[ "$ran_in" = "$work" ] || fail "${command[*]} ran in $ran_in, not in $work"
[ -f "$XDG_DATA_HOME/varnel/tubiao.bmp" ] ||
    fail "${command[*]} made no $XDG_DATA_HOME/varnel with its picture"

expect_password_file_only_in "$build" "$work" "$data" "$XDG_DATA_HOME/varnel"
echo "the installed program shows its main window"
