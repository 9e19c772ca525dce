#!/usr/bin/env bash
# Installs missing packages, builds the release preset and runs the game headless.
#
# Without options of its own choosing it plays a new player's first run from the shipped input
# script, on a fresh data folder under the system's temporary folder (never in the repository);
# the summary morv prints at the end says where that folder is, so the saved player can be looked at.
# Extra arguments go to morv (for example: --seed 7, --frames 1200, --input SCRIPT, --data-dir DIR);
# relative paths in them are the caller's, as with morv itself.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

# A new player's first run, and game time enough for it (the script waits for the game, so the run
# reaches the lobby well within this on any seed).
SCRIPT="$ROOT/scripts/input/tutorial.json"
SCRIPT_SECONDS=330

"$ROOT/scripts/install-deps.sh"
(cd "$ROOT" && cmake --preset release >/dev/null && cmake --build --preset release -j"$(nproc)" --target morv -- --quiet)

args=("$@")
given() {
    local arg
    for arg in "${args[@]}"; do [[ $arg == "$1" || $arg == "$1="* ]] && return 0; done
    return 1
}
if ! given --input; then
    args+=(--input "$SCRIPT")
    given --frames || given --seconds || args+=(--seconds "$SCRIPT_SECONDS")
fi
if ! given --data-dir; then
    args+=(--data-dir "$(mktemp -d "${TMPDIR:-/tmp}/morv-run-XXXXXX")")
fi
exec "$ROOT/build/release/morv" "${args[@]}"
