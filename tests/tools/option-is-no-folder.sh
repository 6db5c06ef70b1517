#!/usr/bin/env bash
# A generator asked for help, or given an option, prints its usage and writes nothing: an operand that
# looks like an option is never taken for the folder to write into.
set -uo pipefail
tool=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
fail() { echo "FAIL: $tool $*" >&2; exit 1; }

"$tool" --help >help.out 2>&1 || fail "--help exited $?"
grep -q '^usage: ' help.out || fail "--help printed no usage: $(cat help.out)"
"$tool" --force resources >/dev/null 2>&1
[ $? -eq 2 ] || fail "--force resources did not exit 2"
"$tool" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no operand did not exit 2"
[ "$(ls -A | grep -v '^help.out$')" = "" ] || fail "wrote $(ls -A)"
echo "ok: $tool"
