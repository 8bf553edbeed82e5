#!/usr/bin/env bash
# A logout ends vorlen-k2 wherever the student is: SIGTERM in the test menu, while a graded
# test is being written and on the results panel, SIGHUP in the choice dialog and SIGINT in
# the accuracy graph. Each time the program ends within a second with exit code 0, the
# lesson file gets its plain name back and the student file holds whole records only: the
# one stored with Alt Q before, nothing of the runs cut short.
export E2E_DISPLAY_NUMBER=${E2E_DISPLAY_NUMBER:-91}
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
make_course "$build" 2 "$work"

printf 'abc\r\n&' > "$work/Test10"
printf '07 Eva Nov\xa0kov\xa0\r\n' > "$work/tfil2.07"
printf '1\r\n' > "$work/rychlost.07"
# The marked name is "lekce1" and the cp1250 byte FF (a dot above), here in UTF-8.
lesson_marked=$(printf 'lekce1\xcb\x99.07')

start_display

start_program() {
  printf 'lesson' > "$work/$lesson_marked"
  rm -f "$work/lekce1.07"
  (cd "$work" && exec "$build/vorlen-k2" "$work/" 07) &
  program=$!
  focus_window Okno >/dev/null
}

# Test 10 for a mark, written to its end: the results panel is up.
write_graded_test() {
  press Return          # test 10 is selected: the choice dialog opens
  focus_window "Vyběr" >/dev/null
  press Tab Return      # "Psát test na známku"
  focus_window "Psaní" >/dev/null
  press space           # the clock starts
  type_czech "abc"
  press Return          # the last line end: evaluation
}

# Sends the signal and checks the end: within a second, exit code 0, the lesson file back.
end_with() {
  local signal=$1 where=$2 start code elapsed
  sleep 0.3             # the keys pressed last are handled
  start=$(date +%s%N)
  kill -"$signal" "$program"
  # A program that does not end is killed after five seconds, which fails the check.
  (sleep 5; kill -KILL "$program" 2>/dev/null) &
  local watchdog=$!
  code=0
  wait "$program" || code=$?
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  kill "$watchdog" 2>/dev/null || true
  wait "$watchdog" 2>/dev/null || true
  echo "SIG$signal $where: exit code $code after $elapsed ms"
  [ "$code" -eq 0 ] || fail "SIG$signal $where: exit code $code"
  [ "$elapsed" -le 1000 ] || fail "SIG$signal $where: ended after $elapsed ms"
  [ -e "$work/lekce1.07" ] && [ ! -e "$work/$lesson_marked" ] ||
    fail "SIG$signal $where: the lesson file was not restored"
}

# The student file: its header, then whole two-line records only, as many as expected.
check_records() {
  local expected=$1 where=$2
  python3 - "$work/tfil2.07" "$expected" <<'PY' || fail "$where: the student file is damaged"
import re, sys
data = open(sys.argv[1], 'rb').read()
assert data.endswith(b'\r\n'), 'a line is cut short'
body = data.split(b'\r\n')[1:-1]
assert len(body) == 2 * int(sys.argv[2]), f'{len(body)} record lines'
for a, b in zip(body[0::2], body[1::2]):
    date, result = (bytes(x ^ 0x5A for x in line).decode('ascii') for line in (a, b))
    assert re.fullmatch(r'\d{8}', date), date
    assert result.startswith('10') and len(result) == 27 and re.fullmatch(r'[\d.]+', result), result
PY
}

start_program
end_with TERM "in the test menu"
check_records 0 "menu"

start_program
press Return
focus_window "Vyběr" >/dev/null
press Tab Return
focus_window "Psaní" >/dev/null
press space
type_czech "ab"
end_with TERM "while a graded test is written"
check_records 0 "writing"

# One result stored the ordinary way, then the next run is ended on its results panel.
start_program
write_graded_test
press alt+q             # stores the graded result
focus_window Okno >/dev/null
write_graded_test
end_with TERM "on the results panel"
check_records 1 "results panel"

start_program
press Return
focus_window "Vyběr" >/dev/null
end_with HUP "in the choice dialog"
check_records 1 "choice dialog"

start_program
write_graded_test
press alt+p             # the accuracy graph
focus_window "Graf" >/dev/null
end_with INT "in the accuracy graph"
check_records 1 "accuracy graph"
echo "signal run: ok"
