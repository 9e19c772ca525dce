#!/usr/bin/env bash
# Builds the fuzz targets (clang, the fuzz preset, its own build folder) and runs
# each one: first over every input that ever failed (fuzz/regressions/<target>/),
# then fuzzing for a bounded time (FUZZ_SECONDS, 20 by default) from seeds taken
# from resources/, scripts/ and fuzz/seeds/. Any finding fails the run; the input
# is left under build/fuzz/findings/<target>/. Once it is mended, add that input
# to fuzz/regressions/<target>/ so that it runs on every later run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" -- --quiet

seconds="${FUZZ_SECONDS:-20}"
# Several targets write files for every input (the store, descriptors, master tables):
# in memory that is ten times as many inputs as on disk.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
work="build/fuzz"
rm -rf "$work/seeds" "$work/corpus" "$work/findings" "$work/logs"
mkdir -p "$work/logs"

seeds_of() { mkdir -p "$work/seeds/$1"; echo "$work/seeds/$1"; }

# Seeds: the packaged files each reader is given in the game.
for target_seeds in fuzz/seeds/*/; do
  target="$(basename "$target_seeds")"
  cp "$target_seeds"* "$(seeds_of "$target")/"
done
cp scripts/input/*.json "$(seeds_of input_script)/"
cp resources/Sound/*.json "$(seeds_of sound_bank)/"
find resources -name '*.wav' -exec cp {} "$(seeds_of wav)/" \;
cp resources/UserData/InitialValue.json "$(seeds_of saved_document)/"
# A master table's seed names its table on the first line.
tables="$(seeds_of master_table)"
for file in resources/MasterData/master_*.json resources/MasterData/*/master_*.json; do
  name="$(basename "$file" .json)"
  name="${name#master_}"
  [[ "$name" == "data_hash" ]] && continue
  { printf '%s\n' "$name"; cat "$file"; } >"$tables/$(echo "${file#resources/MasterData/}" | tr '/' '_')"
done
# The texts of every language, one per seed.
texts="$(seeds_of text)"
n=0
while IFS= read -r value; do
  printf '%s' "$value" >"$texts/$((n++))"
done < <(sed -n 's/.*"value": *"\(.*\)"}.*/\1/p' resources/MasterData/*/master_LocalizedData.json | sort -u)

failed=()
for binary in "$work"/fuzz/*_fuzz; do
  target="$(basename "$binary" _fuzz)"
  log="$work/logs/$target.log"
  findings="$work/findings/$target"
  corpus="$work/corpus/$target"
  mkdir -p "$findings" "$corpus" "$(seeds_of "$target")"

  regressions=(fuzz/regressions/"$target"/*)
  if [[ -e "${regressions[0]}" ]] && ! "$binary" "${regressions[@]}" >"$log" 2>&1; then
    echo "fuzz $target: a regression input fails again (see $log)"
    tail -n 30 "$log"
    failed+=("$target")
    continue
  fi

  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$(seeds_of "$target")" >>"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    echo "fuzz $target: FINDING, input kept in $findings/ (see $log)"
    tail -n 40 "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing finished: no finding"
