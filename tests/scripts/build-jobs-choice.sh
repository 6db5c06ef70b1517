#!/usr/bin/env bash
# Checks the number of compile jobs scripts/build-jobs.sh picks from the cores and the memory, and JOBS.
set -euo pipefail
script="$(dirname "$0")/../../scripts/build-jobs.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

# cores (nproc honours OMP_NUM_THREADS), MB available, JOBS, expected output and exit code
while read -r cores megabytes jobs expected code; do
  printf 'MemTotal: 99999999 kB\nMemAvailable: %s kB\n' "$((megabytes * 1024))" >"$folder/meminfo"
  status=0
  output=$(env OMP_NUM_THREADS="$cores" KALO_MEMINFO="$folder/meminfo" JOBS="${jobs#-}" \
    bash "$script" 2>"$folder/err") || status=$?
  if [ "$output" != "${expected#-}" ] || [ "$status" -ne "$code" ]; then
    echo "FAIL: $cores cores, $megabytes MB, JOBS=${jobs#-}: got \"$output\" (exit $status)," \
      "expected \"${expected#-}\" (exit $code); stderr: $(cat "$folder/err")"
    failures=$((failures + 1))
  fi
done <<'CASES'
16 65536  -   16 0
16 6144   -   4  0
16 3000   -   1  0
16 500    -   1  0
2  24576  -   2  0
16 3072   5   5  0
16 3072   0   -  2
16 3072   two -  2
CASES

[ $failures -eq 0 ] || exit 1
echo "build-jobs-choice: passed"
