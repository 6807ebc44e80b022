#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs of
# it: the programs, the menu and autostart entries, the icon in every size,
# the AppStream metadata and the manual pages, each valid for its own tool.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

app=org.tavrel.Tavrel
for f in bin/tavrel bin/tavrelsd bin/tavreldb; do
  [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
expected=(
  "share/applications/$app.desktop"
  "share/tavrel/tavrel-startup.desktop"
  "share/metainfo/$app.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app.svg"
  "share/man/man1/tavrel.1.gz"
  "share/man/man1/tavrelsd.1.gz"
  "share/man/man1/tavreldb.1.gz"
  "share/doc/tavrel/changelog.gz"
  "share/doc/tavrel/copyright"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done
# Nothing installed that the list above does not name.
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' bin/tavrel bin/tavrelsd bin/tavreldb "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ:$(diff <(echo "$wanted") <(echo "$actual"))"

for size in 16 22 24 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}px icon is $got"
done

desktop-file-validate "$prefix/share/applications/$app.desktop"
desktop-file-validate "$prefix/share/tavrel/tavrel-startup.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"
grep -qx 'Exec=tavrel --user-data' "$prefix/share/applications/$app.desktop" ||
  fail "the menu entry does not open the main panel in the data folder"
grep -qx 'Exec=tavrel --user-data -SHUTDOWN' "$prefix/share/applications/$app.desktop" ||
  fail "the menu entry has no action that runs the SHUTDOWN list in the data folder"
grep -qx 'Exec=tavrel --user-data -STARTUP' "$prefix/share/tavrel/tavrel-startup.desktop" ||
  fail "the autostart entry does not run the STARTUP list in the data folder"
grep -q '@' "$prefix/share/metainfo/$app.metainfo.xml" && fail "an unreplaced @VARIABLE@ in the metainfo"

for page in tavrel tavrelsd tavreldb; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
  zcat "$prefix/share/man/man1/$page.1.gz" | grep -q '@' && fail "$page(1) has an unreplaced @VARIABLE@"
done
# The manual names the files of the prefix it was installed to.
zcat "$prefix/share/man/man1/tavrel.1.gz" | grep -qF "$prefix/share/tavrel/tavrel-startup.desktop" ||
  fail "tavrel(1) does not name the autostart entry template of its prefix"
echo "installed layout and desktop files are valid"
