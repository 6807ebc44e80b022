#!/usr/bin/env bash
# Installs what is missing, checks the sources (scripts/lint.sh), builds
# everything with warnings as errors and runs every test; then again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz target of the
# list and preference files for a bounded time.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVREL_BUILD_DIR:-$src/build}"
jobs="$(nproc)"
# Nothing a test starts may power the machine off.
export TAVREL_SHUTDOWN_COMMAND="${TAVREL_SHUTDOWN_COMMAND:-/bin/true}"
# As root (CI) the package test installs the .deb, runs it and removes it again.
if [ "$(id -u)" -eq 0 ]; then
  export TAVREL_TEST_INSTALL_PACKAGES="${TAVREL_TEST_INSTALL_PACKAGES:-1}"
fi

"$src/scripts/install-deps.sh"

echo "== build and test"
# Options are given in full: a build folder the run command made keeps its
# own (no tests) in the cache.
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON -DTAVREL_TESTS=ON \
  -DTAVREL_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
echo "== lint"
"$src/scripts/lint.sh" "$build"
ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$jobs" --timeout 300

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$src" -B "$build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVREL_WERROR=ON -DTAVREL_SANITIZE=ON -DTAVREL_TESTS=ON \
  -DTAVREL_BENCH=OFF >/dev/null
cmake --build "$build-asan" -j "$jobs"
LSAN_OPTIONS="suppressions=$src/tests/lsan.supp" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build-asan" --no-tests=error --output-on-failure -j "$jobs" --timeout 600

if [ -x "$src/scripts/fuzz.sh" ]; then
  echo "== fuzz the list and preference files"
  "$src/scripts/fuzz.sh" "${TAVREL_FUZZ_SECONDS:-120}"
fi
