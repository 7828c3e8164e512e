#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: processBlock against the cost of the JUCE
# processing it is built from, for 64-, 512- and 2048-sample blocks at 48 kHz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVEL2_BUILD_TESTS=OFF -DDOVEL2_BUILD_TOOLS=OFF
cmake --build "$build" -j"$(nproc)" --target dovel2_bench dovel2_editor_cost
"$root/scripts/isolated.sh" "$build/bench/dovel2_bench" --benchmark_min_time=0.5 "$@"
"$root/scripts/isolated.sh" "$root/scripts/xvfb.sh" "$build/bench/dovel2_editor_cost"
