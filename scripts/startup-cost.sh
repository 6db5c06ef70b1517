#!/usr/bin/env bash
# What a headless one-frame run costs to start, for each kalogame binary given (an older build beside the
# new one, to compare): the shared objects it maps, the dynamic loader's own time, and the wall and CPU
# time per run over RUNS runs (default 40), the binaries taking turns.
# Usage: scripts/startup-cost.sh OLD/kalogame NEW/kalogame
set -euo pipefail
runs=${RUNS:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for binary in "$@"; do
  "$binary" --headless --frames 100000000 --data-dir "$work/mapped" >/dev/null 2>&1 &
  pid=$!
  sleep 1
  mapped=$(grep -oE '/[^ ]+\.so[.0-9]*$' "/proc/$pid/maps" | sort -u | wc -l)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  loader=$(LD_DEBUG=statistics "$binary" --headless --frames 1 --data-dir "$work/loader" 2>&1 >/dev/null |
    grep -E 'total startup time|time needed for relocation' | sed -E 's/^ *[0-9]+:[[:space:]]*//' | paste -sd ';')
  echo "$binary: $mapped shared objects mapped; $loader"
done

declare -A wall cpu
for ((run = 0; run < runs; run++)); do
  for binary in "$@"; do
    /usr/bin/time -o "$work/time" -f '%e %U %S' "$binary" --headless --frames 1 --data-dir "$work/run-$run" \
      >/dev/null 2>&1
    read -r elapsed user system <"$work/time"
    wall[$binary]=$(echo "${wall[$binary]:-0} + $elapsed" | bc -l)
    cpu[$binary]=$(echo "${cpu[$binary]:-0} + $user + $system" | bc -l)
    rm -rf "$work/run-$run"
  done
done
for binary in "$@"; do
  printf '%s: %.1f ms wall, %.1f ms CPU a run (%d runs)\n' "$binary" \
    "$(echo "${wall[$binary]} * 1000 / $runs" | bc -l)" "$(echo "${cpu[$binary]} * 1000 / $runs" | bc -l)" "$runs"
done
