#!/usr/bin/env bash
# Installs the build into a temporary folder through DESTDIR, under an unusual prefix, and checks it.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$1" --prefix /opt/doughfactory >/dev/null
"$here/check_installed.sh" "$stage/opt/doughfactory" "$2"
