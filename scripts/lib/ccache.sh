# Shared by scripts/test.sh and its stages: where ccache is installed, every build of one run
# compiles through it, so a source compiled twice with the same flags (the plug-in and the host
# in the test build and again in a user's install, both Release) compiles once. The cache lives
# in build/ccache of this checkout unless CCACHE_DIR says otherwise, and commands are hashed
# relative to the checkout, so a copy of it in another folder hits the same entries.
# Source it after setting root; it sets ccache_launcher to the CMake arguments to pass.
ccache_launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$root"
    export CCACHE_DIR="${CCACHE_DIR:-$root/build/ccache}"
    # Our sources use precompiled headers, which ccache caches only when told that their macros
    # and time stamps do not matter here.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
    ccache_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
