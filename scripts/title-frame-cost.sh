#!/usr/bin/env bash
# The CPU time one frame of the idle title screen costs in the window, all threads counted (the software
# GL driver draws on several), for each kalogame binary given, the binaries taking turns: the run of
# FEW frames taken from the run of MANY, so that start-up drops out. The window is on a virtual display.
# Usage: scripts/title-frame-cost.sh OLD/kalogame NEW/kalogame
set -euo pipefail
few=${FEW:-20}
many=${MANY:-320}
rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_seconds() {
  /usr/bin/time -o "$work/time" -f '%U %S' "$1" --seed 7 --frames "$2" --data-dir "$work/data-$2" \
    --screenshot "$work/shot.png" >/dev/null 2>&1
  rm -rf "$work/data-$2"
  read -r user system <"$work/time"
  echo "$user + $system"
}

declare -A total
for ((round = 0; round < rounds; round++)); do
  for binary in "$@"; do
    frame=$(echo "($(cpu_seconds "$binary" "$many") - ($(cpu_seconds "$binary" "$few"))) / ($many - $few)" | bc -l)
    total[$binary]=$(echo "${total[$binary]:-0} + $frame" | bc -l)
  done
done
for binary in "$@"; do
  printf '%s: %.2f ms CPU a title-screen frame (%d rounds)\n' "$binary" \
    "$(echo "${total[$binary]} * 1000 / $rounds" | bc -l)" "$rounds"
done
