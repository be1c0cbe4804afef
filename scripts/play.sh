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

# A time service given on the command line wins; otherwise one runs on a free loopback port for as long as
# the game does, so the factories' offline reward works out of the box.
for arg in "$@"; do
  if [ "$arg" = "--time-service" ]; then
    exec build/release/doughfactory "$@"
  fi
done

port_file=$(mktemp)
build/release/tools/timeserver/timeserver --host 127.0.0.1 --port 0 >"$port_file" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$port_file"' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$port_file")
  [ -n "$port" ] && break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "The time service did not start; the game runs without it (no offline reward)." >&2
  build/release/doughfactory "$@"
  exit $?
fi
build/release/doughfactory --time-service "http://127.0.0.1:$port" "$@"
