#!/usr/bin/env bash
# A student starts vorlen-k1, moves down the list with the arrows to test 2, writes it for
# practice with Enter line ends, ends the evaluation with Alt K and leaves with Alt K:
# exit code 0, nothing written to the student file.
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
make_course "$build" 1 "$work"

printf 'asdf\r\njkl\r\n~' > "$work/Test2"
printf '03 Jan\r\n' > "$work/tfil.03"
printf '1\r\n' > "$work/rychlost.03"
# Lesson level 8 (stored as level + 1, scrambled): tests 1 and 2 are released.
echo $(( 9 ^ 0x6B )) > "$work/file.03"
before=$(md5sum < "$work/tfil.03")

start_display
(cd "$work" && exec "$build/vorlen-k1" "$work/" 03) &
program=$!

focus_window Okno >/dev/null
press Down Return        # test 2
focus_window "Vyběr" >/dev/null
press Return             # practice: the first button has the focus
focus_window "Psaní" >/dev/null
press space
type_czech "asdf"
press space              # an error: this text wants Enter at the line end
press Return
type_czech "jkl"
press Return
press alt+q              # does not end a practice run
press alt+k
focus_window Okno >/dev/null
press alt+k
wait "$program" || fail "exit code $?"
[ "$(md5sum < "$work/tfil.03")" = "$before" ] || fail "a practice run changed the student file"
echo "practice run: ok"
