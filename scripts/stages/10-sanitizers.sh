#!/usr/bin/env bash
# Sanitizer builds of the tests with clang: AddressSanitizer + UndefinedBehaviorSanitizer (the same
# tree is configured for the libFuzzer targets that 20-fuzz.sh builds and runs), and ThreadSanitizer.
# Builds only the executables of the tests labelled "sanitizers" (no host tool, no benchmarks, no
# VST3 bundle) and runs those tests.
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
# shellcheck source=../lib/ccache.sh
source "$root/scripts/lib/ccache.sh"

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
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${ccache_launcher[@]}" \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        -DDOVEL2_BUILD_TOOLS=OFF -DDOVEL2_BUILD_BENCH=OFF "$@" >"$dir/configure.log" 2>&1 \
        || { cat "$dir/configure.log"; return 1; }
}

# The tests labelled "sanitizers" (tests/CMakeLists.txt: dovel2_add_sanitized_test); the target
# dovel2_sanitizer_tests builds exactly their executables.
sanitized_tests() {
    (cd "$1" && ctest --output-on-failure --no-tests=error -j"$jobs" -L '^sanitizers$')
}

build_and_test() {
    local label=$1 dir=$2
    local names
    names=$(cd "$dir" && ctest -N -L '^sanitizers$' | sed -n 's/^ *Test *#[0-9]*: //p' | xargs)
    step "$label build" cmake --build "$dir" -j"$jobs" --target dovel2_sanitizer_tests || return 1
    step "$label tests ($names)" sanitized_tests "$dir"
}

export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "asan configure" configure "$asan" -DDOVEL2_SANITIZE=address -DDOVEL2_FUZZ=ON \
    && build_and_test asan "$asan"
unset ASAN_OPTIONS UBSAN_OPTIONS

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/stress/tsan.supp"
step "tsan configure" configure "$tsan" -DDOVEL2_SANITIZE=thread \
    && build_and_test tsan "$tsan"
unset TSAN_OPTIONS

finish
