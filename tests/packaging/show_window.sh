#!/usr/bin/env bash
# Run inside an X server by expect_main_window: starts the command in the given working folder,
# waits for its main window, checks that the window is the program's own, carries the window
# class the desktop entry names and an icon for the task bar, writes the program's working folder to the report file and ends
# the program.
set -euo pipefail
workdir=$1
report=$2
wm_class=$3
shift 3

# ctest runs the library tests offscreen; this one needs a real X11 window.
(cd "$workdir" && exec env -u QT_QPA_PLATFORM "$@") &
pid=$!

if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Marenthe$'); then
    echo "no visible window named Marenthe within 30 s" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi
owner=$(xdotool getwindowpid "$window")
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
icon=${icon:0:200}
readlink "/proc/$pid/cwd" >"$report"
kill "$pid"
wait "$pid" || true
if [ "$owner" != "$pid" ]; then
    echo "the window belongs to pid $owner, not to the program ($pid)" >&2
    exit 1
fi
# On X11 the desktop finds the menu entry of a window by its class.
if [ "$class" != "$wm_class" ]; then
    echo "the window's class is $class, not $wm_class" >&2
    exit 1
fi
# Task bars and Alt+Tab draw _NET_WM_ICON: width, height, then the pixels.
if [[ "$icon" != "_NET_WM_ICON = "[1-9]* ]]; then
    echo "the window has no icon: $icon" >&2
    exit 1
fi
echo "main window $window of pid $pid shown"
