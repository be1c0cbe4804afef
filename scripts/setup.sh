#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run; does nothing when all are there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-nanum fontconfig libfontconfig-dev libpng-dev
  libsqlite3-dev sqlite3 gettext libxml2-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev xdg-utils
  # Desktop notifications while the game runs in the background.
  libnotify-dev
  # The install and its Debian package (scripts/package.sh), and the tests that check them.
  desktop-file-utils appstream dpkg-dev file gzip
  # The fuzz tests: clang, its libFuzzer and sanitizer runtimes, and llvm-symbolizer for readable crash stacks.
  clang libclang-rt-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing and sudo is not available: ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
