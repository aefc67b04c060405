#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh $(cat scripts/packages-game.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF -DQM_BENCH=OFF > /dev/null
cmake --build build -j"$(nproc)" --target quellmark
exec ./build/quellmark "$@"
