#!/usr/bin/env bash
# Runs one command with HOME and the XDG folders in a fresh temporary folder that is removed after.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/dovel2-home.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/.config" "$dir/.local/share" "$dir/.cache" "$dir/Documents"
export HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir/.local/share" \
       XDG_CACHE_HOME="$dir/.cache" XDG_DOCUMENTS_DIR="$dir/Documents"
"$@"
