#!/usr/bin/env bash
# A smoke run of the benchmark programs, so that they keep building and running: they are built
# in the test build (build/tests, which already holds the plug-in's code) and each runs once,
# briefly. The figures mean nothing here; scripts/bench.sh is the real measurement, in Release.
#
# Environment: DOVEL2_LINUX_BUILD (default build/tests), DOVEL2_BENCH_SMOKE_ARGS (the arguments of
# the processBlock benchmark, default: the shortest run), DOVEL2_JOBS.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${DOVEL2_LINUX_BUILD:-$root/build/tests}")
jobs=${DOVEL2_JOBS:-$(nproc)}
read -r -a bench_args <<<"${DOVEL2_BENCH_SMOKE_ARGS:---quick}"
stage_name=bench
# shellcheck source=../lib/stage.sh
source "$root/scripts/lib/stage.sh"

if [ ! -f "$build/build.ninja" ] || ! grep -q "DOVEL2_BUILD_BENCH:BOOL=ON" "$build/CMakeCache.txt"; then
    echo "bench: $build is not a build with the benchmarks; run scripts/test.sh first"
    failed=1
    finish
fi

step "bench build" cmake --build "$build" -j"$jobs" --target dovel2_bench dovel2_editor_cost \
    || finish
step "processBlock benchmark" "$root/scripts/isolated.sh" "$build/bench/dovel2_bench" \
    "${bench_args[@]}"
step "editor cost" "$root/scripts/isolated.sh" "$root/scripts/xvfb.sh" \
    "$build/bench/dovel2_editor_cost"
finish
