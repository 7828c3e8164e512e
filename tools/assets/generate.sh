#!/usr/bin/env bash
# Draws every picture and builds the display font of the plug-in into OUTDIR.
#
#   tools/assets/generate.sh OUTDIR [DOVEL2_ASSETS]
#
# DOVEL2_ASSETS is the built generator (target dovel2-assets); by default the one in build/tests.
# To refresh the committed files: tools/assets/generate.sh resources
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:?usage: generate.sh OUTDIR [DOVEL2_ASSETS]}
tool=${2:-$(find "$root/build/tests/tools/assets" -type f -name dovel2-assets -perm -u+x 2>/dev/null | head -n 1)}
[ -x "$tool" ] || { echo "generate.sh: build the dovel2-assets target first" >&2; exit 1; }
# Debian's interpreter: it is the one with python3-fonttools.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
mkdir -p "$out"
"$python" "$here/make_font.py" "$out/ThinDisplayFont"
"$tool" "$out"
