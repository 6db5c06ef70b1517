#!/usr/bin/env bash
# Builds the Debian package of a build tree, unpacks it into a temporary root away from the repository,
# and checks that the program there finds its installed content, validates it and plays a level, that
# the package holds the files a desktop expects, and that lintian finds no error in it.
#   unpacked-package.sh <build tree>
# Exits 77 (skipped) where the packaging tools are missing; scripts/setup.sh installs them.
set -euo pipefail

build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "unpacked-package: $tool is missing (scripts/setup.sh installs it); skipped"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "unpacked-package: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
debs=("$work"/out/kalogame_*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no kalogame_*.deb: $(ls "$work/out")"
deb=${debs[0]}

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/kalogame usr/share/kalogame/Table/skin.0.json usr/share/applications/kalogame.desktop \
  usr/share/icons/hicolor/256x256/apps/kalogame.png usr/share/man/man6/kalogame.6.gz \
  usr/share/doc/kalogame/copyright usr/share/doc/kalogame/changelog.gz; do
  [ -f "$work/root/$file" ] || fail "the package has no $file"
done
# Computed from the binary, so the libraries it links must be there.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libbullet libsqlite3-0; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# Nothing runs at removal, so the player's data folder stays as it was.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qE '(prerm|postrm)$' && fail "the package runs scripts at removal"

# From a folder of its own, with no way to the repository: what the program finds is what it installed.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
program=(env -u KALO_RESOURCES "$work/root/usr/bin/kalogame")
"${program[@]}" validate-content >"$work/validate.log" 2>&1 || {
  cat "$work/validate.log"
  fail "validate-content failed on the installed content"
}
"${program[@]}" --headless --autoplay --levels 1 --seed 3 --data-dir "$work/data" >"$work/play.log" 2>&1 || {
  cat "$work/play.log"
  fail "the autoplayed level failed"
}
grep -q "resources $work/root/usr/share/kalogame (installed)" "$work/data/kalogame.log" ||
  fail "the log does not name the installed content: $(grep starting "$work/data/kalogame.log")"
grep -q "^level 1 won" "$work/play.log" || fail "no level won: $(cat "$work/play.log")"

# The program alone, with no content beside it, says where it looked.
mkdir -p "$work/lone/bin"
cp "$work/root/usr/bin/kalogame" "$work/lone/bin/"
if env -u KALO_RESOURCES "$work/lone/bin/kalogame" --headless --frames 1 >"$work/lone.log" 2>&1; then
  fail "the program ran with no content"
fi
grep -q "no game content found (looked in $work/lone/resources, .*, $work/lone/share/kalogame)" "$work/lone.log" ||
  fail "no clear error without content: $(cat "$work/lone.log")"

lintian --fail-on error "$deb" || fail "lintian reports errors in $(basename "$deb")"
echo "unpacked-package: $(basename "$deb") plays from $work/root"
