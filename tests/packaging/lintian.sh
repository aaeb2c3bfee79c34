#!/usr/bin/env bash
# lintian, pedantic, finds nothing to say about the .deb (no override hides anything either).
# Arguments: the build folder. Skipped (77) where lintian is not installed.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1

command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
deb=$(build_deb "$build" "$scratch/out")
# As root lintian first warns about that, which says nothing about the package.
report=$(untranslated lintian --pedantic --tag-display-limit 0 "$deb" 2>&1 |
    grep -v '^running with root privileges is not recommended!$' || true)
[ -z "$report" ] || fail "lintian: $report"
echo "lintian --pedantic has nothing to say about $(basename "$deb")"
