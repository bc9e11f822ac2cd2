#!/usr/bin/env bash
# A whole game by keys alone, heard through the screen reader Orca, as a blind player hears it:
# what Orca speaks (the "SPEECH OUTPUT" lines of its debug log) as the title window and then the
# game window opens, on the first OK, on each message, on each accepted quarter, at the totals and
# at the seal; and after the seal, that no key makes the game react.
# Usage: xvfb_orca.sh PATH/TO/vorlan-cup
# Orca talks to the program over the accessibility bus.
OWN_BUS=1 . "$(dirname "$0")/xvfb_session.sh"
game=$1

start_display
start_accessibility_bus

# Speech goes to speech-dispatcher's dummy output, with a configuration and a socket of the
# test's own (in its XDG folders); without libao as the audio method Orca stalls after its first
# words.
speechd=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speechd"
cat >"$speechd/speechd.conf" <<'END'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
END
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" >"$SHOTS/speechd.log" 2>&1 &
pids+=($!)

# Orca's own launcher, in a process namespace of its own: there it sees no other Orca, so it
# neither refuses to start beside the user's nor ends it, and everything it starts ends with it.
# Its debug log goes to a terminal, where Orca writes it line by line (into a file it buffers).
heard=$SHOTS/orca.log
: >"$heard"
own_user=()
[ "$(id -u)" -eq 0 ] || own_user=(--map-current-user)
unshare "${own_user[@]}" --pid --fork --kill-child --mount-proc \
    script --quiet --flush --command "orca --debug-file=/dev/stdout" "$heard" \
    >/dev/null 2>"$SHOTS/orca.err" </dev/null &
pids+=($!)

# What Orca has said, one utterance a line: all of it, or from a line of its log on.
utterances() { # [first line]
    tail -n "+${1:-1}" "$heard" | tr -d '\r' |
        sed -n "s/^.*SPEECH OUTPUT: '\\(.*\\)' *\\([[{].*\\)\\{0,1\\}$/\\1/p"
}
# The same without its echo of the keys typed (a key's name, with a trailing blank up to Orca
# 43).
said() { utterances | grep -v -e '^[[:alnum:] -]\{1,16\} \{0,1\}$' -e '^$' || true; }
spoken=0
# What Orca has said since the last mark; whether that holds this text.
since_mark() { said | tail -n "+$((spoken + 1))"; }
said_since_mark() { since_mark | grep -qF -- "$1"; }
# A check of what Orca says that fails is noted, and the game goes on, so that the test tells
# every miss; the test fails at its end if there was any.
missed=()
miss() { echo "MISSED: $*" >&2 && missed+=("$*"); }
expect_heard() { # text
    WAIT_STEPS=200 wait_until said_since_mark "$1" ||
        miss "Orca did not say '$1'; since the last step it said: $(since_mark | paste -sd '|')"
}
mark() { spoken=$(said | wc -l); }
# Waits until Orca has been quiet for a second, so that a step's words are all in.
quiet() { WAIT_STEPS=20 WAIT_PAUSE=0 wait_until quiet_for_a_second || fail "Orca did not fall quiet"; }
quiet_for_a_second() {
    local before
    before=$(said | wc -l)
    sleep 1
    [ "$(said | wc -l)" -eq "$before" ]
}
wait_until grep -aq "SPEECH OUTPUT" "$heard" || fail "Orca did not start (see $SHOTS/orca.err)"
quiet

start_game "$game"
xdotool windowactivate --sync "$TITLE_WINDOW" 2>/dev/null || true
wait_for_focus "$TITLE_WINDOW"
# The title window opens: how to start.
expect_heard "Press Enter, or click the window, to start guessing."
quiet
mark

# The game window opens: its instruction.
xdotool key Return
wait_for_other_window "Vorlan Cup 2001" "$TITLE_WINDOW"
game_window=$(visible_windows "Vorlan Cup 2001")
expect_heard "Click the OK button to Start"
quiet
mark

# The first OK: the boxes, what to do, and the quarter.
xdotool key Return
expect_heard "Tolveys 0, Falders 0. Please enter what you guess the score will be. Quarter 1."
quiet

# Orca's flat review, line by line from the top of the window to its bottom (the keypad's 7 and
# 9), reads what the first OK showed, and nothing hidden or covered: what Orca speaks, and the
# zones of the window's picture that it logs. (Orca 51 makes that picture anew at each of these
# keys as xdotool sends them, so it speaks no further than a line from the focus; the zones it
# logs are the whole window.)
before=$(wc -l <"$heard")
for key in $(printf 'KP_Home %.0s' $(seq 12)) $(printf 'KP_Prior %.0s' $(seq 14)); do
    xdotool key "$key"
    sleep 0.2
done
quiet
{
    utterances $((before + 1))
    tail -n "+$((before + 1))" "$heard" | tr -d '\r' |
        sed -n "s/^.*FLAT REVIEW: Line [0-9]* has \\(TEXT \\)\\{0,1\\}ZONE: '\\(.*\\)' [a-z ]* at .*$/\\2/p"
} >"$SHOTS/orca-review.txt"
# A control is read as a zone of its own (Orca 51's log), or among the zones of a line of
# speech; the team names stand side by side on one line, and the label "Quarter" alone on its.
reviewed() { # zone [part of a line]
    grep -qxF -- "$1" "$SHOTS/orca-review.txt" ||
        { [ -n "$2" ] && grep -qF -- "$2" "$SHOTS/orca-review.txt"; }
}
for shown in "Tolveys|Tolveys Falders" "Falders|Tolveys Falders" "Quarter|" \
    "Quarter: 1|Quarter: 1" "Please enter what you guess the score will be|Please enter what" \
    "The Tolveys' marker|The Tolveys' marker" "The Falders' marker|The Falders' marker"; do
    reviewed "${shown%%|*}" "${shown#*|}" ||
        miss "flat review does not read '${shown%%|*}' (see $SHOTS/orca-review.txt)"
done
for gone in "Click the OK button to Start" "The Tolveys win"; do
    ! grep -qF "$gone" "$SHOTS/orca-review.txt" ||
        miss "flat review reads '$gone', which is hidden or covered (see $SHOTS/orca-review.txt)"
done
mark

# The three messages, each read with its text, and closed with Enter.
message() { # home visiting text
    enter_guess "$1" "$2"
    wait_for_windows VorlanCup2001 1
    expect_heard "$3"
    quiet
    xdotool key Return
    wait_for_windows VorlanCup2001 0
    wait_for_focus "$game_window"
    quiet
    mark
}
xdotool key Tab Tab # from the button round to the visiting box, where enter_guess starts
message 3 3 "Yeah right, put in a real score"
message 100 0 "We're going to kick their ass, but not that badly."
message 7 x "How can a score be a letter?"

# Four quarters: what was filed, and the quarter that follows; then the totals, the home team's
# first, and at the end the seal and the end of the game.
quarter=1
for guess in "7 3" "9 2" "5 4"; do
    set -- $guess
    enter_guess "$1" "$2"
    expect_heard "Quarter $quarter: Tolveys $1, Falders $2. Quarter $((quarter + 1))."
    quarter=$((quarter + 1))
    quiet
    mark
done
enter_guess 6 1
expect_heard "Quarter 4: Tolveys 6, Falders 1. Total: Tolveys 27, Falders 10."
expect_heard "The champions' seal: Vorlan Cup, Tolveys 2001. The game is over."
wait_for_pixel "$game_window" 5 5 '#FFFFFF'
quiet
shoot orca-seal
# Nothing hidden is spoken as the game ends: the game leaves no control with the focus.
! since_mark | grep -qF "OK" ||
    miss "as the game ended Orca spoke of a hidden control: $(since_mark | paste -sd '|')"

# After the seal no key makes the game react: no message, no word from the game.
mark
xdotool key Return
xdotool key space
xdotool key Tab Return
quiet
[ "$(visible_windows VorlanCup2001 | wc -l)" -eq 0 ] || miss "a key after the seal opened a message"
! since_mark | grep -q . ||
    miss "after the seal, keys made Orca say: $(since_mark | paste -sd '|')"
kill -0 "$PID" 2>/dev/null || fail "the game ended after a key at the seal"

close_window "$game_window"
expect_exit 0 "closing the game"
said >"$SHOTS/orca-said.txt"
[ ${#missed[@]} -eq 0 ] || fail "${#missed[@]} of the checks of what Orca says failed (see above)"
echo "xvfb_orca: all checks passed; what Orca said is in $SHOTS/orca-said.txt"
