#!/usr/bin/env bash
# Installs missing packages, builds the debug preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test, one job per processor.
#
# A green run prints little more than CTest's summary; a failing test's line and its output
# (--output-on-failure) are printed as they come. The whole log is kept in build/debug/ctest.log.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
./scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)" -- --quiet

log=build/debug/ctest.log
# Each passing test's start and result lines go to the log only.
set +e
ctest --preset debug -j"$(nproc)" --output-on-failure 2>&1 | tee "$log" |
    grep --line-buffered -vE '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
status=${PIPESTATUS[0]}
set -e
exit "$status"
