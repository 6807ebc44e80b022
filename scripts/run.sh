#!/usr/bin/env bash
# Installs what is missing, builds Tavrel and starts it (extra arguments are
# passed on: -STARTUP, -SHUTDOWN). Lists and preferences live in the current
# directory, so run it from the folder that holds them.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVREL_BUILD_DIR:-$src/build}"
"$src/scripts/install-deps.sh"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_TESTS=OFF -DTAVREL_BENCH=OFF >/dev/null
cmake --build "$build" --target tavrel tavrelsd
exec "$build/bin/tavrel" "$@"
