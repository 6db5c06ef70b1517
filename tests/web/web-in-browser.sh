#!/usr/bin/env bash
# Builds the web page (the web preset, build/web: a build that is up to date costs nothing) and plays it
# in headless chromium (web-in-browser.py).
#   web-in-browser.sh <source folder> <work folder> <levels>
# Exits 77 (skipped) where chromium is missing; scripts/setup.sh installs it and Emscripten.
set -euo pipefail
source=$1 work=$2 levels=$3
if ! command -v chromium >/dev/null; then
  echo "web-in-browser: chromium is missing (scripts/setup.sh installs it); skipped"
  exit 77
fi
mkdir -p "$work"
cd "$source"
# At most six jobs: the other tests run beside this build.
jobs=$(bash scripts/build-jobs.sh 2>/dev/null)
jobs=$((jobs < 6 ? jobs : 6))
if ! { cmake --preset web && cmake --build --preset web -j "$jobs"; } >"$work/build.log" 2>&1; then
  tail -30 "$work/build.log"
  echo "web-in-browser: the web build failed (the log is $work/build.log)" >&2
  exit 1
fi
exec python3 "$source/tests/web/web-in-browser.py" "$source/build/web/page" "$work/run" "$levels"
