#!/usr/bin/env bash
# Course 2 on the demo course with its spoken recordings: the student switches dictation
# on, sets a one-minute limit, starts, presses one wrong key after two seconds (the voice
# pauses) and then the right key (the voice goes on one second earlier); the time limit
# ends the run and the evaluation ends the playback.
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
command -v espeak-ng >/dev/null || { echo "dictation run: espeak-ng missing, skipped"; exit 0; }
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$build/kit/tool/vorlen-kit" "$KIT_SOURCES" "$work" --edition 2 >/dev/null
[ -f "$work/Test10.wav" ] || fail "the kit made no recording of test 10"

start_display
(cd "$work" && VORLEN_TRACE=1 exec "$build/vorlen-k2" "$work/trida/" 02 2> "$work/trace.log") &
program=$!

focus_window Okno >/dev/null
press Return                  # test 10
focus_window "Vyběr" >/dev/null
press Return                  # practice
focus_window "Psaní" >/dev/null
press alt+s alt+Up            # dictation on, one minute
press space
sleep 3.5
press x                       # the text begins with "V": a wrong key
sleep 1
press shift+v
sleep 62                      # the time limit evaluates
press alt+k
focus_window Okno >/dev/null
press alt+k
wait "$program" || fail "exit code $?"

cat "$work/trace.log" | grep '^dictation' || true
pause=$(sed -n 's/^dictation: pause at \([0-9]*\) ms$/\1/p' "$work/trace.log")
resume=$(sed -n 's/^dictation: resume at \([0-9]*\) ms from \([0-9]*\) ms$/\1 \2/p' "$work/trace.log")
[ -n "$pause" ] || fail "the wrong key did not pause the voice"
read -r resumed from <<<"$resume"
[ "$from" -eq "$pause" ] || fail "the voice moved while paused ($pause -> $from)"
step=$((from - resumed))
# A busy machine may start the voice late; within the first second there is no step back.
if [ "$pause" -gt 1000 ]; then
  [ "$step" -ge 990 ] && [ "$step" -le 1030 ] || fail "stepped back $step ms instead of 1000"
else
  [ "$step" -le 30 ] || fail "stepped back $step ms within the first second"
fi
grep -q '^dictation: end$' "$work/trace.log" || fail "the evaluation did not end the playback"
echo "dictation run: ok"
