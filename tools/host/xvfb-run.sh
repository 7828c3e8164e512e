#!/usr/bin/env bash
# Runs one command on a private virtual X server, for windows that must really open (the hosted
# editor). A bare X server has no window manager, and JUCE 7 fails with "X Error BadAtom" when the
# window-manager atoms it looks up do not exist; they are created first by naming each one as the
# value of a scratch property of the root window (xprop interns the value's atom).
set -euo pipefail
if [ "${1:-}" = "--inside" ]; then
    shift
    for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_CHANGE_STATE WM_STATE \
        _NET_WM_PING _NET_WM_NAME _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL \
        _NET_WM_WINDOW_TYPE_COMBO _NET_WM_STATE _NET_WM_STATE_HIDDEN _NET_WM_STATE_FULLSCREEN \
        _NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_ALLOWED_ACTIONS \
        _NET_WM_ACTION_RESIZE _NET_WM_ACTION_CLOSE _NET_WM_ACTION_MINIMIZE \
        _NET_WM_ACTION_FULLSCREEN _NET_FRAME_EXTENTS _NET_ACTIVE_WINDOW _MOTIF_WM_HINTS; do
        xprop -root -f _DOVEL2_ATOM 32a -set _DOVEL2_ATOM "$atom"
    done
    xprop -root -remove _DOVEL2_ATOM
    exec "$@"
fi
exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" --inside "$@"
