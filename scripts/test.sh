#!/usr/bin/env bash
# Installs what is missing, builds everything from scratch and runs every test through ctest:
# first the normal build (core, editor, tool, widget tests), then the core and its tests built
# with AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz target run once over its
# seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
jobs=$(nproc)

rm -rf build-test build-sanitize
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DISD_SANITIZE=ON -DISD_FUZZ=ON -DISD_BUILD_GUI=OFF -DISD_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
