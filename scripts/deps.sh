#!/usr/bin/env bash
# Installs every Debian package that the build and the tests need (run as root on Debian 12).
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config
    juce-modules-source juce-modules-source-data
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils x11-apps imagemagick fonts-dejavu-core
    python3 python3-fonttools
)
# Each test area lists its own extra packages in scripts/deps.d/<area>.txt.
for list in "$(dirname "$0")"/deps.d/*.txt; do
    [ -f "$list" ] || continue
    mapfile -t extra < <(grep -v '^#' "$list" | tr ' ' '\n' | grep -v '^$')
    packages+=("${extra[@]}")
done
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
