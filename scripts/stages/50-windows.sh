#!/usr/bin/env bash
# The Windows x64 deliverable: cross-builds the static libraries, the plug-in bundle and the
# command-line host with MinGW-w64, then checks the bundle's file and runs the Windows host under
# wine against it (identity, parameters, processing, state, editor), comparing its renders with
# the Linux build's in build/tests.
#
# Environment: DOVEL2_WIN_BUILD (default build/win), DOVEL2_WIN_DEPS (default build/win-deps),
# DOVEL2_LINUX_BUILD (default build/tests).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${DOVEL2_WIN_BUILD:-$root/build/win}")
deps=$(realpath -m "${DOVEL2_WIN_DEPS:-$root/build/win-deps}")
linux=$(realpath -m "${DOVEL2_LINUX_BUILD:-$root/build/tests}")
stage_name=windows
# shellcheck source=../lib/stage.sh
source "$root/scripts/lib/stage.sh"

# The packages normally come from scripts/deps.sh (scripts/deps.d/windows.txt); a stage run on
# its own installs what is missing.
for tool in x86_64-w64-mingw32-g++-posix wine wrestool xvfb-run dpkg-source convert; do
    if ! command -v "$tool" >/dev/null; then
        "$root/scripts/deps.sh" || { failed=$((failed + 1)); finish; }
        break
    fi
done

step "windows libraries (libpng, libjpeg-turbo)" \
    "$root/scripts/windows/build-deps.sh" "$deps" || finish
step "windows bundle and host" "$root/scripts/windows/build.sh" "$build" "$deps" || finish

bundle="$build/plugin/Dovel2_artefacts/Release/VST3/Dovel2.vst3"
host="$build/tools/host/dovel2-host_artefacts/Release/dovel2-host.exe"
host_args=(--host-exe "$host")
if [ ! -f "$host" ]; then
    # Without the host only the file checks can run; the stage still fails.
    failed=$((failed + 1))
    echo "FAIL  windows host: $host was not built"
    host_args=()
else
    echo "windows: plug-in $(stat -c %s "$bundle/Contents/x86_64-win/Dovel2.vst3") bytes," \
        "host $(stat -c %s "$host") bytes"
fi

# The Linux build of the same sources, for the cross-platform comparisons.
linux_args=()
linux_host=$(find "$linux/tools/host" -type f -name dovel2-host -perm -u+x 2>/dev/null | head -n1)
linux_bundle=$(find "$linux/plugin" -type d -name Dovel2.vst3 -path '*VST3*' 2>/dev/null | head -n1)
if [ -n "$linux_host" ] && [ -n "$linux_bundle" ]; then
    linux_args=(--linux-host "$linux_host" --linux-bundle "$linux_bundle")
else
    echo "windows: no Linux host and bundle in $linux: the comparisons with Linux are skipped"
fi

work="$build/checks"
rm -rf "$work"
python3 "$root/tests/windows/wine_checks.py" --bundle "$bundle" "${host_args[@]}" \
    --work "$work" --screenshot "$build/artefacts/windows-editor.png" "${linux_args[@]}" |
    tee "$build/checks.log"
summary=$(grep -E '^windows: [0-9]+ passed, [0-9]+ failed' "$build/checks.log" | tail -n1)
if [ -z "$summary" ]; then
    failed=$((failed + 1))
else
    passed=$((passed + $(sed -E 's/^windows: ([0-9]+) passed.*/\1/' <<<"$summary")))
    failed=$((failed + $(sed -E 's/^windows: [0-9]+ passed, ([0-9]+) failed.*/\1/' <<<"$summary")))
fi
# The wine prefix is large and belongs to this run only.
rm -rf "$work/wineprefix"
finish
