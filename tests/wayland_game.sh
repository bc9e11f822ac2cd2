#!/usr/bin/env bash
# A whole game on Wayland, as Qt chooses it in a Wayland session: a headless weston for the
# compositor, no X display at all, and the game played through the accessibility bus (the title
# window's press action, OK, two boxes typed, a refused guess and its message, four quarters)
# up to the totals in the score table. The Wayland protocol log shows the window's title and its
# drawings reaching the compositor.
# Usage: wayland_game.sh PATH/TO/vorlan-cup
OWN_BUS=1 . "$(dirname "$0")/xvfb_session.sh"
game=$1
unset DISPLAY

# Weston names its headless back end "headless" from version 12 on, "headless-backend.so"
# before.
socket=wayland-vorlan
weston_listens_or_ended() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || ! kill -0 $weston_pid 2>/dev/null; }
for backend in headless headless-backend.so; do
    timeout -k 5 600 weston --backend=$backend --socket=$socket --idle-time=0 \
        >"$SHOTS/weston.log" 2>&1 &
    weston_pid=$!
    wait_until weston_listens_or_ended || true
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { cat "$SHOTS/weston.log" >&2; fail "weston did not start"; }
pids+=($weston_pid)
start_accessibility_bus

# Every action through the accessibility bus fails the test where it fails.
act() { a11y "$@" || fail "a11y.py $*"; }

log=$SHOTS/wayland-protocol.log
WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client setsid "$game" 2>"$log" &
PID=$!
pids+=($PID)
act press "Vorlan Cup 2001"
expect_on_screen $'label\tClick the OK button to Start\t'
act click OK
expect_on_screen $'label\tTolveys\t'
act type "Tolveys score" 3
act type "Falders score" 5
act click OK
expect_on_screen $'label\tYeah right, put in a real score\t'
act click OK VorlanCup2001
expect_on_screen not $'label\tYeah right, put in a real score\t'
# Four quarters; the last and the totals show while the celebration runs, and are heard as
# they are filed.
quarter=0
for guess in "7 3" "10 -4" "99 98" "7 3"; do
    set -- $guess
    quarter=$((quarter + 1))
    act type "Tolveys score" "$1"
    act type "Falders score" "$2"
    [ $quarter -lt 4 ] || listen_for "Quarter 4, Tolveys: 7" "Total, Tolveys: 123" "Total, Falders: 100"
    act click OK "Vorlan Cup 2001"
    [ $quarter -eq 4 ] || expect_on_screen "label"$'\t'"Quarter $quarter, Tolveys: $1"$'\t'
done
heard_all

grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Vorlan Cup 2001")' "$log" ||
    fail "no Wayland window titled 'Vorlan Cup 2001' (see $log)"
[ "$(grep -c 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$log")" -ge 10 ] ||
    fail "the game's drawings did not reach the compositor (see $log)"
kill -0 $PID 2>/dev/null || fail "the game ended before it was closed"
kill $PID
echo "wayland_game: all checks passed"
