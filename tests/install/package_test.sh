#!/usr/bin/env bash
# Makes the Debian package from the build, checks its control file and, unpacked into a temporary folder,
# runs the game from it.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
build=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/doughfactory_"$version"_*.deb) || fail "no package doughfactory_${version}_*.deb"
[ "$(dpkg-deb -f "$deb" Package)" = doughfactory ] || fail "the package is named '$(dpkg-deb -f "$deb" Package)'"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is '$(dpkg-deb -f "$deb" Version)'"
depends=$(dpkg-deb -f "$deb" Depends)
for runtime in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libxml2 libnotify4; do
  grep -qE "(^|, )$runtime( |,|$)" <<<"$depends" || fail "Depends lacks $runtime: $depends"
done
grep -q fonts-nanum <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the Korean font is not recommended"
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/doughfactory-timeserver$' <<<"$contents" || fail "the time server is not in the package"

dpkg-deb -x "$deb" "$work/root"
"$here/check_installed.sh" "$work/root/usr" "$version"
