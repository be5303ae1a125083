#!/usr/bin/env bash
# Installs the build into a temporary prefix (no root needed) and checks the
# tree a desktop expects: programs, launcher, file types, icon, man pages and
# the data a new data home is made from.
# Usage: check_install.sh BUILD-DIR SOURCE-DIR FILE-TYPES-CHECK [CMAKE]
set -uo pipefail
build="$1"
source="$2"
file_types_check="$3"
cmake="${4:-cmake}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed (scripts/setup.sh installs it)"; exit 1; }; }
need desktop-file-validate
need xmllint
need update-mime-database

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"; exit 1
fi

# Only the two programs go to bin/; no libraries, headers or test programs.
[ "$(ls "$prefix/bin" | sort | tr '\n' ' ')" = "hortiplan hortiplan-cli " ] || fail "bin/ holds: $(ls "$prefix/bin")"
for d in lib lib64 include; do [ ! -e "$prefix/$d" ] || fail "$d/ was installed"; done

# The programs answer --version and --help without a display.
for p in hortiplan hortiplan-cli; do
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$p" --version 2>&1)"
  [ "$(head -n 1 <<<"$out")" = "$p 4.0" ] || fail "$p --version printed: $out"
  grep -q "GPL-3.0-or-later" <<<"$out" || fail "$p --version does not name the licence"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$p" --help >"$work/help.txt" 2>&1 \
    || fail "$p --help failed"
  grep -q -- "--version" "$work/help.txt" || fail "$p --help does not name --version"
done
# A wrong command line is refused before any window could open.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/hortiplan" --bogus >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] && grep -q -- "--bogus" "$work/err.txt" || fail "hortiplan --bogus"
for c in info resave render report; do
  grep -q "hortiplan-cli $c " "$work/help.txt" || fail "hortiplan-cli --help does not list $c"
done

# The launcher.
desktop="$prefix/share/applications/hortiplan.desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  grep -qx 'Exec=hortiplan %f' "$desktop" || fail "launcher Exec"
  grep -qx 'Icon=hortiplan' "$desktop" || fail "launcher Icon"
  grep -q '^Categories=.*Graphics;' "$desktop" && grep -q '^Categories=.*Office;' "$desktop" \
    || fail "launcher categories"
  grep -q '^MimeType=.*application/x-hortiplan-project;' "$desktop" || fail "launcher MIME type"
else
  fail "no launcher"
fi

# The icon, as the launcher and the file types name it.
icon="$prefix/share/icons/hicolor/scalable/apps/hortiplan.svg"
[ -f "$icon" ] && xmllint --noout "$icon" || fail "icon missing or not XML"

# The file types: the XML parses, names the three types with their globs, and
# the MIME database builds from it.
mime="$prefix/share/mime/packages/hortiplan.xml"
if xmllint --noout "$mime"; then
  ns='http://www.freedesktop.org/standards/shared-mime-info'
  for t in project:vek drawing:drw object:ido; do
    type="application/x-hortiplan-${t%%:*}"
    glob="$(xmllint --xpath "string(//*[local-name()='mime-type'][@type='$type']/*[local-name()='glob']/@pattern)" "$mime")"
    [ "$glob" = "*.${t##*:}" ] || fail "$type has glob '$glob'"
  done
  count="$(xmllint --xpath "count(//*[local-name()='mime-type'])" "$mime")"
  [ "$count" = 3 ] || fail "$count MIME types instead of 3"
  grep -q "xmlns=\"$ns\"" "$mime" || fail "MIME XML namespace"
  update-mime-database "$prefix/share/mime" 2>/dev/null || fail "update-mime-database"
  [ -f "$prefix/share/mime/application/x-hortiplan-project.xml" ] || fail "MIME database lacks the project type"
  # Files the program writes are recognised by content and by extension.
  mkdir -p "$work/empty"
  XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/empty" "$file_types_check" || fail "file types"
else
  fail "MIME XML does not parse"
fi

# Man pages.
for p in hortiplan hortiplan-cli; do
  gzip -t "$prefix/share/man/man1/$p.1.gz" 2>/dev/null || fail "man page of $p"
  zcat "$prefix/share/man/man1/$p.1.gz" 2>/dev/null | grep -q "^\.TH ${p^^} 1" || fail "man page header of $p"
done

# The help texts and the data a new data home is made from.
data="$prefix/share/hortiplan"
for f in help/index.hlp help/1.hlp help/8.hlp; do
  cmp -s "$data/$f" "$source/src/shell/help/${f#help/}" || fail "$f differs from the source"
done
head -c 16 "$data/EstimateDB/estimate.db" 2>/dev/null | grep -q "SQLite format 3" || fail "price database"
[ -s "$data/Setup/VEK_Estimate.CFG" ] || fail "estimate constants file"

# The documentation folder as Debian keeps it: a machine-readable copyright
# file naming the licence and a compressed changelog in the Debian format.
doc="$prefix/share/doc/hortiplan"
head -n 1 "$doc/copyright" 2>/dev/null | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  || fail "copyright file is not machine-readable"
grep -q "^License: GPL-3.0-or-later$" "$doc/copyright" 2>/dev/null || fail "copyright file does not name the licence"
if command -v dpkg-parsechangelog >/dev/null; then
  zcat "$doc/changelog.gz" >"$work/changelog" 2>/dev/null || fail "changelog.gz"
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>/dev/null)" = "4.0" ] || fail "changelog version"
else
  gzip -t "$doc/changelog.gz" 2>/dev/null || fail "changelog.gz"
fi
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || [ ! -f /usr/share/common-licenses/GPL-3 ] \
  || fail "LICENSE is not the GPL version 3"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed tree is complete"
