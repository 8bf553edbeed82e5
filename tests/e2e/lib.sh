# Shared helpers for the end-to-end runs: a virtual X display with the Czech layout, and
# a student who types through real key presses.
set -euo pipefail

E2E_DISPLAY_NUMBER=${E2E_DISPLAY_NUMBER:-97}
export DISPLAY=":$E2E_DISPLAY_NUMBER"
export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy
XVFB_PID=""
export XDG_RUNTIME_DIR=$(mktemp -d)
KIT_SOURCES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../kit" && pwd)

# A complete working directory of a course, built from the kit without recordings.
make_course() {
  local build=$1 edition=$2 dir=$3
  QT_QPA_PLATFORM=offscreen "$build/kit/tool/vorlen-kit" "$KIT_SOURCES" "$dir" --edition "$edition" --no-dictation >/dev/null
}

# Starts the virtual display; the screen size may be given (width x height x depth).
start_display() {
  local size=${1:-1024x768x24}
  rm -f "/tmp/.X11-unix/X$E2E_DISPLAY_NUMBER" "/tmp/.X$E2E_DISPLAY_NUMBER-lock"
  # Without -noreset the server drops the keyboard layout whenever the last client leaves.
  Xvfb "$DISPLAY" -noreset -screen 0 "$size" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  setxkbmap cz
}

stop_display() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
}

# Waits for a window whose title starts with $1, gives it the input focus, prints its id.
focus_window() {
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | tail -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window '$1'" >&2; return 1; }
  xdotool windowfocus --sync "$id"
  echo "$id"
}

# Fails unless a visible window has exactly this title, as the window manager sees it.
expect_title() {
  xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || {
    echo "titles: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
    fail "no window titled exactly '$1'"
  }
}

press() { xdotool key --delay 40 "$@"; sleep 0.15; }

# Types text on the Czech layout as a typist does: letters by their keys, the Czech letters
# of the number row by their keycodes, capitals with Shift, ť ď ň ó and accented capitals
# through the dead caron or acute, Ů through the dead ring.
type_czech() {
  local text=$1 i c
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      ' ') xdotool key space ;;
      $'\n') xdotool key Return ;;
      ě) xdotool key 11 ;; š) xdotool key 12 ;; č) xdotool key 13 ;; ř) xdotool key 14 ;;
      ž) xdotool key 15 ;; ý) xdotool key 16 ;; á) xdotool key 17 ;; í) xdotool key 18 ;;
      é) xdotool key 19 ;; ů) xdotool key 47 ;; ú) xdotool key 34 ;;
      ť) xdotool key shift+21 t ;; ď) xdotool key shift+21 d ;; ň) xdotool key shift+21 n ;;
      ó) xdotool key 21 o ;;
      Ů) xdotool key shift+49 shift+u ;;
      Ě) xdotool key shift+21 shift+e ;; Š) xdotool key shift+21 shift+s ;;
      Č) xdotool key shift+21 shift+c ;; Ř) xdotool key shift+21 shift+r ;;
      Ž) xdotool key shift+21 shift+z ;; Ť) xdotool key shift+21 shift+t ;;
      [A-Z]) xdotool key "shift+$(echo "$c" | tr 'A-Z' 'a-z')" ;;
      [a-z]) xdotool key "$c" ;;
      .) xdotool key period ;; ,) xdotool key comma ;;
      *) echo "type_czech: no key for '$c'" >&2; return 1 ;;
    esac
    sleep 0.03
  done
}

caps_lock_on() { xset q | grep -q 'Caps Lock: *on'; }

# Decodes the scrambled records of a student file: one line per record.
decode_records() {
  python3 - "$1" <<'PY'
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
body = [l for l in lines[1:] if l]
for a, b in zip(body[0::2], body[1::2]):
    print(bytes(x ^ 0x5A for x in a).decode('ascii'), bytes(x ^ 0x5A for x in b).decode('ascii'))
PY
}

fail() { echo "E2E FAILED: $*" >&2; exit 1; }
