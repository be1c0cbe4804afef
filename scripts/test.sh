#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDF_SANITIZE=ON >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure --timeout 600 -j "$(nproc)"
