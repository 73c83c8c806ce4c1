#!/usr/bin/env bash
# Every tape line is on the disk before its key returns: the replay tool with the tape on makes
# one data sync for each line it writes, as strace sees it from outside.
set -euo pipefail
replay=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
tape=$dir/tasma.txt
printf '%s\n' Check1 "file $tape" przycisk1 przycisk2 mnoz przycisk3 rownasie przycisk5 \
    przycisk0 procent Check2 przycisk4 zatwierdz przycisk8 zatwierdz srednia memory-add \
    > "$dir/script"
strace -f -e trace=fdatasync,fsync -o "$dir/trace" "$replay" < "$dir/script" > /dev/null
lines=$(tr -cd '\n' < "$tape" | wc -c)
syncs=$(grep -cE '^[0-9]+ +(fdatasync|fsync)\(' "$dir/trace" || true)
echo "tape lines: $lines, syncs: $syncs"
[ "$lines" -gt 5 ] && [ "$syncs" -eq "$lines" ]
