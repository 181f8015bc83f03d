#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the sample data folder.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTS=OFF -DBUILD_BENCH=OFF
cmake --build build -j"$(nproc)"

if [ ! -x build/orvendel ]; then
  echo "run.sh: the program 'orvendel' does not exist yet (its entry point src/game/main.cpp is not written); nothing to start." >&2
  exit 1
fi
exec build/orvendel "$@"
