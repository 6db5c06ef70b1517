#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when they are missing.
# Safe to run again: it does nothing once everything is present.
#
# While another program (an unattended upgrade, another install) holds the package manager's lock, it
# waits for it, up to KALO_LOCK_TIMEOUT seconds (default 300), instead of failing. KALO_PACKAGE_LOCK
# names the lock (default /var/lib/dpkg/lock-frontend); tests point it at a file of their own.
set -euo pipefail

package_lock=${KALO_PACKAGE_LOCK:-/var/lib/dpkg/lock-frontend}
lock_timeout=${KALO_LOCK_TIMEOUT:-300}
if ! [[ $lock_timeout =~ ^[0-9]+$ ]]; then
  echo "setup: KALO_LOCK_TIMEOUT must be a number of seconds, got \"$lock_timeout\"" >&2
  exit 2
fi
deadline=$((SECONDS + lock_timeout))

packages=(
  g++ cmake ninja-build pkg-config make
  libbullet-dev
  libsdl2-dev libsdl2-mixer-dev
  libepoxy-dev
  libstb-dev fonts-dejavu-core
  nlohmann-json3-dev
  libsqlite3-dev
  libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  clang-format
  clang libclang-rt-14-dev
  chromium
  dpkg-dev lintian
  emscripten node-acorn tcl
)

# Whether some process holds a lock on the file (flock or fcntl, as apt and dpkg take it), from the
# kernel's table of locks.
lock_held() {
  local file=$1 id
  [ -e "$file" ] || return 1
  # /proc/locks names the file as major:minor:inode, the device numbers in hex.
  id=$(printf '%02x:%02x:%s' "$(stat -c '%Hd' "$file")" "$(stat -c '%Ld' "$file")" "$(stat -c '%i' "$file")")
  awk -v id="$id" '$2 != "->" && $6 == id { found = 1 } END { exit !found }' /proc/locks
}

# The processes that have the file open, as "PID (name)": the lock stays with them even when the process
# that took it has ended.
lock_holders() {
  local file fd pid names=()
  file=$(realpath "$1")
  # One find over every process's open files: a loop of readlinks takes seconds on a busy machine.
  while read -r fd; do
    pid=${fd#/proc/}
    pid=${pid%%/*}
    names+=("$pid ($(cat "/proc/$pid/comm" 2>/dev/null))")
  done < <(find /proc/[0-9]*/fd -maxdepth 1 -lname "$file" 2>/dev/null)
  if [ ${#names[@]} -eq 0 ]; then
    echo "another program"
  else
    printf '%s\n' "${names[@]}" | sort -u | paste -sd, | sed 's/,/, /g'
  fi
}

# Waits until the lock is free, saying so once; fails with a clear message at the deadline.
wait_for_lock() {
  local file=$1 said=""
  while lock_held "$file"; do
    # Said first: the deadline may already be near once the holders have been looked up.
    if [ -z "$said" ]; then
      echo "setup: waiting for $(lock_holders "$file") to release the package manager's lock $file" \
        "(up to ${lock_timeout} s)"
      said=yes
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "setup: the package manager's lock $file is still held after ${lock_timeout} s by" \
        "$(lock_holders "$file"); let that program finish (or stop it) and run again" >&2
      exit 1
    fi
    sleep 1
  done
  [ -z "$said" ] || echo "setup: the package manager's lock is free, going on"
}

# deb-src entries for the web build's sources (source_stanzas, source_lines).
source "$(dirname "$(realpath "$0")")/apt-sources.sh"

# While the lock is held the package database is being changed, so what it says is installed may not
# hold a moment later.
wait_for_lock "$package_lock"

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  wait_for_lock /var/lib/apt/lists/lock
  "${as_root[@]}" apt-get update -qq
  # Another program may take the lock between the wait and the install: apt waits out what is left.
  remaining=$((deadline > SECONDS ? deadline - SECONDS : 0))
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends -o "DPkg::Lock::Timeout=$remaining" "${missing[@]}"
fi

# The web build compiles Bullet and SQLite from Debian's own source packages (emscripten's ports would
# download theirs while building). They are fetched once, into the build folder, never into the repository.
web_deps="$(dirname "$(realpath "$0")")/../build/web-deps"
web_sources=(bullet sqlite3)
if [ ! -e "$web_deps/fetched" ]; then
  # apt-get source needs a deb-src entry for the suite the machine runs: it is added beside the entries
  # that name that suite, as copies of them.
  if ! apt-get source --print-uris "${web_sources[0]}" >/dev/null 2>&1; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    stanzas=$(source_stanzas "$codename")
    lines=$(source_lines "$codename")
    if [ -z "$stanzas$lines" ]; then
      echo "setup: no package source names the suite \"$codename\", to take the web build's sources from" >&2
      exit 1
    fi
    echo "setup: adding the source packages of the suite $codename for the web build"
    [ -z "$stanzas" ] || "${as_root[@]}" tee /etc/apt/sources.list.d/kalogame-sources.sources >/dev/null <<<"$stanzas"
    [ -z "$lines" ] || "${as_root[@]}" tee /etc/apt/sources.list.d/kalogame-sources.list >/dev/null <<<"$lines"
    wait_for_lock /var/lib/apt/lists/lock
    "${as_root[@]}" apt-get update -qq
  fi
  echo "setup: fetching the sources of ${web_sources[*]} into $(realpath -m "$web_deps")"
  rm -rf "$web_deps"
  mkdir -p "$web_deps"
  (cd "$web_deps" && apt-get source -qq "${web_sources[@]}" >fetch.log 2>&1) || {
    tail -20 "$web_deps/fetch.log" >&2
    echo "setup: apt-get source ${web_sources[*]} failed (the log is $web_deps/fetch.log)" >&2
    exit 1
  }
  touch "$web_deps/fetched"
fi
