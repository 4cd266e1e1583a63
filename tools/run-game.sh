#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Any arguments are passed to the game (see the README for its options).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZL_TESTS=OFF -DZL_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/zorlets "$@"
