#!/usr/bin/env bash
# The real program in a real X window: its options, where it cannot start, the title screen
# with its clicks and keys, and how the program ends.
# Usage: xvfb_title.sh PATH/TO/vorlan-cup
game=$1
. "$(dirname "$0")/xvfb_session.sh"

title="Vorlan Cup 2001"

# --help and --version answer, with or without a display.
version=$(timeout -k 5 30 env -u DISPLAY "$game" --version) && [[ $version =~ ^vorlan-cup\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    fail "--version: '$version'"
timeout -k 5 30 env -u DISPLAY "$game" --help | grep -q "^Usage: .*vorlan-cup \[options\]$" ||
    fail "--help: '$(timeout -k 5 30 env -u DISPLAY "$game" --help 2>&1)'"

# Runs a command that must end with this status, and say this text.
ends_saying() { # status text command...
    local want=$1 text=$2 status=0 message
    shift 2
    message=$(timeout -k 5 30 "$@" 2>&1) || status=$?
    [ "$status" -eq "$want" ] && grep -qF -- "$text" <<<"$message" ||
        fail "$*: status $status, '$message'"
}
# Where Qt can start no platform, it says why, and the program adds what it needs and which
# display or platform it was asked for, and ends with status 2.
no_window() { ends_saying 2 "vorlan-cup needs a graphical desktop$1" "${@:2}" "$game"; }
no_window ", and none was given" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE
no_window ': Qt could not open the X display ":999"' env DISPLAY=:999
no_window ': Qt could not open the Wayland display "wayland-gone"' env -u DISPLAY \
    WAYLAND_DISPLAY=wayland-gone XDG_SESSION_TYPE=wayland

start_display

# In a Wayland session that Qt cannot use, the game opens on the session's X display.
WAYLAND_DISPLAY=wayland-gone XDG_SESSION_TYPE=wayland start_game "$game"
close_window "$TITLE_WINDOW"
expect_exit 0 "the game on X in a Wayland session"

# Qt's own options start the game as usual; the platform that it was asked for is named where
# it cannot start; an option that is not known ends the program with a word of it.
ends_saying 2 'Qt could not start the platform "nowhere"' "$game" -platform nowhere
ends_saying 64 "vorlan-cup: Unknown option 'bogus'" "$game" --bogus
start_game "$game" -style Fusion -reverse
close_window "$TITLE_WINDOW"
expect_exit 0 "the game with Qt's options"

# Closing the title screen before the game screen exists ends the program.
start_game "$game"
close_window "$TITLE_WINDOW"
expect_exit 0 "closing the title screen"

# Clicks on the words and on the emblems do nothing; a click on the band below opens the game.
start_game "$game"
window=$TITLE_WINDOW
[ "$(window_size "$window")" = 369x350 ] || fail "title client size $(window_size "$window")"
wait_for_pixel "$window" 5 5 '#3E3468' # the purple panel
shoot title-screen
shoot_window metainfo-title "$window"
for point in "2800 400" "1500 3600" "1400 2100" "4100 2100"; do
    click_twips "$window" $point
done
# The program takes its events in turn: once it has drawn itself at a new size, it has taken
# the clicks before.
xdotool windowsize "$window" 380 360
wait_for_pixel "$window" 375 355 '#ABABAB'
[ "$(visible_windows "$title")" = "$window" ] || fail "a click on a label or emblem changed the screen"

click_twips "$window" 4000 5000
wait_for_other_window "$title" "$window"
game_window=$(visible_windows "$title")
[ "$(window_size "$game_window")" = 734x538 ] || fail "game client size $(window_size "$game_window")"
wait_for_pixel "$game_window" 5 5 '#EFEFEF'
shoot game-screen-opened

# Closing the game screen ends the program.
close_window "$game_window"
expect_exit 0 "closing the game screen"

# Space on the title screen opens the game. (A whole game by keys, to the seal and the close:
# xvfb_orca.sh, xvfb_play.sh and valgrind_game.sh.)
start_game "$game"
wait_for_focus "$TITLE_WINDOW"
xdotool key space
wait_for_other_window "$title" "$TITLE_WINDOW"
close_window "$(visible_windows "$title")"
expect_exit 0 "the game opened by Space"
echo "xvfb_title: all checks passed"
