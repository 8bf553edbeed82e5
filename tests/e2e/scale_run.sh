#!/usr/bin/env bash
# On a 1920 x 1080 screen the interface is drawn twice as large: a student opens test 10 of
# vorlen-k2 for practice, types three right keys and one wrong one, and a screenshot shows
# the typing screen at 1280 x 910 in the middle of the screen, with the typed letters, the
# red wrong-key box and the column line on the 18-pixel grid of doubled 9-pixel columns.
export E2E_DISPLAY_NUMBER=${E2E_DISPLAY_NUMBER:-93}
source "$(dirname "$0")/lib.sh"
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
make_course "$build" 2 "$work"

printf 'asdf jkl\r\n&' > "$work/Test10"
printf '07 Eva Nov\xa0kov\xa0\r\n' > "$work/tfil2.07"
printf '1\r\n' > "$work/rychlost.07"

start_display 1920x1080x24
unset VORLEN_SCALE
(cd "$work" && exec "$build/vorlen-k2" "$work/" 07) &
program=$!

focus_window Okno >/dev/null
press Return            # test 10
focus_window "Vyběr" >/dev/null
press Return            # practice
focus_window "Psaní" >/dev/null
press space             # the clock starts
type_czech "asdx"       # x stands where f is expected
sleep 0.5
import -window root -depth 8 "$work/screen.ppm"
# Leaving the program is covered by the other runs; this one only needs the picture.
kill -KILL "$program"
wait "$program" 2>/dev/null || true

PYTHONPATH="$E2E_DIR" python3 - "$work/screen.ppm" <<'PY' || fail "the screenshot does not show the doubled layout"
import sys
from screenshot import Screenshot

shot = Screenshot(sys.argv[1])
width, height, at = shot.width, shot.height, shot.at

OLIVE, NAVY, BLACK, RED, SILVER = (128, 128, 0), (0, 0, 128), (0, 0, 0), (255, 0, 0), (192, 192, 192)
errors = []
def check(ok, text):
    if not ok:
        errors.append(text)

check((width, height) == (1920, 1080), f"screen {width} x {height}")
# The form: 640 x 455 doubled, placed as on the original screen in doubled pixels.
left, top = (1920 - 1280) // 2, (1080 - 960) // 2 + 50
right, bottom = left + 1280, top + 910
check(at(left, top) == OLIVE and at(right - 1, bottom - 1) == OLIVE, "form corners not olive")
check(at(left - 1, top + 5) == NAVY and at(right, top + 5) == NAVY, "form not 1280 wide at its place")
# Above the form the menu window shows, below it the background.
check(at(left + 5, top - 1) != OLIVE and at(left + 5, bottom) == NAVY, "form not 910 high at its place")
check(at(0, 0) == NAVY and at(1919, 1079) == NAVY, "the background does not fill the screen")

# A doubled 9-pixel column k of the input line starts at left + 2 * (8 + 9 k).
def column(k):
    return left + 2 * (8 + 9 * k)

row_top, row_bottom = top + 2 * 87, top + 2 * 104
def bright_columns(x0, x1):
    return [x for x in range(x0, x1)
            if any(min(at(x, y)) > 200 for y in range(row_top, row_bottom))]

# The typed letters "asd" each lie inside their own column.
for k in range(3):
    check(bright_columns(column(k), column(k + 1)), f"no typed letter in column {k}")
    check(not bright_columns(column(k) - 1, column(k) + 1), f"letter {k} crosses its column edge")

# The wrong-key box (12 x 17, black with the expected letter in red) covers column 3,
# starting one doubled pixel before it.
box_left, box_top = column(3) - 2, row_top
red = [(x, y) for x in range(left, right) for y in range(row_top, row_bottom) if at(x, y) == RED]
check(red, "no red letter")
if red:
    xs, ys = [x for x, _ in red], [y for _, y in red]
    check(box_left <= min(xs) and max(xs) < box_left + 24, f"red letter at x {min(xs)}..{max(xs)}")
    check(box_top <= min(ys) and max(ys) < box_top + 34, f"red letter at y {min(ys)}..{max(ys)}")
check(at(box_left, box_top) == BLACK and at(box_left + 23, box_top + 33) == BLACK,
      "the wrong-key box is not 24 x 34 at column 3")

# The column line (2 pixels, silver) stands just before column 3, four doubled pixels wide
# from the left edge of the box; above the input line it is visible against the olive form.
line_y = top + 2 * 60
silver = [x for x in range(left, right) if at(x, line_y) == SILVER]
check(silver[:4] == [column(3) - 2 + k for k in range(4)] if silver else False,
      f"column line at {silver[:6]}, expected {column(3) - 2}")

for e in errors:
    print("scale run:", e, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
echo "scale run: ok"
