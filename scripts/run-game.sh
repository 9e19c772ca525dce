#!/usr/bin/env bash
# Installs missing packages, builds the release preset and runs the game headless.
#
# Without options of its own choosing it plays a player's first launch and then a day, each as its own
# run of morv, on a fresh data folder under the system's temporary folder (never in the repository): the
# first run accepts the terms and plays the tutorial (scripts/input/tutorial.json); the second run plays
# the day (scripts/input/player-day.json): the turntable, a solo match on the globe's first area fished
# until a fish is landed, the lobby's result screens, the rod shop turning down its cheapest rod for too
# few points, a bait bought with the day's points and equipped at the shop, the sea aquarium and back, then the own room: the avatar's hair
# and cover colour changed and saved, the fish encyclopedia read, the music turned down and the language
# changed to Japanese, which goes back to the title and on to the lobby. The summary morv prints after each
# run says which scenes it went through, what was caught and bought, the level and where the saved
# player is.
# Extra arguments go to morv (for example: --seed 7, --frames 1200, --input SCRIPT, --data-dir DIR);
# relative paths in them are the caller's, as with morv itself. With --input, morv runs once, that script.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

# The two runs' scripts, and game time enough for each (the scripts wait for the game, so each run ends
# well within this on any seed).
TUTORIAL_SCRIPT="$ROOT/scripts/input/tutorial.json"
TUTORIAL_SECONDS=330
DAY_SCRIPT="$ROOT/scripts/input/player-day.json"
DAY_SECONDS=300

"$ROOT/scripts/install-deps.sh"
(cd "$ROOT" && cmake --preset release >/dev/null && cmake --build --preset release -j"$(nproc)" --target morv -- --quiet)

args=("$@")
given() {
    local arg
    for arg in "${args[@]}"; do [[ $arg == "$1" || $arg == "$1="* ]] && return 0; done
    return 1
}
if ! given --data-dir; then
    args+=(--data-dir "$(mktemp -d "${TMPDIR:-/tmp}/morv-run-XXXXXX")")
fi
if given --input; then
    exec "$ROOT/build/release/morv" "${args[@]}"
fi

length() { given --frames || given --seconds || echo "--seconds $1"; }

echo "== the first launch: the terms and the tutorial"
# shellcheck disable=SC2046
"$ROOT/build/release/morv" "${args[@]}" --input "$TUTORIAL_SCRIPT" $(length "$TUTORIAL_SECONDS")
echo "== the day"
# shellcheck disable=SC2046
exec "$ROOT/build/release/morv" "${args[@]}" --input "$DAY_SCRIPT" $(length "$DAY_SECONDS")
