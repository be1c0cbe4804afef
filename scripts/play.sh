#!/usr/bin/env bash
# Installs what is missing, builds the release game and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDF_BUILD_TESTS=OFF -DDF_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target doughfactory

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; run the game headless instead: build/release/doughfactory --headless --console" >&2
  exit 2
fi
exec build/release/doughfactory "$@"
