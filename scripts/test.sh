#!/usr/bin/env bash
# Installs the build dependencies, builds the plug-in and every test in build/tests and runs them;
# then runs each further stage in scripts/stages/ (sanitizer builds, the Windows build, ...).
#
# The tests build in Release, as the plug-in ships; with ccache (scripts/lib/ccache.sh) an install
# later in the same run then compiles nothing that this build has not compiled already.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
# shellcheck source=lib/ccache.sh
source "$root/scripts/lib/ccache.sh"
build="$root/build/tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${ccache_launcher[@]}" || exit 1
cmake --build "$build" -j"$(nproc)" || exit 1
status=0
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@") || status=1
for stage in "$root"/scripts/stages/*.sh; do
    [ -f "$stage" ] || continue
    echo "=== stage: $(basename "$stage")"
    bash "$stage" || status=1
done
exit $status
