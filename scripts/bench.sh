#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: processBlock against the cost of the JUCE
# processing it is built from, for 64-, 512- and 2048-sample blocks at 48 kHz, then the cost of
# the editor.
#
# Usage: bench.sh [--quick] [--rounds=N] [--batch-ms=X] [--filter=TEXT]
#   The options go to the processBlock benchmark (bench/ProcessBlockBench.cpp). --quick, or
#   DOVEL2_BENCH_QUICK=1, makes a smoke run of a few seconds that only shows that everything still
#   builds and runs; its numbers are not a measurement.
# Environment: DOVEL2_JOBS (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" build display
build="$root/build/bench"
# shellcheck source=lib/ccache.sh
source "$root/scripts/lib/ccache.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVEL2_BUILD_TESTS=OFF \
    -DDOVEL2_BUILD_TOOLS=OFF "${ccache_launcher[@]}" >/dev/null
cmake --build "$build" -j"${DOVEL2_JOBS:-$(nproc)}" --target dovel2_bench dovel2_editor_cost
args=("$@")
if [ "${DOVEL2_BENCH_QUICK:-0}" != 0 ]; then
    args=(--quick "${args[@]}")
fi
"$root/scripts/isolated.sh" "$build/bench/dovel2_bench" "${args[@]}"
"$root/scripts/isolated.sh" "$root/scripts/xvfb.sh" "$build/bench/dovel2_editor_cost"
