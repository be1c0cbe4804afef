#!/bin/sh
# Remakes the text template from the code and the data, then brings every translation up to it
# (new texts untranslated, texts no longer used dropped).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
python3 "$root/scripts/extract-texts.py" "$root" "$root/po/doughfactory.pot"
for po in "$root"/po/*.po; do
  msgmerge -q --no-fuzzy-matching --update --backup=none "$po" "$root/po/doughfactory.pot"
  msgattrib --no-obsolete -o "$po" "$po"
done
