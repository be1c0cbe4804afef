#!/usr/bin/env bash
# Installs what is missing, builds the release game and makes its Debian package in build/package/
# (with the metainfo's screenshots beside it, for the studio's page). With --install it also installs the
# package through apt, so `scripts/package.sh --install` takes a checkout to a game in the menu.
set -euo pipefail
cd "$(dirname "$0")/.."

install=false
case "${1:-}" in
  "") ;;
  --install) install=true ;;
  *) echo "usage: scripts/package.sh [--install]" >&2; exit 2 ;;
esac

scripts/setup.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DDF_BUILD_TESTS=OFF -DDF_BUILD_BENCH=OFF >/dev/null
cmake --build build/package
cmake --build build/package --target screenshots >/dev/null
(cd build/package && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
deb=$(ls "$PWD"/build/package/doughfactory_"$version"_*.deb)
echo "$deb"
if $install; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y "$deb"
fi
