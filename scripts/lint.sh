#!/usr/bin/env bash
# Checks what the compiler does not: every tracked source is formatted as
# .clang-format says, the program includes neither Qt nor POSIX headers (it
# uses the layer), no include reaches into another folder by a relative path,
# and every source file is named in a build list (sources are listed by name,
# so a forgotten file would silently not be built or tested), and no file
# holds the conflict markers of a merge.
#   scripts/lint.sh [build-dir]    (default: build; it must be configured)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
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

exit $status
