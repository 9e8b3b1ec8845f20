#!/usr/bin/env bash
# Builds the editor and starts it, on the given island or else on the bundled demo island.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target isdedit
island="${1:-}"
if [ -z "$island" ] && [ -f samples/demo.isd ]; then island="samples/demo.isd"; fi
[ -n "$island" ] && island="$(realpath "$island")"

exec build/src/app/isdedit ${island:+"$island"}
