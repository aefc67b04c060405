#!/usr/bin/env bash
# Installs what the tests need, builds everything (warnings are errors) and runs every test;
# then runs them again in a build with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh $(cat scripts/packages-game.txt scripts/packages-test.txt)
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="$(nproc)"

# The content tables: ids, chains and the rules of the story (exits 1 on an error).
content_log="$(mktemp)"
python3 scripts/check_content.py > "$content_log" || { cat "$content_log"; rm -f "$content_log"; exit 1; }
grep -E "^[0-9]+ errors" "$content_log"
rm -f "$content_log"

# The C++ sources keep one format (.clang-format).
bash scripts/check_format.sh

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_TESTS=ON -DQM_BENCH=ON > /dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs" "$@")

cmake -S . -B build-test-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_TESTS=ON -DQM_BENCH=OFF \
      -DQM_SANITIZE=ON > /dev/null
cmake --build build-test-sanitize -j"$jobs"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
(cd build-test-sanitize && ctest --output-on-failure -j"$jobs" "$@")
