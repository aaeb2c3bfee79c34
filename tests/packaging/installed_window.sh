#!/usr/bin/env bash
# The installed program starts and shows its main window, both as bin/varnel in a folder of the
# caller's choosing and through the menu entry's launcher, which runs it in the user's data
# folder. The password file may appear only in the folder the program ran in.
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

# The launcher ignores the folder it is started from.
data=$HOME/.local/share/varnel
ran_in=$(expect_main_window "$desktop" "$work" "$prefix/bin/varnel-launch")
[ "$ran_in" = "$data" ] || fail "the launcher ran the program in $ran_in, not in $data"

export XDG_DATA_HOME=$scratch/xdg-data
ran_in=$(expect_main_window "$desktop" "$work" "$prefix/bin/varnel-launch")
[ "$ran_in" = "$XDG_DATA_HOME/varnel" ] ||
    fail "the launcher ran the program in $ran_in, not in $XDG_DATA_HOME/varnel"

expect_password_file_only_in "$build" "$work" "$data" "$XDG_DATA_HOME/varnel"
echo "the installed program shows its main window"
