#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs them.
#
#   scripts/fuzz.sh [-t SECONDS] [-n RUNS] [-j PARALLEL] [TARGET...]
#       fuzz each target (default: all) for SECONDS (default 60), or until RUNS executions if
#       that comes first, PARALLEL at a time (default 1), at the lowest CPU priority
#   scripts/fuzz.sh --corpus [TARGET...]
#       run each target once over its seed corpus and stop (CI: a crash found once stays fixed)
#
# Work corpora grow in build-fuzz/corpus/<target>, seeded from tests/fuzz/corpus/<target>.
# A crash, hang (over 10 s) or memory blow-up (over 4 GB) is written to
# build-fuzz/artifacts/<target>/; once fixed, copy that input into tests/fuzz/corpus/<target>.
# Prints one line per target: executions, coverage (edges, features, corpus size) and the
# artifacts it left.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=""
parallel=1
corpus_only=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    -n) runs="$2"; shift 2 ;;
    -j) parallel="$2"; shift 2 ;;
    --corpus) corpus_only=1; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIZZA_FUZZ=ON "${launcher[@]}" >/dev/null
fi
cmake --build build-fuzz -j"${PIZZA_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}" --target "${targets[@]}" >/dev/null

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Leaks are left to the other tests: caches kept for the life of the process are not leaks,
# and the fuzzer would report each one.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"

if [ "$corpus_only" -eq 1 ]; then
  for t in "${targets[@]}"; do
    n=$(find "tests/fuzz/corpus/${t%_fuzz}" -type f | wc -l)
    if ! build-fuzz/"$t" -runs=0 "tests/fuzz/corpus/${t%_fuzz}" > "build-fuzz/$t.corpus.log" 2>&1; then
      echo "$t: FAILED on its corpus (build-fuzz/$t.corpus.log)"; tail -30 "build-fuzz/$t.corpus.log"; exit 1
    fi
    echo "$t: $n seed inputs, no crash"
  done
  exit 0
fi

fuzz_one() {
  local t="$1" seeds="tests/fuzz/corpus/${1%_fuzz}" work="build-fuzz/corpus/${1%_fuzz}" out="build-fuzz/artifacts/${1%_fuzz}"
  mkdir -p "$work" "$out"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  local limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit+=(-runs="$runs")
  nice -n 19 build-fuzz/"$t" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 -malloc_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$out/" "$work" > "build-fuzz/$t.log" 2>&1 || true
  local execs cov
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' | tail -1)
  # The last status line: edges covered, features, corpus entries.
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "build-fuzz/$t.log" | tail -1)
  echo "$t: ${execs:-0} executions, ${cov:-no coverage line}, $(find "$out" -type f | wc -l) artifacts in $out (log build-fuzz/$t.log)"
}

running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait
