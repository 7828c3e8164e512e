#!/usr/bin/env bash
# Runs one command on a private virtual X display (Xvfb), for tests that open real windows.
#
# Usage: scripts/xvfb.sh command [arguments...]
#
# JUCE looks several window-manager atoms up without creating them (WM_PROTOCOLS, WM_STATE,
# _NET_WM_STATE, ...) and passes the result to X straight away. A bare Xvfb has no window manager
# that would have created them, so the first window fails with "X Error BadAtom". The atoms are
# therefore created before the command starts; -noreset keeps them alive when that short-lived
# client disconnects.
set -euo pipefail

if [ "$#" -eq 0 ]; then
    echo "usage: $0 command [arguments...]" >&2
    exit 2
fi

if [ -z "${DOVEL2_XVFB_DISPLAY_READY:-}" ]; then
    exec env DOVEL2_XVFB_DISPLAY_READY=1 \
        xvfb-run -a -s "-noreset -screen 0 1920x1200x24" "$0" "$@"
fi

atoms=(
    WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_CHANGE_STATE WM_STATE
    _NET_WM_PING _NET_WM_STATE _NET_WM_STATE_HIDDEN _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_ABOVE
    _NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_SKIP_TASKBAR
    _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_WINDOW_TYPE_COMBO
    _NET_WM_WINDOW_TYPE_DIALOG _NET_WM_WINDOW_TYPE_POPUP_MENU _NET_WM_WINDOW_TYPE_TOOLTIP
    _NET_WM_ALLOWED_ACTIONS _NET_WM_ACTION_MOVE _NET_WM_ACTION_RESIZE _NET_WM_ACTION_CLOSE
    _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT
    _NET_WM_ACTION_FULLSCREEN _NET_FRAME_EXTENTS _NET_WM_NAME _NET_WM_ICON_NAME
    _NET_WM_USER_TIME _NET_ACTIVE_WINDOW _NET_WM_PID _MOTIF_WM_HINTS _WIN_HINTS
    KWM_WIN_DECORATION _KDE_NET_WM_WINDOW_TYPE_OVERRIDE
)

# Storing a name as the value of an atom-typed property interns it (one name per call: xprop
# treats a list as one name). The helper property is removed again so that nothing on the root
# window pretends to be a window manager's data.
holder=DOVEL2_WINDOW_MANAGER_ATOM
for atom in "${atoms[@]}"; do
    xprop -root -f "$holder" 32a -set "$holder" "$atom"
done
xprop -root -remove "$holder"

exec "$@"
