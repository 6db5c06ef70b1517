#!/usr/bin/env bash
# Prints how many compile jobs to run at once: one per core, but no more than the available memory
# holds at about 1.5 GB per job (our heaviest sanitized compile peaks at 0.8 GB, a test program's link at
# 0.65 GB; the rest is room for whatever else runs). JOBS=N sets the number instead. Says on stderr what
# it chose and why.
#   bash scripts/build-jobs.sh          KALO_MEMINFO names another /proc/meminfo, for tests
set -euo pipefail

if [ -n "${JOBS:-}" ]; then
  if ! [[ $JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "build-jobs: JOBS must be a whole number of jobs from 1 up, got \"$JOBS\"" >&2
    exit 2
  fi
  echo "build: $JOBS parallel jobs (JOBS)" >&2
  echo "$JOBS"
  exit 0
fi

megabytes_per_job=1536
meminfo=${KALO_MEMINFO:-/proc/meminfo}
cores=$(nproc)
available_kb=$(awk '$1 == "MemAvailable:" { print $2 }' "$meminfo")
if [ -z "$available_kb" ]; then
  echo "build: $cores parallel jobs (one per core; no MemAvailable in $meminfo)" >&2
  echo "$cores"
  exit 0
fi
by_memory=$((available_kb / 1024 / megabytes_per_job))
jobs=$((by_memory < cores ? by_memory : cores))
jobs=$((jobs < 1 ? 1 : jobs))
echo "build: $jobs parallel jobs ($cores cores, $((available_kb / 1024)) MB of memory available," \
  "about $megabytes_per_job MB per job; JOBS=N sets it)" >&2
echo "$jobs"
