#!/bin/sh
# Fuzzes the loading of the event list files and PREF.DAT for a bounded time.
#   scripts/fuzz.sh [seconds]     (default 60)
# Builds fuzz/list_files_fuzz.cpp with clang++ and libFuzzer, ASan and UBSan,
# in FUZZ_DIR (default: a directory under /tmp), and exits non-zero when the
# fuzzer finds a crash, an over-read or a broken invariant; the input that
# shows it is left in FUZZ_DIR.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${FUZZ_DIR:-${TMPDIR:-/tmp}/tavrel-list-files-fuzz}
cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null 2>&1 || cxx=clang++

# The loaded files are rewritten for every input; keep them in memory when
# the system offers a memory file system, it is many times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    work=$(mktemp -d /dev/shm/tavrel-fuzz-XXXXXX)
else
    work=$(mktemp -d "$dir/work-XXXXXX")
fi
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/corpus"
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$root/pm/include" -I"$root/tavrel" \
    "$root/fuzz/list_files_fuzz.cpp" \
    "$root/tavrel/events/event_state.cpp" \
    "$root/tavrel/events/event_table.cpp" \
    "$root/tavrel/events/event_record.cpp" \
    "$root/tavrel/events/event_files.cpp" \
    "$root/tavrel/events/messages.cpp" \
    "$root/tavrel/events/pref_record.cpp" \
    "$root/tavrel/events/preferences.cpp" \
    "$root/pm/dos/atomic_file.cpp" \
    "$root/pm/dos/regular_file.cpp" \
    -o "$dir/list_files_fuzz"

# Seeds, after the byte that chooses the file: an empty list, one whole
# record, a record and a half for the round trip, a short PREF.DAT.
seed() { printf '%b' "$1" > "$dir/corpus/$2"; head -c "$3" /dev/zero >> "$dir/corpus/$2"; }
seed '\000' empty-list 0
seed '\001' one-record 308
seed '\003' record-and-a-half 462
seed '\002\001\000\000\000\122\004' short-pref 4
seed '\001' two-zero-records 616

status=0
TAVREL_FUZZ_WORKDIR="$work" "$dir/list_files_fuzz" -max_total_time="$seconds" \
    -max_len=4096 -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/" \
    "$dir/corpus" || status=$?
exit "$status"
