# Shared by scripts/test.sh and its stages: where ccache is installed, every build of one run
# compiles through it, so a source compiled twice with the same flags (the plug-in and the host in
# the Release test build and again in an install later in the run) compiles once. Commands are
# hashed relative to the checkout, so a copy of it in another folder hits the same entries.
# Source it after setting root; it sets ccache_launcher to the CMake arguments to pass.
#
# The cache is build/ccache of this checkout unless CCACHE_DIR names another. Our sources use
# precompiled headers, which ccache caches only when told that their macros and time stamps do not
# matter here; that setting goes into the checkout's own cache configuration as well, so it holds
# for a build that runs with a clean environment (another user's install) on the same cache.
ccache_launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root"
    if [ -z "${CCACHE_DIR:-}" ]; then
        export CCACHE_DIR="$root/build/ccache"
        mkdir -p "$CCACHE_DIR"
        [ -f "$CCACHE_DIR/ccache.conf" ] \
            || echo "sloppiness = pch_defines,time_macros" >"$CCACHE_DIR/ccache.conf"
    fi
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
    ccache_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
