#!/usr/bin/env bash
# The real program in a real X window: the title screen, its clicks and keys, a whole game
# played with the keyboard alone, and how the program ends.
# Usage: xvfb_title.sh PATH/TO/vorlan-cup
game=$1
. "$(dirname "$0")/xvfb_session.sh"

title="Vorlan Cup 2001"

# --help and --version answer, with or without a display.
version=$(timeout -k 5 30 env -u DISPLAY "$game" --version) && [[ $version =~ ^vorlan-cup\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    fail "--version: '$version'"
timeout -k 5 30 env -u DISPLAY "$game" --help | grep -q "^Usage: .*vorlan-cup \[options\]$" ||
    fail "--help: '$(timeout -k 5 30 env -u DISPLAY "$game" --help 2>&1)'"

# Where Qt can start no platform, it says why, and the program adds what it needs and which
# display or platform it was asked for, and ends with status 2.
no_window() { # what-it-says command...
    local said=$1 status=0 message
    shift
    message=$(timeout -k 5 30 "$@" "$game" 2>&1) || status=$?
    [ "$status" -eq 2 ] && grep -qF "vorlan-cup needs a graphical desktop$said" <<<"$message" ||
        fail "$*: status $status, '$message'"
}
no_window ", and none was given" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE
no_window ': Qt could not open the X display ":999"' env DISPLAY=:999
no_window ': Qt could not open the Wayland display "wayland-gone"' env -u DISPLAY \
    WAYLAND_DISPLAY=wayland-gone XDG_SESSION_TYPE=wayland

start_display

# Starts the game and waits for its title screen; sets pid.
start_title() { # [option...]
    "$game" "$@" 2>>"$SHOTS/program.log" &
    pid=$!
    pids+=($pid)
    wait_for_windows "$title" 1
}

# In a Wayland session that Qt cannot use, the game opens on the session's X display.
WAYLAND_DISPLAY=wayland-gone XDG_SESSION_TYPE=wayland start_title
close_window "$(visible_windows "$title")"
wait_for_exit $pid
[ "$EXIT_STATUS" -eq 0 ] || fail "the game on X in a Wayland session: exit status $EXIT_STATUS"

# Qt's own options start the game as usual; the platform that it was asked for is named where
# it cannot start; an option that is not known ends the program with a word of it.
status=0
message=$(timeout -k 5 30 "$game" -platform nowhere 2>&1) || status=$?
[ "$status" -eq 2 ] && grep -qF 'Qt could not start the platform "nowhere"' <<<"$message" ||
    fail "-platform nowhere: status $status, '$message'"
status=0
message=$(timeout -k 5 30 "$game" --bogus 2>&1) || status=$?
[ "$status" -eq 64 ] && grep -q "^vorlan-cup: Unknown option 'bogus'" <<<"$message" ||
    fail "an unknown option: status $status, '$message'"
start_title -style Fusion -reverse
close_window "$(visible_windows "$title")"
wait_for_exit $pid
[ "$EXIT_STATUS" -eq 0 ] || fail "the game with Qt's options: exit status $EXIT_STATUS"

# Closing the title screen before the game screen exists ends the program.
start_title
close_window "$(visible_windows "$title")"
wait_for_exit $pid
[ "$EXIT_STATUS" -eq 0 ] || fail "closing the title screen: exit status $EXIT_STATUS"

# Clicks on the words and on the emblems do nothing; a click on the band below opens the game.
start_title
window=$(visible_windows "$title")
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
wait_for_exit $pid
[ "$EXIT_STATUS" -eq 0 ] || fail "closing the game screen: exit status $EXIT_STATUS"

# A whole game with the keyboard alone, from the title screen to the seal: Space on the title,
# Enter for the first OK, then each quarter typed into the boxes.
start_title
window=$(visible_windows "$title")
wait_for_focus "$window"
xdotool key space
wait_for_other_window "$title" "$window"
game_window=$(visible_windows "$title")
wait_for_focus "$game_window"
xdotool key Return Tab Tab
wait_for_pixel "$game_window" 150 60 '#64CF30' # the field
for _ in 1 2 3 4; do enter_guess 7 3; done
wait_for_pixel "$game_window" 5 5 '#FFFFFF' # the seal alone on white
shoot keyboard-seal
xdotool key alt+F4
wait_for_exit $pid
[ "$EXIT_STATUS" -eq 0 ] || fail "the keyboard's game: exit status $EXIT_STATUS"
echo "xvfb_title: all checks passed"
