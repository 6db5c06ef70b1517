#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
count=$(git ls-files '*.h' '*.cpp' | wc -l)
report=$(git ls-files -z '*.h' '*.cpp' | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror 2>&1) || true
unformatted=$(grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "check-format: not formatted with .clang-format (run clang-format -i on them):"
  sed 's/^/  /' <<<"$unformatted"
  exit 1
fi
if grep -q . <<<"$report"; then
  echo "check-format: clang-format failed:"
  echo "$report"
  exit 1
fi
echo "check-format: $count files formatted"
