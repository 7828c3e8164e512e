#!/usr/bin/env bash
# Renders a short demo through an installed Dovel2.vst3 with the project's own command-line host:
# a drum groove made on the spot (no sample files) at 120 BPM, with the middle band pumping on
# every quarter note. Usage: scripts/demo.sh BUILD_DIR BUNDLE [OUT.wav]
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR BUNDLE [OUT.wav]" >&2
    exit 2
fi
build=$1
bundle=$2
out=${3:-$HOME/Dovel2-demo.wav}
dry=${out%.wav}-dry.wav

host=$(find "$build/tools/host" -type f -name dovel2-host -perm -u+x 2>/dev/null | head -n 1)
if [ -z "$host" ]; then
    echo "dovel2-host not found under $build/tools/host (build the dovel2-host target)" >&2
    exit 1
fi

"$host" generate "$dry" --signal drums --seconds 8 --bpm 120 > /dev/null
"$host" render "$bundle" "$dry" "$out" --bpm 120 --ppq 0 --playing 1 \
    --set FlushOn=On --set FlushSyncOn=On --set TimeRateSync=1/4 --set FlushDepth=0.9 \
    --set LowMidCrossoverFreq=150 --set MidHighCrossoverFreq=6000 > /dev/null
echo "Demo (through $bundle): $out"
echo "The same groove without the plug-in: $dry"
