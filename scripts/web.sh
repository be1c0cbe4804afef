#!/usr/bin/env bash
# The game for the browser: installs Emscripten and what the build needs, builds the libraries once from
# Debian's source packages into build/web-deps/, then the game into build/web/.
#   scripts/web.sh               builds (the libraries only when they are not built yet)
#   scripts/web.sh serve [PORT]  serves build/web/ with the time service on loopback (port 8765 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix

if [ "${1:-}" = "serve" ]; then
  port=${2:-8765}
  [ -f build/web/index.html ] || { echo "build/web/ is not built yet: run scripts/web.sh" >&2; exit 2; }
  scripts/setup.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDF_BUILD_TESTS=OFF -DDF_BUILD_BENCH=OFF >/dev/null
  cmake --build build/release --target timeserver
  echo "Open http://127.0.0.1:$port/"
  exec build/release/tools/timeserver/timeserver --port "$port" --web-root build/web
fi
[ $# -eq 0 ] || { echo "usage: scripts/web.sh [serve [PORT]]" >&2; exit 2; }

# Chromium, its driver and Selenium run the browser test (tests/web/) once this build exists.
packages=(emscripten node-acorn dpkg-dev cmake ninja-build pkg-config tcl python3-fonttools fonts-nanum
  chromium chromium-driver python3-selenium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's tools run on node; a node not from Debian finds Debian's acorn only this way.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${WEB_JOBS:-4}

# Debian's source packages, through an apt of our own: the machine's sources as deb-src entries, with
# their lists and downloads kept under build/, so the machine's apt setup stays as it is.
apt_source() {
  local apt=$deps/apt
  if [ ! -d "$apt/lists" ]; then
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    : >"$apt/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
        "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
    fi
  fi
  apt_options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
  if [ -z "$(ls "$apt/lists" | grep -v partial)" ]; then
    apt-get "${apt_options[@]}" update -qq
  fi
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get "${apt_options[@]}" source -qq "$1" >/dev/null 2>&1) ||
    { echo "apt-get source $1 failed" >&2; exit 1; }
}

# The unpacked tree of a source package (fetched when missing).
source_dir() {
  local dir
  dir=$(ls -d "$deps/src/$2"-*/ 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    apt_source "$1"
    dir=$(ls -d "$deps/src/$2"-*/ | head -1)
  fi
  echo "${dir%/}"
}

emcmake_build() {
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-pthread" -DCMAKE_CXX_FLAGS="-pthread" "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
}

# Each library is built once; its stamp says so.
library() {
  local name=$1
  [ -f "$prefix/.built-$name" ] && return 0
  echo "Building $name for the browser"
  "build_$name"
  touch "$prefix/.built-$name"
}

build_zlib() {
  # Its CMake file wants Windows resources Debian's tree leaves out; its own configure knows emcc.
  local src
  src=$(source_dir zlib zlib)
  (cd "$src" && CFLAGS="-O2 -pthread" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
}
build_libpng() {
  emcmake_build libpng "$(source_dir libpng1.6 libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix"
}
build_sqlite() {
  # The amalgamation (one sqlite3.c) is made from the source tree by its own configure and tclsh.
  local src out=$deps/build/sqlite
  src=$(source_dir sqlite3 sqlite3)
  mkdir -p "$out" "$prefix/include" "$prefix/lib"
  (cd "$out" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  # No WAL: it needs memory shared between connections, which the browser's file system cannot map, and a
  # second connection to the save (a backup's check) would wait on it forever. The save keeps a rollback
  # journal there instead.
  emcc -O2 -pthread -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_WAL -c "$out/sqlite3.c" \
    -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'prefix=%s\nName: sqlite3\nDescription: SQLite\nVersion: 3\nLibs: -L${prefix}/lib -lsqlite3\nCflags: -I${prefix}/include\n' \
    "$prefix" >"$prefix/lib/pkgconfig/sqlite3.pc"
}
build_libxml2() {
  emcmake_build libxml2 "$(source_dir libxml2 libxml2)" -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ICONV=OFF \
    -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_TESTS=OFF \
    -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_MODULES=OFF
}
build_freetype() {
  # With the zlib above: its own copy would clash with it at the link.
  emcmake_build freetype "$(source_dir freetype freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
}
build_sdl2() {
  emcmake_build sdl2 "$(source_dir libsdl2 libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
}
build_sdl2_ttf() {
  # Hangul needs no shaping: the syllables are precomposed, so HarfBuzz is left out.
  emcmake_build sdl2_ttf "$(source_dir libsdl2-ttf libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}
build_sdl2_mixer() {
  # The game plays only the samples it makes itself: no decoder is needed.
  emcmake_build sdl2_mixer "$(source_dir libsdl2-mixer libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_WAVPACK=OFF
}

mkdir -p "$prefix"
for name in zlib libpng sqlite libxml2 freetype sdl2 sdl2_ttf sdl2_mixer; do
  library "$name"
done

# The fonts (Debian's fonttools, under Debian's python), cut down to the characters the game can show: every character of its data and code, and
# printable ASCII (numbers, names typed in the console).
game=$root/build/web-build
fonts=$game/web-fonts
mkdir -p "$fonts"
characters=$game/characters.txt
{
  printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~'
  cat assets/xml/*.xml $(find src -name '*.cpp' -o -name '*.h')
} >"$characters.new"
if ! cmp -s "$characters.new" "$characters" || [ ! -f "$fonts/NanumGothicBold.ttf" ]; then
  mv "$characters.new" "$characters"
  for face in NanumGothic NanumGothicBold; do
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/nanum/$face.ttf" --text-file="$characters" \
      --output-file="$fonts/$face.ttf" --layout-features='*' 2>/dev/null
  done
else
  rm "$characters.new"
fi

emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDF_BUILD_TESTS=OFF -DDF_BUILD_BENCH=OFF \
  -DDF_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$game" -j "$jobs" --target doughfactory
out=$root/build/web
mkdir -p "$out"
cp "$game"/doughfactory.{js,wasm,data,worker.js} src/platform/web/page/{index.html,page.js,page.css} "$out/"
echo "Built $out ($(du -sh "$out" | cut -f1)); serve it with: scripts/web.sh serve"
