#!/usr/bin/env bash
# Installs what is missing, builds the release game and opens its window, with the time service on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDF_BUILD_TESTS=OFF -DDF_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target doughfactory timeserver

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; run the game headless instead: build/release/doughfactory --headless --console" >&2
  exit 2
fi

# The launcher the menu entry runs, in its build tree copy: unless a time service is configured, one runs
# on a free loopback port for as long as the game does, so the factories' offline reward works out of the box.
exec build/release/doughfactory-launch "$@"
