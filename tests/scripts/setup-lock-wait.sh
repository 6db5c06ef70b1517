#!/usr/bin/env bash
# Runs scripts/setup.sh while a stand-in for another package manager holds the lock with flock.
#   setup-lock-wait.sh waits|times-out
# waits: the lock is held until the setup has said that it waits (at most 30 s), then 1 s more; the
# setup says so once and goes on after the release.
# times-out: the lock stays held, the setup gives up after 1 s naming the lock and its holder.
set -euo pipefail
case_name=$1
setup="$(dirname "$0")/../../scripts/setup.sh"
folder=$(mktemp -d)
holder=""
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- setup's output:"
  cat "$folder/out"
  exit 1
}

lock="$folder/lock-frontend"
touch "$lock"
# The holder is one process, the one that took the lock, so that the kernel names it and the clean-up
# ends it.
case $case_name in
  # Released only once the setup has named its holder: under load a fixed hold can end while the
  # setup is still looking for who holds it.
  waits) (exec 9>"$lock"; flock 9; touch "$folder/held"
    for _ in $(seq 300); do grep -q "^setup: waiting" "$folder/out" 2>/dev/null && break; sleep 0.1; done
    sleep 1; touch "$folder/released") & ;;
  times-out) (exec 9>"$lock"; flock 9; touch "$folder/held"; exec sleep 120) & ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
holder=$!
while [ ! -e "$folder/held" ]; do sleep 0.1; done

status=0
KALO_PACKAGE_LOCK=$lock KALO_LOCK_TIMEOUT=$([ "$case_name" = waits ] && echo 60 || echo 1) \
  bash "$setup" >"$folder/out" 2>&1 || status=$?

waiting_lines=$(grep -c "^setup: waiting for .* to release the package manager's lock $lock" "$folder/out" || true)
[ "$waiting_lines" -eq 1 ] || fail "expected one line saying the setup waits, got $waiting_lines"
grep -q "$holder (" "$folder/out" || fail "the holder, process $holder, is not named"
if [ "$case_name" = waits ]; then
  [ $status -eq 0 ] || fail "exit code $status"
  [ -e "$folder/released" ] || fail "the setup went on before the lock was released"
  grep -q "^setup: the package manager's lock is free, going on$" "$folder/out" || fail "no line saying it goes on"
else
  [ $status -ne 0 ] || fail "the setup succeeded while the lock was held"
  grep -q "^setup: the package manager's lock $lock is still held after 1 s by .*run again$" "$folder/out" ||
    fail "no clear message about the time-out"
fi
echo "setup-lock-wait $case_name: passed"
