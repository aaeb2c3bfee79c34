#!/usr/bin/env bash
# Runs a QtTest program on every case but the given ones, which ctest entries of their own run.
# Arguments: the program, then the cases left out, each a test function or function:row.
set -euo pipefail
program=$1
shift
declare -A left_out=() split=() listed=()
for case in "$@"; do
    left_out[$case]=1
    [[ $case != *:* ]] || split[${case%%:*}]=1
done

tags=$("$program" -datatags)
cases=()
# One line a row: the class, the function and the row's tag; a function without rows has none.
while read -r _ function row; do
    [ -n "$function" ] && [ -z "${left_out[$function]:-}" ] || continue
    if [ -n "${split[$function]:-}" ]; then
        [ -n "${left_out[$function:$row]:-}" ] || cases+=("$function:$row")
    elif [ -z "${listed[$function]:-}" ]; then
        listed[$function]=1
        cases+=("$function")
    fi
done <<<"$tags"
if [ ${#cases[@]} -eq 0 ]; then
    echo "$program: every case is left out; give the program no entry of its own" >&2
    exit 1
fi
exec "$program" "${cases[@]}"
