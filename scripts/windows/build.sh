#!/usr/bin/env bash
# Cross-builds the Windows x64 plug-in bundle (and the command-line host, when it exists) with
# MinGW-w64. Output: <build-dir>/plugin/Dovel2_artefacts/Release/VST3/Dovel2.vst3/Contents/
# x86_64-win/Dovel2.vst3 and <build-dir>/tools/host/dovel2-host_artefacts/Release/dovel2-host.exe.
#
# Usage: build.sh [build-dir] [deps-dir]   (defaults: build/win and build/win-deps)
# Environment: DOVEL2_WIN_TARGETS overrides the targets to build, DOVEL2_WIN_TOOLS=OFF leaves the
# host out of the configuration, JOBS sets the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/win}")
deps=$(realpath -m "${2:-$root/build/win-deps}")
jobs=${JOBS:-$(nproc)}

"$root/scripts/windows/build-deps.sh" "$deps"

# shellcheck source=../lib/ccache.sh
source "$root/scripts/lib/ccache.sh"

# Tests and benchmarks are Linux-side; of the tools only the host is cross-built (the asset
# generator is a build-machine program and tools/CMakeLists.txt leaves it out of a cross build).
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
    -DDOVEL2_WINDOWS_DEPS="$deps/prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DDOVEL2_BUILD_TESTS=OFF -DDOVEL2_BUILD_BENCH=OFF -DDOVEL2_BUILD_TOOLS="${DOVEL2_WIN_TOOLS:-ON}" \
    "${ccache_launcher[@]}" >/dev/null

targets=(${DOVEL2_WIN_TARGETS:-})
if [ ${#targets[@]} -eq 0 ]; then
    targets=(Dovel2_VST3)
    if ninja -C "$build" -t targets all 2>/dev/null | grep -q '^dovel2-host:'; then
        targets+=(dovel2-host)
    fi
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

bundle="$build/plugin/Dovel2_artefacts/Release/VST3/Dovel2.vst3"
dll="$bundle/Contents/x86_64-win/Dovel2.vst3"
[ -f "$dll" ] || { echo "windows build: $dll was not made" >&2; exit 1; }
echo "windows build: $bundle"
