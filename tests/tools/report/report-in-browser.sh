#!/usr/bin/env bash
# Writes the analytics page of a played run and opens it in headless chromium at 1280 px wide: every
# section's heading must render, no script may fail, no table heading may break inside a word, and the page
# must need no horizontal scroll.
#   report-in-browser.sh <kalogame> <the run's data folder> <work folder> <section id>...
# Exits 77 (skipped) where chromium is missing; scripts/setup.sh installs it.
set -euo pipefail

kalogame=$1 data=$2 work=$3
shift 3
if ! command -v chromium >/dev/null; then
  echo "report-in-browser: chromium is missing (scripts/setup.sh installs it); skipped"
  exit 77
fi
fail() {
  echo "report-in-browser: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
page=$work/report.html
"$kalogame" analytics-report --log "$data" --html "$page" >"$work/report.txt" 2>&1 || {
  cat "$work/report.txt"
  fail "analytics-report failed"
}

wrapper=$(dirname "$(realpath "$0")")/report-in-browser.html
# Chromium starts no sandbox as root (as CI runs); the profile folder is the test's own so that runs never
# share one.
chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/profile" \
  --allow-file-access-from-files --enable-logging=stderr --v=0 --virtual-time-budget=10000 \
  --window-size=1280,800 --dump-dom "file://$wrapper?page=file://$(realpath "$page")" \
  >"$work/dom.html" 2>"$work/chromium.log" || {
  status=$?
  tail -20 "$work/chromium.log"
  fail "chromium exited with $status"
}

measured=$(sed -n '/<pre id="measured">/,/<\/pre>/p' "$work/dom.html" |
  sed -e 's/<pre id="measured">//' -e 's/<\/pre>.*//' -e 's/&amp;/\&/g; s/&lt;/</g; s/&gt;/>/g')
[ -n "$measured" ] || fail "the wrapper page measured nothing; chromium's log is $work/chromium.log"
echo "$measured"

problems=()
for section in "$@"; do
  grep -q "^section $section " <<<"$measured" || problems+=("section \"$section\" has no rendered heading")
done
client=$(sed -n 's/^client-width //p' <<<"$measured")
scroll=$(sed -n 's/^scroll-width //p' <<<"$measured")
[ "$scroll" -le "$client" ] || problems+=("the page is $scroll px wide in a $client px window: it scrolls sideways")
# A box of its own that scrolls sideways is a horizontal scroll too, though the page's width stays.
while read -r element; do
  problems+=("too wide for the window: $element")
done < <(sed -n 's/^too-wide //p' <<<"$measured")
while read -r word; do
  problems+=("a table heading breaks inside \"$word\"")
done < <(sed -n 's/^broken-heading //p' <<<"$measured")
while read -r error; do
  problems+=("script error: $error")
done < <(sed -n 's/^error //p' <<<"$measured")
# The page writes nothing to the console: whatever it says there (an uncaught exception, a script its own
# content policy refused) is a fault.
while read -r message; do
  problems+=("console: $message")
done < <(grep ':CONSOLE' "$work/chromium.log" | sed 's/^[^"]*//' || true)

if [ ${#problems[@]} -gt 0 ]; then
  printf 'report-in-browser: %s\n' "${problems[@]}" >&2
  exit 1
fi
echo "report-in-browser: $# sections rendered, the page $scroll px wide in a $client px window," \
  "nothing on the console"
