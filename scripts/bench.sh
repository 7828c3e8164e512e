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
# Where the code, the heap and the stack land changes processBlock's speed by several per cent, and
# address-space randomisation lands them elsewhere in every process: the plug-in/floor ratio moved
# by up to 14 % from one run to the next. The benchmark therefore runs with the randomisation off,
# so that every run of one build measures the same layout; the program itself sweeps the stack's
# offset within a page, which the size of the environment moves. Where the randomisation cannot be
# turned off (some containers), it runs as it is.
fixed_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixed_layout=(setarch "$(uname -m)" -R)
fi
"$root/scripts/isolated.sh" "${fixed_layout[@]}" "$build/bench/dovel2_bench" "${args[@]}"
"$root/scripts/isolated.sh" "$root/scripts/xvfb.sh" "$build/bench/dovel2_editor_cost"
