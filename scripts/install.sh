#!/usr/bin/env bash
# Builds Dovel2.vst3 (Release), installs it into the ~/.vst3 of whoever runs this, and renders a
# short demo through the installed bundle into the same home.
#
# Run it as yourself: it installs only the packages the build and the demo need
# (scripts/deps.d/build.txt), and asks for sudo only when one of them is missing. Run as root (as
# CI does) it works the same, for root's home.
#
# Environment: DOVEL2_JOBS (default: the number of cores); DOVEL2_CCACHE=0 builds without ccache
# even where it is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" = 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    echo "Note: run through sudo, the plug-in goes into $HOME/.vst3, which $SUDO_USER's DAW does" \
        "not search. Run 'bash scripts/install.sh' as $SUDO_USER instead; it asks for sudo" \
        "itself if a package is missing." >&2
fi

bash "$root/scripts/deps.sh" build

build="$root/build/release"
jobs=${DOVEL2_JOBS:-$(nproc)}

# ccache, where present, lets a second install (or another checkout on the same machine) reuse
# the JUCE objects already compiled. The base folder makes the cached commands relative to the
# checkout, so they match from any folder it was copied to. The launcher is set either way so
# that a build folder configured once with ccache still builds after ccache is removed.
launcher=
if [ "${DOVEL2_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
    launcher=ccache
    export CCACHE_BASEDIR="$root"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVEL2_BUILD_TESTS=OFF \
    -DDOVEL2_BUILD_BENCH=OFF "-DCMAKE_C_COMPILER_LAUNCHER=$launcher" \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
cmake --build "$build" -j"$jobs" --target Dovel2_VST3 dovel2-host
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Dovel2.vst3"
cp -r "$build/plugin/Dovel2_artefacts/Release/VST3/Dovel2.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Dovel2.vst3"
bash "$root/scripts/demo.sh" "$build" "$HOME/.vst3/Dovel2.vst3"
