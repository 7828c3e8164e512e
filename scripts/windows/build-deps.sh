#!/usr/bin/env bash
# Builds static Windows x64 libraries of libpng and libjpeg-turbo from Debian's own source packages
# with the MinGW-w64 cross compiler, for the Windows build of the plug-in and the host.
#
# Usage: build-deps.sh [work-dir]   (default: build/win-deps; the prefix is <work-dir>/prefix)
#
# The sources come from the same Debian mirror and suites as the machine's own apt sources; the
# deb-src entries live in a private apt configuration under the work dir, so the machine's apt
# setup is never changed. A finished prefix is reused: reruns return at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:-$root/build/win-deps}")
prefix="$work/prefix"
stamp="$prefix/.complete"
toolchain="$root/cmake/toolchain-mingw-w64.cmake"
triple=x86_64-w64-mingw32

if [ -f "$stamp" ]; then
    echo "windows deps: cached in $prefix"
    exit 0
fi
mkdir -p "$work"

# --- A private apt configuration with deb-src twins of the machine's Debian entries -------------
aptdir="$work/apt"
rm -rf "$aptdir"
mkdir -p "$aptdir/lists/partial" "$aptdir/parts"
. /etc/os-release
codename="${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"

# Prints "signed-by|uri|suite|components" for each deb entry of a suite of this release.
list_deb_entries() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '
            /^[ \t]*deb[ \t]/ {
                opts = ""; i = 2
                if ($2 ~ /^\[/) {
                    while (i <= NF) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } i++ }
                }
                uri = $i; suite = $(i + 1); comps = ""
                for (j = i + 2; j <= NF; j++) { if ($j ~ /^#/) break; comps = comps " " $j }
                key = ""
                if (match(opts, /signed-by=[^] ]+/)) key = substr(opts, RSTART + 10, RLENGTH - 10)
                print key "|" uri "|" suite "|" substr(comps, 2)
            }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # deb822 stanzas: one entry per URI and suite.
        awk '
            function flush(   nu, ns, a, b, u, s) {
                if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                    nu = split(uris, a, " "); ns = split(suites, b, " ")
                    for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
                        print key "|" a[u] "|" b[s] "|" comps
                }
                types = uris = suites = comps = key = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                field = tolower($1); sub(/:$/, "", field)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (field == "types") types = value
                else if (field == "uris") uris = value
                else if (field == "suites") suites = value
                else if (field == "components") comps = value
                else if (field == "signed-by") key = value
                else if (field == "enabled") enabled = tolower(value)
            }
            END { flush() }' "$f"
    done
}

sources="$aptdir/sources.list"
: > "$sources"
while IFS='|' read -r key uri suite comps; do
    case "$suite" in
        "$codename" | "$codename"-*) ;;
        *) continue ;;
    esac
    opt=""
    [ -n "$key" ] && opt="[signed-by=$key] "
    echo "deb-src ${opt}${uri} ${suite} ${comps}" >> "$sources"
done < <(list_deb_entries | sort -u)
if [ ! -s "$sources" ]; then
    echo "windows deps: no apt source for $codename found to derive deb-src entries from" >&2
    exit 1
fi

apt_private=(
    -o "Dir::Etc::SourceList=$sources"
    -o "Dir::Etc::SourceParts=$aptdir/parts"
    -o "Dir::State::Lists=$aptdir/lists"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_private[@]}" -qq update
src="$work/src"
rm -rf "$src"
mkdir -p "$src"
# Tries the newest source version first and falls back to older ones: a mirror may list a version
# (a fresh security update, say) before its files are reachable.
fetch_source() {
    local pkg=$1 version
    mkdir -p "$src/$pkg"
    while read -r version; do
        if (cd "$src/$pkg" && apt-get "${apt_private[@]}" -qq source "$pkg=$version" >/dev/null 2>&1)
        then
            echo "windows deps: source $pkg $version"
            return 0
        fi
        rm -rf "${src:?}/$pkg"/*
    done < <(apt-cache "${apt_private[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u -r -V)
    echo "windows deps: could not fetch the source of $pkg" >&2
    return 1
}
fetch_source libpng1.6
fetch_source libjpeg-turbo

pngdir=$(find "$src/libpng1.6" -mindepth 1 -maxdepth 1 -type d | head -n1)
jpegdir=$(find "$src/libjpeg-turbo" -mindepth 1 -maxdepth 1 -type d | head -n1)
[ -d "$pngdir" ] && [ -d "$jpegdir" ] || { echo "windows deps: source unpack failed" >&2; exit 1; }

jobs=$(nproc)
rm -rf "$prefix"
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# --- zlib comes from libz-mingw-w64-dev: only the static archive is linked --------------------
zlib_a="/usr/$triple/lib/libz.a"
[ -f "$zlib_a" ] || { echo "windows deps: $zlib_a missing (libz-mingw-w64-dev)" >&2; exit 1; }

# --- libpng --------------------------------------------------------------------------------------
cmake -S "$pngdir" -B "$work/build-png" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF \
    -DZLIB_LIBRARY="$zlib_a" -DZLIB_INCLUDE_DIR="/usr/$triple/include" >/dev/null
cmake --build "$work/build-png" -j"$jobs" >/dev/null
cmake --install "$work/build-png" >/dev/null

# --- libjpeg-turbo (no SIMD: it would need nasm, and image decoding is not on a hot path) -------
cmake -S "$jpegdir" -B "$work/build-jpeg" "${common[@]}" \
    -Wno-dev -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" >/dev/null
cmake --build "$work/build-jpeg" -j"$jobs" >/dev/null
cmake --install "$work/build-jpeg" >/dev/null

# JUCE reads jpeglib.h with JPEG_INTERNALS defined, which pulls in jpegint.h.
cp "$jpegdir/jpegint.h" "$prefix/include/"

# JUCE includes jpeglib.h inside its own namespace, after <windows.h>. The Windows jconfig.h then
# skips its boolean typedef (rpcndr.h already made a global one), but JUCE looks for the name in
# its namespace; re-declaring the same type there satisfies both.
jconfig="$prefix/include/jconfig.h"
grep -q '__RPCNDR_H__' "$jconfig" || {
    echo "windows deps: unexpected jconfig.h (no rpcndr.h guard)" >&2
    exit 1
}
cat >> "$jconfig" <<'GUARD'
#if defined(__cplusplus) && defined(__RPCNDR_H__)
typedef ::boolean boolean;
#endif
GUARD

for lib in libpng16.a libjpeg.a; do
    [ -f "$prefix/lib/$lib" ] || { echo "windows deps: $lib was not built" >&2; exit 1; }
done
echo "$(basename "$pngdir") $(basename "$jpegdir")" > "$stamp"
echo "windows deps: built $(cat "$stamp") into $prefix"
