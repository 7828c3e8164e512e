#!/usr/bin/env bash
# Runs one command with HOME and the XDG folders in a fresh temporary folder that is removed after.
#
# Run as root, the plug-in's all-users settings file would land in the machine's /var (JUCE's
# all-users folder on Linux). Where the system allows it, the command therefore runs in a private
# mount namespace with an empty /var of its own, so no test ever writes the machine's settings.
set -u
if [ "$(id -u)" = 0 ] && [ -z "${DOVEL2_PRIVATE_VAR:-}" ] && command -v unshare >/dev/null \
    && unshare -m true 2>/dev/null; then
    exec env DOVEL2_PRIVATE_VAR=1 unshare -m sh -c \
        'mount -t tmpfs dovel2-var /var && mkdir -p /var/tmp /var/lib/xkb && chmod 1777 /var/tmp &&
         exec "$0" "$@"' "$0" "$@"
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/dovel2-home.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/.config" "$dir/.local/share" "$dir/.cache" "$dir/Documents"
export HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir/.local/share" \
       XDG_CACHE_HOME="$dir/.cache" XDG_DOCUMENTS_DIR="$dir/Documents"
"$@"
