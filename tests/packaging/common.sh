# shellcheck shell=bash
# Shared by the packaging checks: sourced, never run.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a tool whose words a check reads in the C locale, untranslated and in UTF-8, whatever the
# desktop's language: appstreamcli says "✔ 验证成功。" on a Chinese desktop, and "?" for the
# tick with no locale at all.
untranslated() {
    LC_ALL=C.UTF-8 LANGUAGE= "$@"
}

# A scratch folder removed when the check ends, however it ends.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/varnel-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_root=$(cd "$here/../.." && pwd)
started=$scratch/started
touch "$started"

# The files an installation holds, relative to its prefix, one a line and sorted.
expected_files() {
    local id=$1
    printf '%s\n' \
        bin/varnel \
        "share/applications/$id.desktop" \
        share/doc/varnel/changelog.gz \
        share/doc/varnel/copyright \
        "share/icons/hicolor/256x256/apps/$id.png" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        share/man/man1/varnel.1.gz \
        "share/metainfo/$id.metainfo.xml" | LC_ALL=C sort
}

# A value of the desktop entry's main group. Arguments: the entry, the key (a regular expression).
desktop_value() {
    sed -n "s/^$2=//p" "$1"
}

# The desktop entry's Exec line as words, with the program it names taken from the given bin
# folder: how the menu starts the program of that installation.
exec_line() {
    local desktop=$1 bin=$2 words
    read -r -a words <<<"$(desktop_value "$desktop" Exec)"
    [ ${#words[@]} -gt 0 ] || fail "$desktop has no Exec line"
    words[0]=$bin/${words[0]}
    printf '%s\n' "${words[@]}"
}

# Builds the .deb from the build folder into the given folder and prints its path.
build_deb() {
    local build=$1 out=$2 debs
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log" >&2; fail "cpack"; }
    debs=("$out"/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "cpack made no single .deb"
    fi
    echo "${debs[0]}"
}

# The files under a folder, relative to it, one a line and sorted.
files_under() {
    (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort)
}

# Starts a command in a fresh X server in the given working folder, checks from outside that
# its main window shows with the window class the given desktop entry names, and prints the
# folder the program ran in. Arguments: the desktop entry, the folder, the command.
expect_main_window() {
    local desktop=$1 workdir=$2
    shift 2
    local report=$scratch/window-report wm_class
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    [ -n "$wm_class" ] || fail "$desktop names no StartupWMClass"
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        bash "$here/show_window.sh" "$workdir" "$report" "$wm_class" "$@" >&2 ||
        fail "no main window from $*"
    cat "$report"
}

# Fails when a password file was written since the check began anywhere in the scratch folder,
# the build folder or the source tree, except in the given folders the program ran in.
expect_password_file_only_in() {
    local build=$1
    shift
    local allowed=() folder
    for folder in "$@"; do
        allowed+=(-not -path "$folder/*")
    done
    local stray
    stray=$(find "$scratch" "$build" "$source_root" -name data1.txt -newer "$started" "${allowed[@]}")
    [ -z "$stray" ] || fail "password file written outside the program's folder: $stray"
}
