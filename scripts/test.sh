#!/usr/bin/env bash
# Installs what the tests need, builds everything (warnings are errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh $(cat scripts/packages-game.txt scripts/packages-test.txt)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_TESTS=ON -DQM_BENCH=ON > /dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
