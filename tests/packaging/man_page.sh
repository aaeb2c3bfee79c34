#!/usr/bin/env bash
# The installed manual page renders without a warning, both through man as lintian runs it and
# through groff's strictest checks, and it describes every option the program's --help lists
# and every exit status.
# Arguments: the build folder.
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
build=$1

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
page=$prefix/share/man/man1/varnel.1.gz
file -b "$page" | grep -q 'max compression' || fail "the manual page is not gzip -9"

export LC_ALL=C.UTF-8 MANWIDTH=80
warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man: $warnings"
[ -z "$warnings" ] || fail "man: $warnings"
warnings=$(zcat "$page" | preconv | groff -Tutf8 -ww -z -man 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "groff: $warnings"

rendered=$(man -l "$page" 2>/dev/null | col -b)
section() { awk -v name="$1" '/^[A-Z]/ {inside = ($0 == name)} inside' <<<"$rendered"; }
options=$(section OPTIONS)
[ -n "$options" ] || fail "no OPTIONS section"
help=$("$prefix/bin/varnel" --help) || fail "varnel --help"
listed=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ -n "$listed" ] || fail "varnel --help lists no option"
for option in $listed; do
    grep -q -- "$option\\b" <<<"$options" || fail "the manual page does not describe $option"
done
statuses=$(section "EXIT STATUS")
for status in 0 1 2 3; do
    grep -qE "^ +$status( |$)" <<<"$statuses" || fail "the manual page does not describe exit status $status"
done
for name in Tovanel命理软件 Varnel Marenthe data1.txt tubiao.bmp 排盘 命例库; do
    grep -q "$name" <<<"$rendered" || fail "the manual page does not mention $name"
done
# The two rules a reader of the luck pillars must know, read from the source, where no line is
# broken inside a word.
source_text=$(zcat "$page" | tr '\n' ' ')
for rule in "three days make a year, one day four months, two hours ten days" \
    "tabled to the nearest minute of China standard time" "counts as after it"; do
    grep -qF "$rule" <<<"$source_text" || fail "the manual page does not state: $rule"
done
echo "the manual page renders cleanly and describes $(wc -w <<<"$listed") options"
