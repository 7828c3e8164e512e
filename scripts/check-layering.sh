#!/usr/bin/env bash
# Fails when a file of the audio engine includes from the editor. The engine must build and run
# without any user interface (offline renders, tests, hosts that never open a window); only the
# plug-in side joins the two.
#
# Usage: scripts/check-layering.sh [SOURCE_ROOT]   (default: the repository holding this script)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

if [ ! -d "$root/engine" ]; then
    echo "check-layering: no engine folder in $root" >&2
    exit 2
fi

# Any spelling of the path counts: "editor/X.h", <editor/X.h>, "../editor/X.h".
violations=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([./]*/)?editor/' \
    "$root/engine" 2>/dev/null)

if [ -n "$violations" ]; then
    echo "engine/ must not include from editor/:"
    echo "$violations"
    exit 1
fi
echo "layering OK: engine/ includes nothing from editor/"
