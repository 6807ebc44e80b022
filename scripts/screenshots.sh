#!/usr/bin/env bash
# Takes the README's pictures afresh from the real program on a private X
# server: the end-to-end tests that show those windows keep a picture of each
# in docs/ (the main panel, About, the list editor with its record menu, the
# add event and session dialogs, the title, start protocol and enabled
# dialogs, the preferences, and a STARTUP panel mid-run).
#   scripts/screenshots.sh [build-dir]    (default: build, configured with tests)
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$src/build}")"
export TAVREL_SHUTDOWN_COMMAND=/bin/true
export TAVREL_BIN_DIR="$build/bin"
cmake --build "$build" --target test_e2e tavrel
TAVREL_SCREENSHOT_DIR="$src/docs" "$build/tests/test_e2e" \
  --gtest_filter='AboutBox.*:AddEvent.*:Preferences.*:Pictures.*:*PropertyDialogPictures.*'
echo "pictures in $src/docs:"
ls "$src/docs"
