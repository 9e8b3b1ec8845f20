#!/usr/bin/env bash
# Speed and memory of `isdtool rewrite` and `isdtool export` on three generated islands (an
# island of about 16 MB with every section in an even mix, the large island of 100,000 objects
# and one of four times as many), each run paired with `cp` of the same file in the same run,
# plus the editor's start-to-map, structure choice and row locate without a screen, and
# `isdtool check` and `isdtool diff` (against a copy with 300 objects moved) on the large one.
#
#   bash scripts/bench.sh            # Release build in build-bench/, islands in a temp folder
#   BENCH_RUNS=7 bash scripts/bench.sh
#
# Times are wall-clock medians of BENCH_RUNS runs (default 5), the smallest in brackets. A
# rewrite and an export run in turn with `cp` (cp, rewrite, cp, export, ...), and their ratio to
# cp is the median of the runs' ratios, so that it holds while other work slows the machine. A
# rewrite saves its file as the editor does, flushed to the disk (fsync) before it is renamed;
# `cp+fsync` (dd with conv=fsync) shows what that flush costs on top of a copy. Memory is the
# peak resident set (median of the runs), as /usr/bin/time reports it, against the file size.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
runs=${BENCH_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -x /usr/bin/time ]; then
  echo "Installing the Debian package time (for peak memory)" >&2
  apt-get install -y time >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DISD_BUILD_TESTS=OFF \
  -DISD_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
targets=(isdtool edit_bench check_bench diff_bench)
if grep -q '^ISD_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt"; then targets+=(editor_bench); fi
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
tool=$build/src/tool/isdtool

"$tool" generate-large "$root/samples/demo.isd" "$work/large.isd" >/dev/null
"$tool" generate-large "$root/samples/demo.isd" "$work/large4.isd" 400000 >/dev/null
# About 16 MB: the objects about half, every other section repeated to make up the rest.
"$tool" generate-large "$root/samples/demo.isd" "$work/mixed.isd" 18000 --copies 1500 >/dev/null
# The editor draws the map only over the island's minimap picture.
cp "$root/samples/demo_minimap.png" "$work/large_minimap.png"
cp "$root/samples/demo_minimap.png" "$work/large4_minimap.png"

# run CMD...: runs the command $runs times; sets ms (median), min_ms and kb (peak RSS).
run() {
  local times=() k
  for ((k = 0; k < runs; k++)); do
    timed "$@"
    times+=("$t_ms")
  done
  median_of "${times[@]}"
  ms=$median min_ms=$smallest
}

# timed CMD...: one run; sets t_ms and kb (its peak RSS).
timed() {
  rm -rf "$work/out" "$work/out.isd"
  local t0 t1 status
  t0=$(date +%s%N)
  set +e
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
  status=$?
  set -e
  t1=$(date +%s%N)
  # check and diff answer with exit code 1 (errors found, islands differ).
  if [ "$status" -ne 0 ] && ! { [ "$status" -eq 1 ] && [ "${answer_one:-0}" = 1 ]; }; then
    echo "$* failed with exit code $status" >&2
    exit 1
  fi
  t_ms=$(((t1 - t0) / 1000000))
  kb=$(tail -n 1 "$work/rss") # after "Command exited with non-zero status" of check and diff
}

# median_of NUMBERS...: sets median and smallest.
median_of() {
  local sorted
  mapfile -t sorted < <(printf '%s\n' "$@" | sort -g)
  median=${sorted[$((${#sorted[@]} / 2))]}
  smallest=${sorted[0]}
}

# paired FILE: cp, rewrite, cp+fsync, export of FILE in turn, $runs times. Sets cp_ms, sync_ms,
# rw_ms, ex_ms (medians), rw_x and ex_x (medians of the ratios to the cp of the same round),
# rw_kb and ex_kb (median peaks).
paired() {
  local file=$1 k cps=() syncs=() rws=() exs=() rwx=() exx=() rwk=() exk=() c
  for ((k = 0; k < runs; k++)); do
    timed cp "$file" "$work/out.isd"
    c=$t_ms
    cps+=("$c")
    timed "$tool" rewrite "$file" "$work/out.isd"
    cmp -s "$file" "$work/out.isd" || { echo "rewrite of $file differs from the file" >&2; exit 1; }
    rws+=("$t_ms") rwk+=("$kb") rwx+=("$(ratio3 "$t_ms" "$c")")
    timed dd if="$file" of="$work/out.isd" bs=1M conv=fsync status=none
    syncs+=("$t_ms")
    timed "$tool" export "$file" "$work/out"
    exs+=("$t_ms") exk+=("$kb") exx+=("$(ratio3 "$t_ms" "$c")")
  done
  median_of "${cps[@]}"; cp_ms=$median cp_min=$smallest
  median_of "${syncs[@]}"; sync_ms=$median
  median_of "${rws[@]}"; rw_ms=$median rw_min=$smallest
  median_of "${exs[@]}"; ex_ms=$median ex_min=$smallest
  median_of "${rwx[@]}"; rw_x=$median
  median_of "${exx[@]}"; ex_x=$median
  median_of "${rwk[@]}"; rw_kb=$median
  median_of "${exk[@]}"; ex_kb=$median
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }
ratio3() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

declare -A result
for island in mixed large large4; do
  file="$work/$island.isd"
  bytes=$(stat -c %s "$file")
  mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')
  paired "$file"
  result[$island]="$bytes $cp_ms $rw_ms $ex_ms $rw_kb $ex_kb"
  echo "== $island.isd: $mb MB"
  printf '  %-8s %6s ms (%s)\n' cp "$cp_ms" "$cp_min"
  printf '  %-8s %6s ms          %5sx cp   (the flush of the file alone: %s ms)\n' cp+fsync \
    "$sync_ms" "$(ratio "$sync_ms" "$cp_ms")" "$((sync_ms > cp_ms ? sync_ms - cp_ms : 0))"
  printf '  %-8s %6s ms (%s)   %5sx cp   peak %6.1f MB = %sx the file\n' rewrite "$rw_ms" "$rw_min" \
    "$(ratio "$rw_x" 1)" "$(awk -v k="$rw_kb" 'BEGIN { print k / 1024 }')" \
    "$(ratio $((rw_kb * 1024)) "$bytes")"
  printf '  %-8s %6s ms (%s)   %5sx cp   peak %6.1f MB = %sx the file\n' export "$ex_ms" "$ex_min" \
    "$(ratio "$ex_x" 1)" "$(awk -v k="$ex_kb" 'BEGIN { print k / 1024 }')" \
    "$(ratio $((ex_kb * 1024)) "$bytes")"
done

read -r b1 c1 r1 e1 rk1 ek1 <<<"${result[large]}"
read -r b4 c4 r4 e4 rk4 ek4 <<<"${result[large4]}"
echo "== growth from large.isd to large4.isd (file $(ratio "$b4" "$b1")x)"
echo "  time:   rewrite $(ratio "$r4" "$r1")x   export $(ratio "$e4" "$e1")x   (cp $(ratio "$c4" "$c1")x)"
echo "  memory: rewrite $(ratio "$rk4" "$rk1")x   export $(ratio "$ek4" "$ek1")x"

file="$work/large.isd"
bytes=$(stat -c %s "$file")
# The copy for the diff: 300 objects moved by one tile, through export, an edit of the table as
# text and import.
"$tool" export "$file" "$work/tables" >/dev/null
awk -F, 'BEGIN { OFS = "," } NR > 1 && $1 == "" && $2 != "" && ++n % 80 == 0 && moved < 300 {
           $6 += 4096; moved++ } { print }' "$work/tables/SimpleGrid.csv" >"$work/SimpleGrid.csv"
mkdir -p "$work/edited" && mv "$work/SimpleGrid.csv" "$work/edited/"
"$tool" import "$file" "$work/edited" "$work/large_moved.isd" >/dev/null
echo "== check and diff of large.isd"
answer_one=1 run "$tool" check "$file"
printf '  %-8s %6s ms (%s)   peak %6.1f MB = %sx the file\n' check "$ms" "$min_ms" \
  "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$(ratio $((kb * 1024)) "$bytes")"
answer_one=1 run "$tool" diff "$file" "$work/large_moved.isd"
printf '  %-8s %6s ms (%s)   peak %6.1f MB = %sx the two files (%s lines)\n' diff "$ms" "$min_ms" \
  "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$(ratio $((kb * 1024)) $((2 * bytes)))" \
  "$("$tool" diff "$file" "$work/large_moved.isd" | wc -l)"
echo "== the check on the large island: whole, and after one edit with the remembering checker (ms)"
"$build/bench/check_bench" --benchmark_min_time=0.2 2>/dev/null | grep '^BM_' | sed 's/^/  /'
echo "== the diff of two large islands alone (ms)"
"$build/bench/diff_bench" --benchmark_min_time=0.2 2>/dev/null | grep '^BM_' | sed 's/^/  /'

if [ -x "$build/bench/editor_bench" ]; then
  echo "== editor (offscreen) with large.isd: start to map, simple objects, locating row 5000"
  QT_QPA_PLATFORM=offscreen "$build/bench/editor_bench" "$work/large.isd" 13 5000 2>/dev/null |
    sed 's/^/  /'
fi

echo "== one edit and one undo on the large island (ms; undo_bytes: the memory one undo step holds)"
"$build/bench/edit_bench" --benchmark_min_time=0.2 2>/dev/null | grep '^BM_' | sed 's/^/  /'
