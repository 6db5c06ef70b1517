#!/usr/bin/env bash
# The deb-src entries the setup adds for the web build's sources (scripts/apt-sources.sh), from an apt
# folder of our own: each deb entry of the suite copied with its archive, components and key; other
# suites, source entries and comments left out.
set -euo pipefail
apt=$(mktemp -d)
trap 'rm -rf "$apt"' EXIT
mkdir -p "$apt/sources.list.d"
cat >"$apt/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://archive.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/example.gpg

# Types: deb
Types: deb
URIs: http://archive.example/debian-security
Suites: bookworm-security
Components: main

Types: deb-src
URIs: http://archive.example/old
Suites: bookworm
Components: main
SOURCES
cat >"$apt/sources.list" <<'LINES'
# deb http://archive.example/commented bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/example.gpg] http://mirror.example/debian bookworm main
deb http://mirror.example/debian bookworm-updates main
deb-src http://mirror.example/debian bookworm main
LINES

export KALO_APT_FOLDER=$apt
source "$(dirname "$0")/../../scripts/apt-sources.sh"
failures=0
expect() {
  local what=$1 got=$2 wanted=$3
  if [ "$got" != "$wanted" ]; then
    printf 'FAIL: %s\n--- got:\n%s\n--- wanted:\n%s\n' "$what" "$got" "$wanted"
    failures=$((failures + 1))
  fi
}
expect "deb822 entries of bookworm" "$(source_stanzas bookworm)" "Types: deb-src
URIs: http://archive.example/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/example.gpg"
expect "one-line entries of bookworm" "$(source_lines bookworm)" \
  "deb-src [arch=amd64 signed-by=/usr/share/keyrings/example.gpg] http://mirror.example/debian bookworm main"
expect "entries of a suite nobody names" "$(source_stanzas trixie)$(source_lines trixie)" ""
[ $failures -eq 0 ] || exit 1
echo "setup-source-entries: passed"
