#!/usr/bin/env bash
# Checks that the C++ sources keep the project's format (.clang-format); with --fix, rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2> "$log"; then
    grep -E '^[^ ].*: (error|warning):' "$log" | head -n 20 >&2
    echo "check_format.sh: these files differ from .clang-format; run 'bash scripts/check_format.sh --fix'" >&2
    exit 1
fi
