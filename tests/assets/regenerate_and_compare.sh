#!/usr/bin/env bash
# Runs the asset generator into a temporary folder and checks that every committed file in
# resources/ is reproduced byte for byte.
#   regenerate_and_compare.sh GENERATE_SH DOVEL2_ASSETS RESOURCES_DIR
set -uo pipefail
generate=$1
tool=$2
resources=$3
out=$(mktemp -d "${TMPDIR:-/tmp}/dovel2-assets.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$generate" "$out" "$tool" || { echo "the generator failed"; exit 1; }
status=0
for name in BackgroundPng KnobStripAPng KnobStripCPng KnobStripDPng LevelStripPng SaveButtonPng \
            DeleteButtonPng PreviousButtonPng NextButtonPng PowerButtonPng CompButtonPng \
            SliderThumbPng HorizontalTrackPng VerticalTrackPng ThinDisplayFont; do
    if ! cmp -s "$out/$name" "$resources/$name"; then
        echo "$name differs from what the generator draws (run tools/assets/generate.sh resources)"
        status=1
    fi
done
[ $status -eq 0 ] && echo "all 15 assets reproduced byte for byte"
exit $status
