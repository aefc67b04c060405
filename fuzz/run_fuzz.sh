#!/usr/bin/env bash
# Builds the CSV fuzzer with clang and runs it under the address and undefined-behaviour
# sanitizers for a bounded time, seeded with the shipped tables.
#
#   fuzz/run_fuzz.sh [SECONDS]        default 60
#
# QM_FUZZ_DIR names the work folder (binary, corpus, crash files); default build-fuzz in
# the repository. Exits non-zero when the fuzzer finds a crash or a sanitizer report.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${QM_FUZZ_DIR:-$root/build-fuzz}"
cxx="${QM_FUZZ_CXX:-clang++-14}"

mkdir -p "$work/corpus/csv" "$work/artifacts"

# Only what the reader needs: the format, the two tables it parses and the debug log.
sources=(
    src/tables/CsvEscape.cpp
    src/tables/CsvLine.cpp
    src/tables/CsvReader.cpp
    src/tables/TableParseError.cpp
    src/tables/BranchEventTable.cpp
    src/tables/BuffTable.cpp
    src/engine/scene/Debug.cpp
    fuzz/CsvFuzz.cpp
)
echo "building $work/CsvFuzz"
(cd "$root" && "$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I src "${sources[@]}" -o "$work/CsvFuzz")

# Seeds: every shipped table, and a few small files of the format's shapes.
if compgen -G "$root/Assets/HotUpDate/Tables/*" > /dev/null; then
    cp "$root"/Assets/HotUpDate/Tables/* "$work/corpus/csv/"
fi
header=$'id,a\nint,string\nname,name\n,\n'
printf '%s' "${header}1,icon,名,说明\\n第二行\\x41\\u4E2D,1,-2,+3, 4 ,5,True"$'\n' > "$work/corpus/csv/seed-buff"
printf '%s' "${header}1,a,b,c,0,0,0,0,0,0,0,d,0,0,0,0,0,0,0,0,false,0,0,0,1,1"$'\r\n' > "$work/corpus/csv/seed-branch"

echo "fuzzing for $seconds s"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$work/CsvFuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$root/fuzz/csv.dict" -artifact_prefix="$work/artifacts/" \
    "$work/corpus/csv"
