#!/usr/bin/env bash
# Installs missing packages, builds the release preset and runs the game headless.
#
# Without options of its own choosing it plays a player's first launch and then a day, each as its own
# run of morv, on a fresh data folder under the system's temporary folder (never in the repository): the
# first run accepts the terms and plays the tutorial (scripts/input/tutorial.json); then the points of
# earlier days are put in the saved player (enough for the shop's second rod); the second run plays the
# day (scripts/input/player-day.json): the turntable, a solo match on the globe's first area, the rod
# shop's second rod bought and equipped, the sea aquarium and back, then the own room: the avatar's hair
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
# What the player saved up on earlier days.
EARLIER_SAVINGS=3000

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

# The data folder the runs share, as morv is given it.
data_dir() {
    local i
    for ((i = 0; i < ${#args[@]}; ++i)); do
        case ${args[i]} in
        --data-dir=*) echo "${args[i]#--data-dir=}"; return ;;
        --data-dir) echo "${args[i + 1]}"; return ;;
        esac
    done
}
length() { given --frames || given --seconds || echo "--seconds $1"; }

echo "== the first launch: the terms and the tutorial"
# shellcheck disable=SC2046
"$ROOT/build/release/morv" "${args[@]}" --input "$TUTORIAL_SCRIPT" $(length "$TUTORIAL_SECONDS")
echo "== earlier days: $EARLIER_SAVINGS fishing points saved up"
python3 - "$(data_dir)/prefs.db" "$EARLIER_SAVINGS" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM kv WHERE key = 'UserData'").fetchone()
if row is None:
    sys.exit("morv: the first launch saved no player")
document = json.loads(row[0])
document["player"]["fishingPoint"] = document["player"].get("fishingPoint", 0) + int(sys.argv[2])
store.execute("UPDATE kv SET value = ? WHERE key = 'UserData'", (json.dumps(document, separators=(",", ":")),))
store.commit()
PY
echo "== the day"
# shellcheck disable=SC2046
exec "$ROOT/build/release/morv" "${args[@]}" --input "$DAY_SCRIPT" $(length "$DAY_SECONDS")
