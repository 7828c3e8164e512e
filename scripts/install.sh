#!/usr/bin/env bash
# Installs the build dependencies, builds Dovel2.vst3 (Release), installs it into ~/.vst3 and
# renders a short demo through the installed bundle.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOVEL2_BUILD_TESTS=OFF -DDOVEL2_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target Dovel2_VST3 dovel2-host
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Dovel2.vst3"
cp -r "$build/plugin/Dovel2_artefacts/Release/VST3/Dovel2.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Dovel2.vst3"
if [ -x "$root/scripts/demo.sh" ]; then
    "$root/scripts/demo.sh" "$build" "$HOME/.vst3/Dovel2.vst3"
fi
