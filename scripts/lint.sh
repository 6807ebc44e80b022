#!/usr/bin/env bash
# Checks what the compiler does not: every tracked source is formatted as
# .clang-format says, the program includes neither Qt nor POSIX headers (it
# uses the layer), no include reaches into another folder by a relative path,
# and every source file is named in a build list (sources are listed by name,
# so a forgotten file would silently not be built or tested), and no file
# holds the conflict markers of a merge. Every shell script must pass the
# shell linter, and every compiled source clang-tidy with the repository's
# .clang-tidy.
#   scripts/lint.sh [build-dir]    (default: build; it must be configured and built)
# TAVREL_TIDY=changed runs clang-tidy only on the sources that differ from
# main (a quick check while working); TAVREL_TIDY=off leaves it out. CI runs
# it on every source.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 2
build="$(realpath "${1:-build}")"
status=0
fail() {
  echo "lint: $1" >&2
  status=1
}

mapfile -t sources < <(git ls-files '*.h' '*.cpp' '*.c')

if ! clang-format --dry-run --Werror "${sources[@]}"; then
  fail "the files above are not formatted; run clang-format -i on them"
fi

program_sources=()
for f in "${sources[@]}"; do
  case "$f" in tavrel/*) program_sources+=("$f") ;; esac
done
posix='sys|arpa|netinet|linux|(unistd|fcntl|dirent|spawn|poll|pthread|termios|dlfcn|pwd|grp|syslog|glob|fnmatch|libgen|sched|semaphore|strings|wordexp|regex|netdb|ifaddrs|sys/[a-z_]+)\.h'
if grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q|($posix)[>/])" "${program_sources[@]}"; then
  fail "the program includes Qt or POSIX headers above; it uses the layer's headers only"
fi

# A merge that left its conflict markers behind must not land.
if git grep -nE '^(<<<<<<<|>>>>>>>)( |$)' -- . ':!*.png'; then
  fail "the files above hold conflict markers of a merge"
fi

if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' "${sources[@]}"; then
  fail "the includes above reach into another folder by a relative path"
fi

# Sources are listed by name: a file missing from its list would silently go
# unbuilt and untested. The configured build's compile commands name every
# file that is compiled.
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
  fail "$commands is missing; configure the build first"
else
  for f in "${sources[@]}"; do
    case "$f" in
    *.h | fuzz/*) continue ;; # headers, and what scripts/fuzz.sh builds itself
    esac
    grep -qF "\"file\": \"$PWD/$f\"" "$commands" || fail "$f is in no build list"
  done
fi

# Shell scripts: by their extension or their first line.
mapfile -t scripts < <(git ls-files | while read -r f; do
  case "$f" in
  *.sh) echo "$f" ;;
  *.*) ;;
  *) head -n1 "$f" 2>/dev/null | grep -qE '^#!.*\b(ba)?sh\b' && echo "$f" ;;
  esac
done)
if ! shellcheck -x "${scripts[@]}"; then
  fail "the shell scripts above have shellcheck findings"
fi

tidy="${TAVREL_TIDY:-all}"
if [ "$tidy" != off ] && [ -f "$commands" ]; then
  candidates=("${sources[@]}")
  if [ "$tidy" = changed ]; then
    base="$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)"
    mapfile -t candidates < <(git diff --name-only "$base" -- '*.cpp'; git ls-files --others --exclude-standard -- '*.cpp')
  fi
  # The layer, the program and the shutdown process. The tests and the
  # benchmarks are left out: GoogleTest's macros make clang-tidy slow on
  # them, for code that never ships.
  tidied=()
  for f in "${candidates[@]}"; do
    case "$f" in
    pm/*.cpp | tavrel/*.cpp | tavrelsd/*.cpp)
      [ -f "$f" ] && grep -qF "\"file\": \"$PWD/$f\"" "$commands" && tidied+=("$PWD/$f") ;;
    esac
  done
  if [ ${#tidied[@]} -gt 0 ]; then
    # Each file is given as its own pattern, matched whole.
    pattern="^($(printf '%s\n' "${tidied[@]}" | sed 's/[.+]/\\&/g' | paste -sd'|'))$"
    if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$pattern" >"$build/clang-tidy.log" 2>&1; then
      grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u >&2
      fail "clang-tidy found the above (whole output: $build/clang-tidy.log)"
    fi
  fi
fi

exit $status
