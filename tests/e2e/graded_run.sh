#!/usr/bin/env bash
# A student starts vorlen-k2 with Caps Lock on, picks test 10, writes it for a mark through
# real key presses on the Czech layout (ě, ů, a dead caron letter, a capital with Shift, Ů by
# the ring rule, one wrong key), ends with Alt Q and leaves with Alt K. The menu stands in
# the middle of the navy screen. The session is the second argument: x11 (Xvfb without a window manager,
# the default), x11-wm (with openbox) or sway (Wayland); on X11 Caps Lock is off after the
# run, on Wayland it stays on and changes no judged letter.
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
session=${2:-x11}
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
make_course "$build" 2 "$work"

# Test 10: "Ůla Pěje ťap" and "ů ok" in the Kamenický code page, soft line ends.
printf '\xa6la P\x88je \x9fap\r\n\x96 ok\r\n&' > "$work/Test10"
printf '07 Eva Nov\xa0kov\xa0\r\n' > "$work/tfil2.07"
printf '1\r\n' > "$work/rychlost.07"

# A screen of 1024 x 768 shows the interface at its own size, 1600 x 1200 twice as large.
case "$session" in
  x11) size=1024x768 scale=1 ;;
  *) size=1600x1200 scale=2 ;;
esac
unset VORLEN_SCALE
start_session "$session" "$size"
switch_caps_lock_on

start_vorlen "$build/vorlen-k2" "$work" "$work/" 07

focus_window Okno >/dev/null
expect_title Okno
sleep 0.5
screenshot "$work/menu.ppm"
expect_menu_centred "$work/menu.ppm" "$scale"
press Return            # test 10 is selected: the choice dialog opens
focus_window "Vyběr" >/dev/null
expect_title "Vyběr odstavce - stiskněte číselnou klávesu"
press Tab Return        # "Psát test na známku"
focus_window "Psaní" >/dev/null
expect_title "Psaní lekcí"
press space             # the clock starts
type_czech "Ůla Pěx"    # x is the one wrong key
press BackSpace         # ignored
type_czech "je ťap "    # the space ends the line
type_czech "ů ok"
press Return            # the last line end: evaluation
press alt+q             # stores the graded result
focus_window Okno >/dev/null
press alt+k
expect_program_ends

if [ "$session" != sway ]; then
  caps_lock_on && fail "Caps Lock is still on after the run"
fi
records=$(decode_records "$work/tfil2.07")
echo "record: $records"
[ "$(echo "$records" | wc -l)" -eq 1 ] || fail "expected one record"
today=$(date +%d%m%Y)
line1=${records%% *}
line2=${records##* }
[ "$line1" = "$today" ] || fail "date $line1, expected $today"
[ "${line2:0:2}" = "10" ] || fail "test ${line2:0:2}"
[ "${line2:6:3}" = "001" ] || fail "errors ${line2:6:3}"
# 1 error in 24 nominal keystrokes (the capital weighs two).
[ "${line2:9:7}" = "004.167" ] || fail "error percentage ${line2:9:7}"
[ "${line2:19:4}" = "5.00" ] || fail "accuracy mark ${line2:19:4}"
echo "graded run ($session): ok"
