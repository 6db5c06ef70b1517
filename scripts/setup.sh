#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when they are missing.
# Safe to run again: it does nothing once everything is present.
set -euo pipefail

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
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
