# Sourced by setup.sh. KALO_APT_FOLDER names another /etc/apt, for tests.
apt_folder=${KALO_APT_FOLDER:-/etc/apt}

# A suite's package sources as deb-src entries: each deb entry that names the suite copied with its
# archive, components and key, from the deb822 files (source_stanzas) and the one-line lists (source_lines).
source_stanzas() {
  local suite=$1 file
  for file in "$apt_folder"/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk -v suite="$suite" '
      function flush() {
        if (deb && named) printf "%s\n", stanza
        stanza = ""; deb = 0; named = 0
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { deb = $0 ~ /[ \t]deb([ \t]|$)/; stanza = stanza "Types: deb-src\n"; next }
      /^Suites:/ { named = $0 ~ ("[ \t]" suite "([ \t]|$)"); stanza = stanza "Suites: " suite "\n"; next }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$file"
  done
}
source_lines() {
  local suite=$1 file
  for file in "$apt_folder"/sources.list "$apt_folder"/sources.list.d/*.list; do
    [ -e "$file" ] || continue
    # deb [options] URI suite components...: the suite is the third word once the options are left out.
    awk -v suite="$suite" '{ bare = $0; sub(/\[[^]]*\]/, "", bare); split(bare, word) }
      word[1] == "deb" && word[3] == suite { sub(/^deb/, "deb-src"); print }' "$file"
  done
}
