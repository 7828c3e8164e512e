#!/usr/bin/env bash
# Sanitizer builds of the tests with clang: AddressSanitizer + UndefinedBehaviorSanitizer (the same
# tree also builds the libFuzzer targets that 20-fuzz.sh runs), and ThreadSanitizer. Builds only
# the test executables (no host tool, no benchmarks, no VST3 bundle) and runs them.
#
# Environment: DOVEL2_ASAN_BUILD (default build/asan), DOVEL2_TSAN_BUILD (default build/tsan),
# DOVEL2_JOBS (default: the number of cores).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
asan=$(realpath -m "${DOVEL2_ASAN_BUILD:-$root/build/asan}")
tsan=$(realpath -m "${DOVEL2_TSAN_BUILD:-$root/build/tsan}")
jobs=${DOVEL2_JOBS:-$(nproc)}
stage_name=sanitizers
# shellcheck source=../lib/stage.sh
source "$root/scripts/lib/stage.sh"

if ! command -v clang++-14 >/dev/null \
    || [ ! -f /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a ]; then
    "$root/scripts/deps.sh" || { failed=$((failed + 1)); finish; }
fi

# Optimised lightly, with line tables for the sanitizers' stack traces: the sanitizers cost more
# at run time than -O1 saves, and -O2 with full debug information makes the builds much slower.
configure() {
    local dir=$1
    shift
    mkdir -p "$dir"
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR="$root"
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        -DDOVEL2_BUILD_TOOLS=OFF -DDOVEL2_BUILD_BENCH=OFF "$@" >"$dir/configure.log" 2>&1 \
        || { cat "$dir/configure.log"; return 1; }
}

# The wanted test executables that this checkout defines (other areas may not exist yet).
existing_targets() {
    local dir=$1
    shift
    local available
    available=$(cmake --build "$dir" --target help 2>/dev/null)
    for target in "$@"; do
        grep -q "^$target:" <<<"$available" && echo "$target"
    done
}

# ctest's name for each test executable.
test_name() {
    case $1 in
    dovel2_engine_tests) echo engine ;;
    dovel2_editor_tests) echo editor ;;
    dovel2_stress_tests) echo stress ;;
    dovel2_hostile_tests) echo hostile ;;
    dovel2_realtime_tests) echo realtime ;;
    dovel2_fuzz_replay_tests) echo fuzz_replay ;;
    esac
}

build_and_test() {
    local label=$1 dir=$2
    shift 2
    mapfile -t targets < <(existing_targets "$dir" "$@")
    local tests=() extra=()
    for target in "${targets[@]}"; do
        local name
        name=$(test_name "$target")
        if [ -n "$name" ]; then tests+=("$name"); else extra+=("$target"); fi
    done
    step "$label build (${targets[*]})" cmake --build "$dir" -j"$jobs" --target "${targets[@]}" \
        || return 1
    local pattern
    pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
    step "$label tests (${tests[*]})" \
        bash -c "cd '$dir' && ctest --output-on-failure -j'$jobs' -R '$pattern'"
}

export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "asan configure" configure "$asan" -DDOVEL2_SANITIZE=address -DDOVEL2_FUZZ=ON \
    && build_and_test asan "$asan" dovel2_engine_tests dovel2_editor_tests dovel2_stress_tests \
        dovel2_hostile_tests dovel2_realtime_tests dovel2_fuzz_replay_tests dovel2_fuzz_state \
        dovel2_fuzz_preset
unset ASAN_OPTIONS UBSAN_OPTIONS

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/stress/tsan.supp"
step "tsan configure" configure "$tsan" -DDOVEL2_SANITIZE=thread \
    && build_and_test tsan "$tsan" dovel2_engine_tests dovel2_stress_tests dovel2_editor_tests
unset TSAN_OPTIONS

finish
