#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them under the address and undefined-behaviour
# sanitizers for a bounded time each, seeded with the shipped files.
#
#   fuzz/run_fuzz.sh [TARGET] [SECONDS]     TARGET: csv, save, template, picture or all (default all);
#   fuzz/run_fuzz.sh [SECONDS]              SECONDS per target, default 60
#
#   csv       the content-table reader (CsvFuzz.cpp), seeded with the shipped tables
#   save      the save-file reader (SaveJsonFuzz.cpp), seeded with a new player's save and a save
#             that the game writes in a short headless run
#   template  the template and scene reader (TemplateFuzz.cpp), seeded with the shipped
#             templates and the scene
#   picture   the picture reader (PictureFuzz.cpp), seeded with the smallest shipped pictures
#
# QM_FUZZ_JOBS caps the build's parallel jobs (default: all processors).
# QM_FUZZ_DIR names the work folder (binaries, corpora, crash files); default build-fuzz in the
# repository. QM_FUZZ_CXX names the compiler (default clang++-14); QM_FUZZ_GAME a built game
# binary for the save seed (default build-clang/quellmark, else one is built in build-fuzzseed).
# Each fuzzer links the library it tests, built by CMake with -DQM_FUZZ=ON in $QM_FUZZ_DIR/cmake.
# Exits non-zero when a fuzzer finds a crash or a sanitizer report.
set -euo pipefail

target=all
seconds=60
case "${1:-}" in
    csv | save | template | picture | all) target="$1"; seconds="${2:-60}" ;;
    '') ;;
    *[!0-9]*)
        echo "usage: $0 [csv|save|template|picture|all] [SECONDS]" >&2
        exit 2
        ;;
    *) seconds="$1" ;;
esac
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [csv|save|template|picture|all] [SECONDS]" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${QM_FUZZ_DIR:-$root/build-fuzz}"
cxx="${QM_FUZZ_CXX:-clang++-14}"

mkdir -p "$work/artifacts"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Every fuzzer links the library it tests (fuzz/CMakeLists.txt), built by CMake with
# -DQM_FUZZ=ON in $QM_FUZZ_DIR/cmake: the libraries with the fuzzer's coverage and the sanitizers.
build_cmake() {
    echo "building $work/cmake/$1"
    cmake -S "$root" -B "$work/cmake" -DQM_FUZZ=ON -DQM_TESTS=OFF -DQM_BENCH=OFF \
        -DCMAKE_CXX_COMPILER="$(command -v "$cxx")" > /dev/null
    cmake --build "$work/cmake" -j"${QM_FUZZ_JOBS:-$(nproc)}" --target "$1" > "$work/cmake/build-$1.log" 2>&1 ||
        { tail -30 "$work/cmake/build-$1.log" >&2; return 1; }
}

# ---- csv -------------------------------------------------------------------------------------

build_csv() { build_cmake CsvFuzz; }

seed_csv() {
    local corpus="$work/corpus/csv"
    mkdir -p "$corpus"
    # Seeds: every shipped table, and a few small files of the format's shapes.
    if compgen -G "$root/Assets/HotUpDate/Tables/*" > /dev/null; then
        cp "$root"/Assets/HotUpDate/Tables/* "$corpus/"
    fi
    local header=$'id,a\nint,string\nname,name\n,\n'
    printf '%s' "${header}1,icon,名,说明\\n第二行\\x41\\u4E2D,1,-2,+3, 4 ,5,True"$'\n' > "$corpus/seed-buff"
    printf '%s' "${header}1,a,b,c,0,0,0,0,0,0,0,d,0,0,0,0,0,0,0,0,false,0,0,0,1,1"$'\r\n' > "$corpus/seed-branch"
}

run_csv() {
    echo "fuzzing the CSV reader for $seconds s"
    "$work/cmake/CsvFuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -dict="$root/fuzz/csv.dict" -artifact_prefix="$work/artifacts/" \
        "$work/corpus/csv"
}

# ---- save ------------------------------------------------------------------------------------

build_save() { build_cmake SaveJsonFuzz; }

# A save as the game writes it: a short headless run from no save makes a new player's file.
game_save() {
    local game="${QM_FUZZ_GAME:-$root/build-clang/quellmark}"
    if [[ ! -x "$game" ]]; then
        game="$root/build-fuzzseed/quellmark"
        echo "building the game in $root/build-fuzzseed for the save seed"
        if ! { cmake -S "$root" -B "$root/build-fuzzseed" -DQM_TESTS=OFF -DQM_BENCH=OFF > /dev/null &&
               cmake --build "$root/build-fuzzseed" -j"$(nproc)" --target quellmark > /dev/null; }; then
            echo "warning: the game did not build; the save fuzzer starts without a written save" >&2
            return 0
        fi
    fi
    local data="$work/save-seed-data"
    rm -rf "$data"
    mkdir -p "$data"
    if ! (cd "$root" && "$game" --headless --frames 300 --seed 1 --data-dir "$data" --log "$data/log.txt" \
            < /dev/null > /dev/null 2>&1) || [[ ! -s "$data/SaveData.json" ]]; then
        echo "warning: the game wrote no save ($data/log.txt); the save fuzzer starts without one" >&2
        return 0
    fi
    local corpus="$work/corpus/save"
    cp "$data/SaveData.json" "$corpus/game-save.json"
    # The whole save is large (every list of a new player); the same records with three entries
    # a list give the fuzzer a small whole file to change.
    if command -v jq > /dev/null; then
        jq -c 'with_entries(if (.value | type) == "array" then .value |= .[:3] else . end)' \
            "$data/SaveData.json" > "$corpus/game-save-short.json" || rm -f "$corpus/game-save-short.json"
    fi
}

seed_save() {
    local corpus="$work/corpus/save"
    mkdir -p "$corpus"
    cp "$root/tests/core/fixtures/NewPlayerSave.json" "$corpus/"
    game_save
}

run_save() {
    echo "fuzzing the save reader for $seconds s"
    # Inputs up to 16 KiB: the written save is longer, but its records repeat; the shortened one
    # holds all its kinds.
    "$work/cmake/SaveJsonFuzz" -max_total_time="$seconds" -print_final_stats=1 -max_len=16384 \
        -dict="$root/fuzz/save.dict" -artifact_prefix="$work/artifacts/save-" \
        "$work/corpus/save"
}

# ---- template --------------------------------------------------------------------------------

build_template() { build_cmake TemplateFuzz; }

seed_template() {
    local corpus="$work/corpus/template"
    mkdir -p "$corpus"
    cp "$root"/Assets/HotUpDate/UI/*.prefab "$root/Assets/Scenes/Main.scene" "$corpus/"
}

run_template() {
    echo "fuzzing the template and scene reader for $seconds s"
    mkdir -p "$work/template-data"
    QM_FUZZ_ASSETS="$root" QM_FUZZ_DATA="$work/template-data" \
        "$work/cmake/TemplateFuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -dict="$root/fuzz/template.dict" -artifact_prefix="$work/artifacts/template-" \
        "$work/corpus/template"
}

# ---- picture ---------------------------------------------------------------------------------

build_picture() { build_cmake PictureFuzz; }

seed_picture() {
    local corpus="$work/corpus/picture"
    mkdir -p "$corpus"
    # The shipped pictures of a few KB (lossless WebP): small enough to mutate quickly.
    find "$root/Assets" -name '*.png' -size -8k -exec cp {} "$corpus/" \;
}

run_picture() {
    echo "fuzzing the picture reader for $seconds s"
    # SDL keeps its per-thread error message for the life of the process (as the tests allow).
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" "$work/cmake/PictureFuzz" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 \
        -artifact_prefix="$work/artifacts/picture-" "$work/corpus/picture"
}

# ---- main ------------------------------------------------------------------------------------

if [[ "$target" == all ]]; then
    targets=(csv save template picture)
else
    targets=("$target")
fi
for t in "${targets[@]}"; do
    "build_$t"
    "seed_$t"
done
failed=()
for t in "${targets[@]}"; do
    "run_$t" || failed+=("$t")
done
if ((${#failed[@]})); then
    echo "failed, or found a fault (inputs in $work/artifacts): ${failed[*]}" >&2
    exit 1
fi
