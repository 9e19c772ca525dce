#!/usr/bin/env bash
# Installs missing packages, builds the release preset and runs the game headless.
# Extra arguments go to morv (for example: --frames 1200 --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target morv -- --quiet
exec ./build/release/morv "$@"
