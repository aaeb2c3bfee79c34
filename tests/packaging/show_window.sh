#!/usr/bin/env bash
# Run inside an X server by expect_main_window: starts the command in the given working folder,
# waits for its main window, checks that the window is the program's own, writes the program's
# working folder to the report file and ends the program.
set -euo pipefail
workdir=$1
report=$2
shift 2

# ctest runs the library tests offscreen; this one needs a real X11 window.
(cd "$workdir" && exec env -u QT_QPA_PLATFORM "$@") &
pid=$!

if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Marenthe$'); then
    echo "no visible window named Marenthe within 30 s" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi
owner=$(xdotool getwindowpid "$window")
readlink "/proc/$pid/cwd" >"$report"
kill "$pid"
wait "$pid" || true
if [ "$owner" != "$pid" ]; then
    echo "the window belongs to pid $owner, not to the program ($pid)" >&2
    exit 1
fi
echo "main window $window of pid $pid shown"
