#!/usr/bin/env bash
# Fuzzes setStateInformation and preset-file loading with libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on), starting from the committed seed corpus in tests/fuzz/corpus.
# The two targets run side by side for DOVEL2_FUZZ_SECONDS each (default 60). An input that makes
# a target fail is kept in build/asan/fuzz-findings; copy it into tests/fuzz/regressions/<target>/
# so that the replay test runs it in every build from then on.
#
# Environment: DOVEL2_ASAN_BUILD (default build/asan, as configured by 10-sanitizers.sh),
# DOVEL2_FUZZ_SECONDS, DOVEL2_JOBS.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
asan=$(realpath -m "${DOVEL2_ASAN_BUILD:-$root/build/asan}")
seconds=${DOVEL2_FUZZ_SECONDS:-60}
# A fixed seed and a bounded number of inputs make the CI run repeatable: it explores the same
# inputs every time (fewer only where the time runs out first), so it fails on a change of ours,
# not on the luck of one run. Longer runs with other seeds are for a person to start by hand.
seed=${DOVEL2_FUZZ_SEED:-1}
runs=${DOVEL2_FUZZ_RUNS:-10000}
jobs=${DOVEL2_JOBS:-$(nproc)}
findings="$asan/fuzz-findings"
stage_name=fuzz
# shellcheck source=../lib/stage.sh
source "$root/scripts/lib/stage.sh"

if [ ! -f "$asan/build.ninja" ] || ! grep -q "DOVEL2_FUZZ:BOOL=ON" "$asan/CMakeCache.txt"; then
    echo "fuzz: $asan is not a fuzz build; run scripts/stages/10-sanitizers.sh first"
    failed=1
    finish
fi
if ! cmake --build "$asan" -j"$jobs" --target dovel2_fuzz_state dovel2_fuzz_preset; then
    echo "FAIL  fuzz targets build"
    failed=1
    finish
fi

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$findings"
mkdir -p "$findings"

# Each target mutates a scratch copy of its seed corpus inside a private HOME (its preset folder
# is written on every input).
run_target() {
    local target=$1
    local work="$findings/$target-corpus"
    mkdir -p "$work"
    "$root/scripts/isolated.sh" "$asan/tests/fuzz/dovel2_fuzz_$target" \
        -seed="$seed" -runs="$runs" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=3072 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$work" "$root/tests/fuzz/corpus/$target" >"$findings/$target.log" 2>&1
}

declare -A pids
for target in state preset; do
    run_target "$target" &
    pids[$target]=$!
done
for target in state preset; do
    if wait "${pids[$target]}"; then
        passed=$((passed + 1))
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/$target.log" \
            | grep -o '[0-9]*$')
        echo "PASS  fuzz $target (${runs:-?} inputs in $seconds s)"
    else
        failed=$((failed + 1))
        echo "FAIL  fuzz $target; the end of its log:"
        tail -n 60 "$findings/$target.log"
        ls "$findings"/"$target"-crash-* "$findings"/"$target"-timeout-* \
            "$findings"/"$target"-oom-* 2>/dev/null \
            | sed "s|^|  finding (copy into tests/fuzz/regressions/$target/): |"
    fi
done
finish
