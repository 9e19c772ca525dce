#!/usr/bin/env bash
# Installs missing packages, builds the release preset and runs the game headless.
#
# Without options of its own choosing it plays a new player's first run from the shipped input
# script, on a fresh data folder under the system's temporary folder (never in the repository);
# the summary morv prints at the end says where that folder is, so the saved player can be looked at.
# Extra arguments go to morv (for example: --seed 7, --frames 1200, --input SCRIPT, --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

# A new player's first run, and the game time it needs to play out.
SCRIPT=scripts/input/tutorial.json
SCRIPT_SECONDS=260

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target morv -- --quiet

args=("$@")
given() {
    local arg
    for arg in "${args[@]}"; do [[ $arg == "$1" ]] && return 0; done
    return 1
}
if ! given --input; then
    args+=(--input "$SCRIPT")
    given --frames || given --seconds || args+=(--seconds "$SCRIPT_SECONDS")
fi
if ! given --data-dir; then
    args+=(--data-dir "$(mktemp -d "${TMPDIR:-/tmp}/morv-run-XXXXXX")")
fi
exec ./build/release/morv "${args[@]}"
