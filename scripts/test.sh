#!/usr/bin/env bash
# Installs the build dependencies, builds the plug-in and every test in build/tests and runs them;
# then runs each further stage in scripts/stages/ (sanitizer builds, the Windows build, ...).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
build="$root/build/tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
cmake --build "$build" -j"$(nproc)" || exit 1
status=0
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@") || status=1
for stage in "$root"/scripts/stages/*.sh; do
    [ -f "$stage" ] || continue
    echo "=== stage: $(basename "$stage")"
    bash "$stage" || status=1
done
exit $status
