#!/usr/bin/env bash
# Installs the Debian 12 packages that a job needs, and only those that are missing.
#
# Usage: deps.sh [LIST...]
#   Each LIST names a file scripts/deps.d/LIST.txt. Without a LIST, every list is installed: the
#   whole test toolchain. "build" alone is what building the plug-in and its demo needs
#   (scripts/install.sh); every other list adds what one test area needs on top of it, so each
#   package is named in one place only.
#
# Nothing happens when every package is installed. Otherwise the missing ones are named first and
# then installed with apt-get: directly as root, through sudo (which asks for a password) for
# anyone else.
set -euo pipefail
dir="$(cd "$(dirname "$0")" && pwd)/deps.d"

lists=()
if [ $# -eq 0 ]; then
    lists=("$dir"/*.txt)
else
    for name in "$@"; do
        if [ ! -f "$dir/$name.txt" ]; then
            echo "deps.sh: no package list $dir/$name.txt" >&2
            exit 2
        fi
        lists+=("$dir/$name.txt")
    done
fi

packages=()
for list in "${lists[@]}"; do
    mapfile -t names < <(sed 's/#.*//' "$list" | tr ' \t' '\n' | grep -v '^$')
    packages+=("${names[@]}")
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Missing Debian packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "sudo is not available: install them as root with" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing them with sudo apt-get (sudo may ask for your password)."
    as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
