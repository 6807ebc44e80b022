#!/usr/bin/env bash
# Installs what is missing, checks the sources (scripts/lint.sh), builds
# everything with warnings as errors and runs every test; then again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz target of the
# list and preference files for a bounded time.
#
# The tests spend most of their time waiting on the programs and displays
# they start, so the work that only needs the CPU (the sanitizer build,
# clang-tidy, the fuzzer) runs beside them at the lowest priority, in the
# time they leave idle. Each part writes its own log, shown whole once it has
# ended; the command fails when any part failed, after every part has ended.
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

logs="$build-logs"
rm -rf "$logs"
mkdir -p "$logs"
declare -A part_pid=() part_start=()
failed=()

# Each part is a job with a process group of its own, so that it can be
# stopped whole. A session of its own would be a scheduling group of its own
# too (autogroup), and its low priority would count for nothing against the
# rest.
set -m
# part NAME COMMAND...: runs COMMAND beside what follows, its output into its
# log.
part() {
  local name=$1
  shift
  echo "== $name: started"
  part_start[$name]=$SECONDS
  (
    status=0
    "$@" >"$logs/$name.log" 2>&1 </dev/null || status=$?
    echo "$SECONDS" >"$logs/$name.end"
    exit "$status"
  ) &
  part_pid[$name]=$!
}
# finish NAME: waits for the part, shows its log and how it ended, and
# returns its status.
finish() {
  local name=$1 status=0
  wait "${part_pid[$name]}" || status=$?
  unset "part_pid[$name]"
  local took=$(($(cat "$logs/$name.end" 2>/dev/null || echo "$SECONDS") - part_start[$name]))
  echo "== $name"
  cat "$logs/$name.log"
  if [ "$status" -eq 0 ]; then
    printf '== %s: passed in %d:%02d\n' "$name" $((took / 60)) $((took % 60))
  else
    printf '== %s: FAILED (exit %d) after %d:%02d\n' "$name" "$status" $((took / 60)) $((took % 60))
    failed+=("$name")
  fi
  return "$status"
}
stop_parts() {
  local p
  for p in "${part_pid[@]}"; do
    kill -TERM -- "-$p" 2>/dev/null || true
  done
}
trap stop_parts EXIT
trap 'exit 130' INT TERM
low=(nice -n 19)

# Options are given in full: a build folder the run command made keeps its
# own (no tests) in the cache. The test programs carry line tables only:
# backtraces and failures still name files and lines.
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVREL_WERROR=ON -DTAVREL_TESTS=ON \
  -DTAVREL_BENCH=ON -DTAVREL_TEST_LINE_INFO=ON >/dev/null
cmake -S "$src" -B "$build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVREL_WERROR=ON -DTAVREL_SANITIZE=ON \
  -DTAVREL_TESTS=ON -DTAVREL_BENCH=OFF -DTAVREL_TEST_LINE_INFO=ON >/dev/null

part "sanitizer build" "${low[@]}" cmake --build "$build-asan" -j "$jobs"
part "build" cmake --build "$build" -j "$jobs"
finish "build" || exit 1

part "tests" ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$jobs" --timeout 300
part "lint" "${low[@]}" "$src/scripts/lint.sh" "$build"

# The package test installs the program on the machine for a moment: no
# other test may run then, and the sanitizer's tests wait for these.
sanitizer_built=1
finish "sanitizer build" || sanitizer_built=0
finish "tests" || true
if [ "$sanitizer_built" = 1 ]; then
  part "tests with AddressSanitizer and UndefinedBehaviorSanitizer" \
    env LSAN_OPTIONS="suppressions=$src/tests/lsan.supp" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$build-asan" --no-tests=error --output-on-failure -j "$jobs" --timeout 600
fi
if [ -x "$src/scripts/fuzz.sh" ]; then
  part "fuzz the list and preference files" "${low[@]}" "$src/scripts/fuzz.sh" "${TAVREL_FUZZ_SECONDS:-120}"
fi

for name in "lint" "tests with AddressSanitizer and UndefinedBehaviorSanitizer" \
  "fuzz the list and preference files"; do
  if [ -n "${part_pid[$name]:-}" ]; then
    finish "$name" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  printf '== failed: %s\n' "${failed[@]}"
  exit 1
fi
echo "== everything passed in $((SECONDS / 60)):$(printf '%02d' $((SECONDS % 60)))"
