#!/usr/bin/env bash
# Brings the translation sources (translations/*.ts) up to date with the texts in the code: new
# texts are added unfinished, texts gone from the code are dropped. Run it after changing texts,
# then translate the unfinished entries (Qt Linguist or a text editor). The build turns the .ts
# files into the .qm files the editor loads.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
update() { # area folder
  "$lupdate" -silent -no-obsolete -locations relative -I src "${@:3}" "$2" -ts "translations/isdedit_$1_de.ts"
}
update app src/app
update document src/document
update views src/views
update core src/island -tr-function-alias QT_TRANSLATE_NOOP+=ISD_TRANSLATABLE
