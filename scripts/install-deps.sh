#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev zlib1g-dev libglm-dev libbullet-dev libsqlite3-dev
  libcpp-httplib-dev libssl-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  python3 espeak-ng kakasi redis-server
  clang libclang-rt-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The room server's packages, exactly as server/package-lock.json pins them.
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "Installing: nodejs npm"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi
if [[ ! -f "$ROOT/server/node_modules/.package-lock.json" || "$ROOT/server/package-lock.json" -nt "$ROOT/server/node_modules/.package-lock.json" ]]; then
  echo "Installing the room server's packages (npm ci)"
  (cd "$ROOT/server" && npm ci --no-audit --no-fund --loglevel=error)
fi
