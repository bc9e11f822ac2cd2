#!/usr/bin/env bash
# The real program in a real X window: its options, where it cannot start, the title screen
# with its click, and how the program ends. (Keys on the title screen: xvfb_orca.sh.)
# Usage: xvfb_title.sh PATH/TO/vorlan-cup
game=$1
. "$(dirname "$0")/xvfb_session.sh"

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

# In a Wayland session that Qt cannot use, the game opens on the session's X display. Closing
# the title screen, before the game screen exists, ends the program.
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

# The title screen, grown: the new area is grey. A click on the band below opens the game.
# (Where a click on the title does nothing: tst_title's clicks.)
start_game "$game"
[ "$(window_size "$TITLE_WINDOW")" = 369x350 ] || fail "title client size $(window_size "$TITLE_WINDOW")"
wait_for_pixel "$TITLE_WINDOW" 5 5 '#3E3468' # the purple panel
shoot title-screen
shoot_window metainfo-title "$TITLE_WINDOW"
xdotool windowsize "$TITLE_WINDOW" 380 360
wait_for_pixel "$TITLE_WINDOW" 375 355 '#ABABAB'
click_twips "$TITLE_WINDOW" 4000 5000
game_opened
[ "$(window_size "$GAME_WINDOW")" = 734x538 ] || fail "game client size $(window_size "$GAME_WINDOW")"
wait_for_pixel "$GAME_WINDOW" 5 5 '#EFEFEF'
shoot game-screen-opened

# Closing the game screen ends the program.
close_window "$GAME_WINDOW"
expect_exit 0 "closing the game screen"

echo "xvfb_title: all checks passed"
