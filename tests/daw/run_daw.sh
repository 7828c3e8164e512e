#!/usr/bin/env bash
# Runs one DAW test in Ardour 7 against the freshly built Dovel2.vst3.
#   run_daw.sh scan BUNDLE            the VST3 scanner finds Dovel2 as a stereo Fx|Dynamics effect
#   run_daw.sh lua BUNDLE SCRIPT.lua HOST
#                                     a headless Lua session (dummy audio backend) runs SCRIPT.lua;
#                                     HOST (tools/host) describes the bundle's parameters for it
# Must run inside a private HOME (dovel2_add_isolated_test): Ardour writes its configuration, its
# plug-in cache and the test sessions there.
set -uo pipefail
mode=$1
bundle=$2
here=$(cd "$(dirname "$0")" && pwd)
scanner=/usr/lib/ardour7/ardour-vst3-scanner

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

case "$HOME" in
    /tmp/* | "${TMPDIR:-/tmp}"/*) ;;
    *) fail "HOME is not a private temporary folder; run through dovel2_add_isolated_test" ;;
esac
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"

[ -x "$scanner" ] && command -v ardour7-lua > /dev/null \
    || fail "Ardour 7 is not installed (see scripts/deps.d/daw.txt)"
[ -f "$bundle/Contents/x86_64-linux/Dovel2.so" ] || fail "no plug-in bundle at $bundle"

# Install the bundle where users put it. Ardour trusts a cached scan only when the cache file is
# strictly newer than the module, so the copy is dated a minute back.
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/Dovel2.vst3"
installed="$HOME/.vst3/Dovel2.vst3"
touch -d "1 minute ago" "$installed/Contents/x86_64-linux/Dovel2.so"

# The scanner exits 0 even when it fails, so its output and the cache file are what count.
scan_log="$HOME/scan.log"
LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f -v "$installed" > "$scan_log" 2>&1
cache=$(grep -l 'name="Dovel2"' "$XDG_CACHE_HOME"/ardour7/vst/*.v3i 2> /dev/null | head -n 1)

if [ "$mode" = scan ]; then
    cat "$scan_log"
    grep -q "Found Plugin: Dovel2" "$scan_log" || fail "the scanner did not find Dovel2"
    [ -n "$cache" ] || fail "the scanner wrote no cache entry for Dovel2"
    for attribute in 'category="Fx|Dynamics"' 'n_inputs="2"' 'n_outputs="2"' 'n_aux_inputs="0"' \
        'n_aux_outputs="0"' 'n_midi_inputs="0"' 'n_midi_outputs="0"' 'vendor="Quorvane"'; do
        grep -qF "$attribute" "$cache" || fail "cache entry lacks $attribute"
    done
    echo "scan OK"
    exit 0
fi

[ "$mode" = lua ] || fail "unknown mode $mode"
script=$3
host=${4:-}
[ -n "$cache" ] || { cat "$scan_log"; fail "the scanner did not cache Dovel2"; }

# The scripts take the parameters' plain ranges from the plug-in itself, as a host reports them.
[ -x "$host" ] || fail "no command-line host at '$host'"
info="$HOME/info.jsonl"
if ! "$host" info "$bundle" > "$info" 2> "$HOME/info.log"; then
    cat "$HOME/info.log"
    fail "the host cannot describe $bundle"
fi

# Ardour looks for Lua DSP scripts in its configuration folder.
mkdir -p "$XDG_CONFIG_HOME/ardour7/scripts"
cp "$here/lua/TestSignal.lua" "$here/lua/Capture.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

export DOVEL2_DAW_LUA="$here/lua" DOVEL2_DAW_WORK="$HOME/sessions" DOVEL2_DAW_INFO="$info"
mkdir -p "$DOVEL2_DAW_WORK"
log="$HOME/lua.log"
# A Lua error makes ardour7-lua exit 1; a hang is cut short by the timeout.
timeout -k 10 120 ardour7-lua "$here/lua/$script" < /dev/null > "$log" 2>&1
status=$?
cat "$log"
[ $status -eq 0 ] || fail "ardour7-lua exited with status $status"
[ "$(grep -v '^[[:space:]]*$' "$log" | tail -n 1)" = DONE ] || fail "the session script did not finish"
