#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs every test through ctest.
# The browser build is made too (scripts/web.sh; its libraries only the first time), so the browser
# test runs; DF_WEB=0 leaves it out, and that test then skips.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if [ "${DF_WEB:-1}" != "0" ]; then
  scripts/web.sh
fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDF_SANITIZE=ON >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure --timeout 600 -j "$(nproc)"
