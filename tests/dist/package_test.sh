#!/usr/bin/env bash
# Builds the Debian package and checks it: its contents, its dependencies and
# lintian's verdict. Where the test may install packages (TAVREL_TEST_INSTALL_PACKAGES=1,
# as root, with no tavrel package on the machine), it also installs it, runs
# the STARTUP list from it in an empty data folder under Xvfb, and removes it.
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/tavrel_*.deb)
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' >"$work/contents"
for f in usr/bin/tavrel usr/bin/tavrelsd usr/bin/tavreldb usr/share/applications/org.tavrel.Tavrel.desktop \
  usr/share/tavrel/tavrel-startup.desktop usr/share/metainfo/org.tavrel.Tavrel.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.tavrel.Tavrel.svg usr/share/man/man1/tavrel.1.gz \
  usr/share/doc/tavrel/copyright usr/share/doc/tavrel/changelog.gz; do
  grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/tavrel.1.gz | zcat >"$work/tavrel.1"
grep -qF /usr/share/tavrel/tavrel-startup.desktop "$work/tavrel.1" ||
  fail "tavrel(1) in the package does not name the package's own paths"
grep -qF /usr/local "$work/tavrel.1" && fail "tavrel(1) in the package names /usr/local"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6 libsystemd0 libc6 libstdc++6; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done
dpkg-deb -I "$deb" | grep -Eq '^ +(preinst|postinst|prerm|postrm)' && fail "the package has maintainer scripts"
lintian --fail-on error "$deb" 2>/dev/null || fail "lintian reports errors"

if [ "${TAVREL_TEST_INSTALL_PACKAGES:-0}" != 1 ] || [ "$(id -u)" != 0 ]; then
  echo "skipped: installing the package needs root and TAVREL_TEST_INSTALL_PACKAGES=1 (the test command sets it for root)"
  exit 77
fi
if dpkg-query -W -f='${Status}' tavrel 2>/dev/null | grep -q installed; then
  echo "skipped: a tavrel package is installed on this machine already; it is left alone"
  exit 77
fi

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; dpkg -r tavrel >/dev/null 2>&1; fail "dpkg -i"; }
removed=0
remove() { [ $removed = 1 ] || { dpkg -r tavrel >"$work/dpkg-r.log" 2>&1; removed=1; }; }
trap 'remove; cleanup' EXIT

# The STARTUP run of the installed program, as the autostart entry starts it.
mkfifo "$work/display"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp -noreset 7>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -t 10 -r number <"$work/display" || fail "Xvfb did not start"
mkdir "$work/home"
(cd / && env -u XDG_DATA_HOME HOME="$work/home" DISPLAY=":$number" TAVREL_SHUTDOWN_COMMAND=/bin/true \
  /usr/bin/tavrel --user-data -STARTUP >"$work/tavrel.log" 2>&1) &
tavrel=$!
window=""
for _ in $(seq 100); do
  window=$(DISPLAY=":$number" xdotool search --onlyvisible --name '^Tavrel$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  kill -0 $tavrel 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/tavrel.log"; fail "the installed tavrel showed no panel"; }
# An empty list is all started at once; the panel then closes by itself.
for _ in $(seq 100); do kill -0 $tavrel 2>/dev/null || break; sleep 0.1; done
kill -0 $tavrel 2>/dev/null && { kill $tavrel; fail "the STARTUP panel did not close by itself"; }
wait $tavrel || fail "tavrel exited with status $?"
[ -d "$work/home/.local/share/tavrel" ] || fail "the data folder was not made"

remove
while read -r f; do
  [ -z "$f" ] || [ -d "/$f" ] || [ ! -e "/$f" ] || fail "/$f is left after dpkg -r"
done <"$work/contents"
echo "package built, installed, run and removed"
