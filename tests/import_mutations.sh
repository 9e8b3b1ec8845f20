#!/bin/bash
# The import against a few thousand seeded mutations of the demo island's export; not part of
# the quick test suite. Usage: tests/import_mutations.sh [BUILD_FOLDER] [COUNT] [FIRST_SEED]
set -euo pipefail
build=${1:-build}
count=${2:-3000}
first=${3:-1}
cmake --build "$build" -j2 --target import_mutations
"$build/tests/import_mutations" "$first" "$count"
