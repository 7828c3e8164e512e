#!/usr/bin/env bash
# Runs the asset generator into a temporary folder and checks that it reproduces every committed
# file in resources/: the pictures as decoded pixels within the smoothing tolerance that
# RegeneratedAssetsTest.cpp states and explains, the font table by table.
#   regenerate_and_compare.sh GENERATE_SH DOVEL2_ASSETS RESOURCES_DIR ASSETS_TESTS
set -uo pipefail
generate=$1
tool=$2
resources=$3
tests=$4
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/dovel2-assets.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$generate" "$out" "$tool" || { echo "the generator failed"; exit 1; }
status=0

DOVEL2_REGENERATED_ASSETS=$out DOVEL2_COMMITTED_ASSETS=$resources \
    "$tests" --gtest_filter='RegeneratedAssets.*' || status=1

# Debian's interpreter: it is the one with python3-fonttools.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if ! "$python" "$here/compare_font_tables.py" "$resources/ThinDisplayFont" "$out/ThinDisplayFont"; then
    echo "ThinDisplayFont differs from what the generator builds"
    status=1
fi

if [ $status -eq 0 ]; then
    echo "all assets reproduced"
else
    echo "run tools/assets/generate.sh resources to refresh the committed files"
fi
exit $status
