#!/usr/bin/env bash
# A whole game in a real X window, played as a person with a screen reader would: the title
# window's press action, the first OK, a refused guess whose message box is closed with Enter,
# four quarters typed into the boxes, the score table as the screen reader names it, the
# celebration and the seal. What the game shows is read through the accessibility bus and from
# screenshots.
# Usage: xvfb_play.sh PATH/TO/vorlan-cup
OWN_BUS=1 . "$(dirname "$0")/xvfb_session.sh"
game=$1

start_display
start_accessibility_bus

# Waits up to ten seconds for the keyboard focus to be on a control ("role<TAB>name"): keys
# typed before the game has taken the focus back from a closed message would go astray.
expect_focus() { # line
    WAIT_STEPS=20 WAIT_PAUSE=0.5 wait_until focus_on "$1" || fail "the focus: '$1' expected, '$FOCUS' found"
}
focus_on() { FOCUS=$(a11y focused) && [ "$FOCUS" = "$1" ]; } # line; sets FOCUS

# The title's press action, as a screen reader does it, opens the game.
start_game "$game"
a11y press "Vorlan Cup 2001" || fail "the title window's press action"
game_opened
wait_for_pixel "$GAME_WINDOW" 5 5 '#EFEFEF'
shoot play-1-start
expect_on_screen $'label\tClick the OK button to Start\t'
expect_on_screen not $'label\tTolveys\t'

# The first OK, from the keyboard: the focus rests on the button.
xdotool key Return
wait_for_pixel "$GAME_WINDOW" 150 60 '#64CF30' # the field
wait_for_pixel "$GAME_WINDOW" 33 60 '#FFFFFF'  # its border
shoot play-2-field
expect_on_screen $'label\tTolveys\t'
expect_on_screen $'label\tQuarter\t'
expect_on_screen not $'label\tClick the OK button to Start\t'
# Enter held on the button, which keeps the focus: the boxes show 0 and 0, which the first press
# refuses; the first repeat closes the message, and the other repeats do nothing. One message
# shows, none is left open. Each message box is a new window, and the window manager makes a
# frame for it: two windows for the one message. (Held in a box, the same keys go through the
# same filter: tst_game's enterPressesOK.)
xev -root -event substructure >"$SHOTS/held-enter.log" 2>&1 &
xev=$!
pids+=($xev)
sleep 0.3 # xev is listening
xdotool keydown Return
sleep 1.5 # about twenty repeats
xdotool keyup Return
wait_for_windows VorlanCup2001 0
wait_for_focus "$GAME_WINDOW"
kill $xev
created=$(grep -c '^CreateNotify' "$SHOTS/held-enter.log")
[ "$created" -eq 2 ] || fail "held Enter: $created windows made, where one message makes two"
expect_focus $'push button\tOK'
expect_on_screen $'text\tTolveys score\t'

# A refused guess: its message, read from the box, which Enter closes.
xdotool key Tab Tab # from the button round to the visiting box, where enter_guess starts
enter_guess 3 5
wait_for_windows VorlanCup2001 1
expect_on_screen $'label\tYeah right, put in a real score\t'
shoot play-3-refused
xdotool key Return
wait_for_windows VorlanCup2001 0
wait_for_focus "$GAME_WINDOW"
# Back in the box where Enter was pressed.
expect_focus $'text\tFalders score'

# Four quarters, typed.
enter_guess 7 3
enter_guess 10 -4
enter_guess 99 98
expect_on_screen $'label\tQuarter 3, Tolveys: 99\t'
shoot_window metainfo-game "$GAME_WINDOW"
expect_on_screen $'label\tQuarter: 4\t'
expect_on_screen $'label\tQuarter 2, Falders: -4\t'
# The score table so far, as a screen reader names it.
read_screen
cp "$SHOTS/screen.txt" "$SHOTS/score-table.txt"
for cell in "Quarter 1, Tolveys: 7" "Quarter 1, Falders: 3" "Quarter 2, Tolveys: 10" \
    "Quarter 3, Falders: 98" "Tolveys column" "Falders column"; do
    grep -qxF "label"$'\t'"$cell"$'\t' "$SHOTS/score-table.txt" ||
        fail "the score table: no '$cell' (see $SHOTS/score-table.txt)"
done
# The last quarter, and the totals, which show while the celebration runs: heard as they are
# filed. (What a screen reader hears unasked, xvfb_orca.sh checks with Orca.)
listen_for "Quarter 4, Tolveys: 7" "Quarter 4, Falders: 3" "Total, Tolveys: 123" \
    "Total, Falders: 100"
enter_guess 7 3
heard_all
shoot play-4-celebration

# The celebration ends with the seal alone on white.
expect_on_screen not $'push button\tOK\t'
wait_for_pixel "$GAME_WINDOW" 5 5 '#FFFFFF'
shoot play-5-seal
read_screen
[ "$(grep -vc $'^\\(filler\\|frame\\|window\\)\t' "$SHOTS/screen.txt")" -eq 1 ] &&
    grep -q $'^image\tThe champions\' seal' "$SHOTS/screen.txt" ||
    fail "more than the seal on the screen (see $SHOTS/screen.txt)"
client_geometry "$GAME_WINDOW"
colours=$(convert "$SHOTS/play-5-seal.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
    -fill white -draw "rectangle 256,152 471,367" -format '%k' info:)
[ "$colours" -eq 1 ] || fail "the form is not white around the seal ($colours colours)"
wait_for_pixel "$GAME_WINDOW" 364 156 '#000000' # the seal

close_window "$GAME_WINDOW"
expect_exit 0 "closing the game"
echo "xvfb_play: all checks passed"
