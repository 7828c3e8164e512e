#!/usr/bin/env bash
# The install command as a musician runs it: an unprivileged user runs scripts/install.sh on a
# copy of this checkout that the user owns, on a machine whose packages are already installed.
# Checks that no sudo was asked for, that the bundle and the demo land in that user's home, and
# that nothing was written into root's home.
#
# Needs root (it creates the user). Safe to run again: the user is kept, and its copy, bundle and
# demo are made afresh. Where ccache is installed, the user's build shares the run's compiler
# cache (CCACHE_DIR, else build/ccache of this checkout), so it reuses what the Release test build
# compiled; without ccache the build is simply complete.
#
# Environment: DOVEL2_INSTALL_USER (default dovel2-musician), DOVEL2_JOBS (default: the number of
# cores).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
user=${DOVEL2_INSTALL_USER:-dovel2-musician}
jobs=${DOVEL2_JOBS:-$(nproc)}
stage_name="user-install"
# shellcheck source=../lib/stage.sh
source "$root/scripts/lib/stage.sh"

if [ "$(id -u)" != 0 ]; then
    echo "user-install: skipped, creating a user needs root"
    finish
fi

# The provisioned machine: the build list is installed before the user's run, so that run must
# not need sudo.
step "build packages present" bash "$root/scripts/deps.sh" build || finish

make_user() {
    if ! id -u "$user" >/dev/null 2>&1; then
        useradd --create-home --shell /bin/bash "$user" || return 1
    fi
    [ "$(id -u "$user")" != 0 ] || { echo "$user is root"; return 1; }
    home=$(getent passwd "$user" | cut -d: -f6)
    mkdir -p "$home" && chown "$user:" "$home"
}
step "user $user" make_user || finish

# The working tree as it is (uncommitted changes too), without build folders or git metadata.
# The copy belongs to the user, as a clone of their own would.
checkout="$home/Dovel2"
copy_checkout() {
    rm -rf "$checkout" && mkdir -p "$checkout" \
        && tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$checkout" -xf - \
        && chown -R "$user:" "$checkout"
}
step "copy of the checkout in $checkout" copy_checkout || finish

# Whatever an earlier run left is removed, so the checks see this run's files only.
rm -rf "$home/.vst3/Dovel2.vst3" "$home/Dovel2-demo.wav" "$home/Dovel2-demo-dry.wav"

root_home=$(getent passwd root | cut -d: -f6)
work=$(mktemp -d "${TMPDIR:-/tmp}/dovel2-user-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A sudo that only reports being called stands first on the user's PATH.
mkdir -p "$work/bin"
cat >"$work/bin/sudo" <<EOF
#!/bin/sh
echo "sudo \$*" >>"$work/sudo.log"
echo "the install asked for sudo: \$*" >&2
exit 1
EOF
chmod 755 "$work/bin/sudo"

# The user's run, in a clean login-like environment. Where the system allows a private mount
# namespace, root's home is overlaid there, so every write into it lands in an upper folder
# that is inspected afterwards while the real one stays untouched. Elsewhere the home is
# compared before and after by name, size and time.
user_env=(env -i "HOME=$home" "USER=$user" "LOGNAME=$user" "SHELL=/bin/bash" LANG=C.UTF-8
    "PATH=$work/bin:/usr/local/bin:/usr/bin:/bin" "DOVEL2_JOBS=$jobs")
if command -v ccache >/dev/null; then
    cache="${CCACHE_DIR:-$root/build/ccache}"
    mkdir -p "$cache" && chown -R "$user:" "$cache"
    user_env+=("CCACHE_DIR=$cache")
fi
run_as_user=(runuser -u "$user" -- "${user_env[@]}" bash "$checkout/scripts/install.sh")

snapshot() {
    find "$root_home" -xdev -printf '%p\t%y\t%s\t%T@\n' 2>/dev/null | sort
}

overlaid() {
    unshare -m sh -c 'mount -t overlay dovel2-root-home \
            -o "lowerdir=$1,upperdir=$2,workdir=$3" "$1" && shift 3 && exec "$@"' \
        sh "$root_home" "$work/upper" "$work/overlay-work" "$@"
}
mkdir -p "$work/upper" "$work/overlay-work"
if overlaid true 2>/dev/null; then
    guard=overlay
    install_run() { overlaid "${run_as_user[@]}"; }
    root_home_written() { (cd "$work/upper" && find . -mindepth 1 | sed 's|^\./||'); }
else
    guard=snapshot
    snapshot >"$work/before"
    install_run() { "${run_as_user[@]}"; }
    root_home_written() {
        snapshot >"$work/after"
        comm -13 "$work/before" "$work/after" | cut -f1
    }
fi

step "install.sh as $user" install_run

no_sudo() {
    [ ! -s "$work/sudo.log" ] || { cat "$work/sudo.log"; return 1; }
}
step "no sudo asked" no_sudo

owned_by_user() {
    [ -e "$1" ] || { echo "missing: $1"; return 1; }
    local others
    others=$(find "$1" ! -user "$user" | head -n 5)
    [ -z "$others" ] || { echo "not owned by $user: $others"; return 1; }
}
bundle_installed() {
    owned_by_user "$home/.vst3/Dovel2.vst3" \
        && [ -s "$home/.vst3/Dovel2.vst3/Contents/x86_64-linux/Dovel2.so" ]
}
step "bundle in $home/.vst3" bundle_installed

is_wave() {
    owned_by_user "$1" && [ "$(stat -c %s "$1")" -gt 44 ] \
        && [ "$(head -c 4 "$1")" = RIFF ] && [ "$(head -c 12 "$1" | tail -c 4)" = WAVE ]
}
step "demo in $home" is_wave "$home/Dovel2-demo.wav"

root_home_untouched() {
    local written
    written=$(root_home_written)
    [ -z "$written" ] || { echo "written into $root_home:"; head -n 20 <<<"$written"; return 1; }
}
step "nothing written into $root_home ($guard)" root_home_untouched

finish
