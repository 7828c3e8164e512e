#!/usr/bin/env bash
# Checks that every C++ source of ours is formatted as the repository's .clang-format says, with
# clang-format 14 (another version formats some constructs differently, so it would disagree with
# a tree that 14 accepts). Prints each file that differs and fails if there is one.
#
# Usage: check-format.sh [--fix]   (--fix formats those files in place instead)
#
# Our sources are the tracked *.cpp and *.h files (every file below a build folder when this is no
# git checkout); there is no third-party or generated C++ in the tree, and the JUCE code that a
# build generates stays in the build folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fix=0
case "${1:-}" in
"") ;;
--fix) fix=1 ;;
*)
    echo "usage: $0 [--fix]" >&2
    exit 2
    ;;
esac

format=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null \
        && "$candidate" --version | grep -q 'clang-format version 14\.'; then
        format=$candidate
        break
    fi
done
if [ -z "$format" ]; then
    echo "format: clang-format 14 not found (Debian package clang-format-14, scripts/deps.d/ci.txt)" >&2
    exit 1
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
        -type f -print | sed 's|^\./||' | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "format: no C++ sources found in $root" >&2
    exit 1
fi

if [ "$fix" = 1 ]; then
    "$format" -i --style=file "${files[@]}"
    echo "format: formatted ${#files[@]} files"
    exit 0
fi

# One run over all files; each file that differs is named once.
report=$("$format" --style=file --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
mapfile -t unformatted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$report" | uniq)
if [ "$status" -ne 0 ] || [ ${#unformatted[@]} -gt 0 ]; then
    if [ ${#unformatted[@]} -gt 0 ]; then
        printf 'not formatted: %s\n' "${unformatted[@]}"
    else
        echo "$report"
    fi
    echo "format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format;" \
        "scripts/check-format.sh --fix formats them"
    exit 1
fi
echo "format: ${#files[@]} files formatted as .clang-format says"
