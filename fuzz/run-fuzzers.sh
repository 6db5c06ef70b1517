#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target over its seed corpus for a fixed number of runs.
# New inputs go to a scratch folder, never into the committed corpus. Exit 77 (skipped) only when clang
# or its fuzzer runtime is missing.
#   fuzz/run-fuzzers.sh SCRATCH_FOLDER RUNS
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:?scratch folder}
runs=${2:?number of runs}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it); skipped"
  exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz: clang++ cannot link libFuzzer (libclang-rt-14-dev, which scripts/setup.sh installs); skipped"
  exit 77
fi

cd "$source_dir"
cmake --preset fuzz >"$scratch.configure.log" 2>&1 || { cat "$scratch.configure.log"; exit 1; }
cmake --build --preset fuzz -j 2 >"$scratch.build.log" 2>&1 || { cat "$scratch.build.log"; exit 1; }

status=0
for target in RecordingFuzzer:recording AdNetworkSettingsFuzzer:ad-networks; do
  name=${target%%:*}
  corpus=${target##*:}
  found="$scratch/$corpus"
  rm -rf "$found" && mkdir -p "$found"
  # Crash inputs are written beside the found ones, where the message names them.
  if ! "$source_dir/build/fuzz/fuzz/$name" -runs="$runs" -seed=1 -artifact_prefix="$found/" \
    "$found" "$source_dir/fuzz/corpus/$corpus" >"$found.log" 2>&1; then
    echo "fuzz: $name failed after at most $runs runs; its input and the log are in $found:"
    tail -n 40 "$found.log"
    status=1
  else
    echo "fuzz: $name: $runs runs over fuzz/corpus/$corpus without a fault"
  fi
done
exit "$status"
