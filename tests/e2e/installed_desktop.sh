#!/usr/bin/env bash
# The installed package as a classroom uses it (run by scripts/package-test.sh as root after
# the package is installed; not part of run-all.sh). The desktop entry's command first finds
# the shipped set-up without a class folder and says so in a box; with the class folder set,
# the student zak07 starts course 2 from the menu entry, writes test 10 of the installed demo
# course for a mark until a one-minute limit ends it, and the result lands in the class folder.
source "$(dirname "$0")/lib.sh"
conf=/etc/vorlen/vorlen.conf
entry=/usr/share/applications/vorlen-k2.desktop
class=$(mktemp -d)
trap 'stop_display; rm -rf "$class"' EXIT

exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$exec_line" ] || fail "no Exec line in $entry"
read -r -a command <<<"$exec_line"
[ "$(command -v "${command[0]}")" = /usr/bin/vorlen-k2 ] || fail "$exec_line is not the installed vorlen-k2"
export LOGNAME=zak07

start_display

# The shipped set-up names no class folder: a box tells the administrator, exit code 1.
(cd / && exec "${command[@]}" 2>"$class/errors") &
program=$!
focus_window "Nastavení třídy" >/dev/null
press Return
wait "$program" && fail "a start without a class folder succeeded"
grep -q "kurz2_trida = /cesta" "$class/errors" || fail "no word of kurz2_trida: $(cat "$class/errors")"

sed -i "s|^kurz2_trida *=.*|kurz2_trida = $class|" "$conf"
printf '07 Eva Nov\xa0kov\xa0\r\n' > "$class/tfil2.07"
printf '1\r\n' > "$class/rychlost.07"      # the time limit is allowed

(cd / && exec "${command[@]}") &
program=$!
focus_window Okno >/dev/null
press Return            # test 10 is selected: the choice dialog opens
focus_window "Vyběr" >/dev/null
press Tab Return        # "Psát test na známku"
focus_window "Psaní" >/dev/null
press alt+Up            # a one-minute limit
press space             # the clock starts
type_czech "Ve s"
xdotool key x           # the one wrong key: "t" is next
type_czech "tředu ráno"
sleep 62                # the time limit evaluates
press alt+q             # stores the graded result
focus_window Okno >/dev/null
press alt+k
wait "$program" || fail "exit code $?"

records=$(decode_records "$class/tfil2.07")
echo "record: $records"
[ "$(echo "$records" | wc -l)" -eq 1 ] || fail "expected one record"
line1=${records%% *}
line2=${records##* }
[ "$line1" = "$(date +%d%m%Y)" ] || fail "date $line1"
[ "${line2:0:2}" = "10" ] || fail "test ${line2:0:2}"
[ "${line2:6:3}" = "001" ] || fail "errors ${line2:6:3}"
# One error in the gross strokes of the 14 characters typed (capitals and accents weigh more).
python3 -c "import sys; g = 100 / float(sys.argv[1]); sys.exit(not (abs(g - round(g)) < 0.01 and 14 <= round(g) <= 28))" \
  "${line2:9:7}" || fail "error percentage ${line2:9:7}"
# The installed results tool reads it back from the class folder.
results=$(vorlen-results "$class") || fail "vorlen-results: exit code $?"
echo "$results" | grep -q "Eva Nov" || fail "vorlen-results does not list the student: $results"
echo "installed desktop start: ok"
