#!/usr/bin/env bash
# The options a person types in a shell, run as the installed program is:
# --help and --version answer on stdout with or without a display, and a
# start without a display says why on stderr instead of aborting.
set -uo pipefail
tavrel=$1
export TAVREL_SHUTDOWN_COMMAND=/bin/true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1

for display in with without; do
  if [ $display = with ]; then run=(env QT_QPA_PLATFORM=offscreen); else run=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM); fi
  "${run[@]}" "$tavrel" --help >out 2>err; rc=$?
  [ $rc = 0 ] || fail "--help $display a display: exit status $rc"
  grep -q '^Usage: tavrel ' out || fail "--help $display a display: $(cat out)"
  grep -q -- '--restore-autostart' out || fail "--help does not name --restore-autostart"
  [ ! -s err ] || fail "--help $display a display wrote to stderr: $(cat err)"
  "${run[@]}" "$tavrel" --version >out 2>err; rc=$?
  [ $rc = 0 ] || fail "--version $display a display: exit status $rc"
  grep -qx 'tavrel [0-9][0-9.]*' out || fail "--version $display a display: $(cat out)"
  [ ! -s err ] || fail "--version $display a display wrote to stderr: $(cat err)"
done

for args in "" "-STARTUP" "--bogus"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tavrel" $args >out 2>err; rc=$?
  [ $rc = 1 ] || fail "'tavrel $args' without a display: exit status $rc, not 1"
  grep -q '^tavrel: no display' err || fail "'tavrel $args' without a display said: $(cat err)"
  grep -q 'DISPLAY is not set' err || fail "the message does not name DISPLAY: $(cat err)"
  [ ! -s out ] || fail "'tavrel $args' without a display wrote to stdout: $(cat out)"
done
# A display that cannot be reached is named too.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97 XAUTHORITY=/nonexistent "$tavrel" >out 2>err; rc=$?
[ $rc = 1 ] || fail "an unreachable display: exit status $rc"
grep -q 'DISPLAY=:97' err || fail "an unreachable display: $(cat err)"

# --restore-autostart works on files alone.
mkdir -p home/.config/autostart
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME= "$tavrel" --restore-autostart >out 2>err; rc=$?
[ $rc = 0 ] || fail "--restore-autostart with nothing hidden: exit status $rc $(cat err)"
grep -q 'No autostart entry was hidden' out || fail "--restore-autostart said: $(cat out)"
# An entry that covers a system entry goes; the user's own entries stay.
printf '[Desktop Entry]\nType=Application\nName=Clock\nHidden=true\nX-Tavrel-Hidden=override\n' \
  >home/.config/autostart/clock.desktop
printf '[Desktop Entry]\nType=Application\nName=Mine\nHidden=true\n' >home/.config/autostart/mine.desktop
cp home/.config/autostart/mine.desktop mine.before
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME= "$tavrel" --restore-autostart >out 2>err; rc=$?
[ $rc = 0 ] || fail "--restore-autostart: exit status $rc $(cat err)"
grep -qx 'Given back: clock.desktop' out || fail "--restore-autostart said: $(cat out)"
[ ! -e home/.config/autostart/clock.desktop ] || fail "the covering entry is still there"
cmp -s mine.before home/.config/autostart/mine.desktop || fail "the user's own hidden entry was changed"
echo "command line answers as expected"
