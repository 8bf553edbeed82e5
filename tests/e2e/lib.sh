# Shared helpers for the end-to-end runs: a desktop session with the Czech layout, and a
# student who types through real key presses. A session is one of
#   x11     Xvfb alone, no window manager (start_display or start_session x11);
#   x11-wm  Xvfb with the openbox window manager;
#   sway    the sway Wayland compositor, headless; keys come through wtype's virtual
#           keyboard. sway refuses to run as root, so as root it and the program run as
#           the unprivileged user $E2E_USER, created on first use.
set -euo pipefail

E2E_DISPLAY_NUMBER=${E2E_DISPLAY_NUMBER:-97}
E2E_USER=${E2E_USER:-vorlen-e2e}
export DISPLAY=":$E2E_DISPLAY_NUMBER"
export QT_QPA_PLATFORM=xcb
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SWAYSOCK # a session of the caller's own is not the one under test
SESSION=x11
SESSION_PIDS=()
CAPS_LOCK=0
E2E_TMP=$(mktemp -d)
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
KIT_SOURCES=$(cd "$E2E_DIR/../../kit" && pwd)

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
  SESSION_PIDS+=($!)
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  setxkbmap cz
}

# Starts a session of the given kind with a screen of WIDTHxHEIGHT.
start_session() {
  SESSION=$1
  local size=${2:-1024x768}
  case "$SESSION" in
    x11) start_display "${size}x24" ;;
    x11-wm)
      start_display "${size}x24"
      openbox --sm-disable >/dev/null 2>&1 &
      SESSION_PIDS+=($!)
      # openbox announces itself on the root window once it manages the screen.
      for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
      done
      fail "openbox did not start"
      ;;
    sway) start_sway "$size" ;;
    *) fail "unknown session $SESSION" ;;
  esac
}

# The command that runs a program as the session's user: $E2E_USER when root, else the
# caller, in a clean environment that names the session's sockets. Arrays can be exec'd,
# so a program started through it keeps its process id.
user_command() {
  AS_USER=()
  [ "$(id -u)" -eq 0 ] && AS_USER=(setpriv --reuid="$E2E_USER" --regid="$E2E_USER" --clear-groups)
  AS_USER+=(env -i LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin HOME="$E2E_TMP/home"
    XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" SDL_AUDIODRIVER=dummy)
  [ -n "${WAYLAND_DISPLAY:-}" ] && AS_USER+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY" SWAYSOCK="$SWAYSOCK")
  local name
  for name in $(compgen -e | grep '^VORLEN_' || true); do AS_USER+=("$name=${!name}"); done
}

as_user() { "${AS_USER[@]}" "$@"; }

# Headless sway with one output of WIDTHxHEIGHT and the Czech layout for its keyboards.
# Its own background is grey, so that only the program can paint the screen navy.
start_sway() {
  local size=$1 socket
  if [ "$(id -u)" -eq 0 ]; then
    id "$E2E_USER" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$E2E_USER"
    chown "$E2E_USER:" "$E2E_TMP" "$XDG_RUNTIME_DIR"
  fi
  user_command
  as_user mkdir -p "$E2E_TMP/home"
  cat > "$E2E_TMP/sway.conf" <<EOF
output HEADLESS-1 resolution $size background #404040 solid_color
input type:keyboard xkb_layout cz
default_border none
default_floating_border none
xwayland disable
EOF
  "${AS_USER[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$E2E_TMP/sway.conf" > "$E2E_TMP/sway.log" 2>&1 &
  SESSION_PIDS+=($!)
  for _ in $(seq 100); do
    socket=$(cd "$XDG_RUNTIME_DIR" && ls wayland-? 2>/dev/null | head -n 1 || true)
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    [ -n "$socket" ] && [ -n "$SWAYSOCK" ] && break
    sleep 0.1
  done
  [ -n "$socket" ] || { cat "$E2E_TMP/sway.log" >&2; fail "sway did not start"; }
  export WAYLAND_DISPLAY=$socket SWAYSOCK QT_QPA_PLATFORM=wayland
  user_command
  # A seat without a keyboard gains one with each wtype call, and a key pressed before
  # the program has bound that keyboard is lost. An idle virtual keyboard keeps one there.
  "${AS_USER[@]}" wtype -s 3600000 &
  SESSION_PIDS+=($!)
  sleep 0.3
}

# Ends what the session started (the display server: Xvfb or sway, and its helpers).
stop_display() {
  local pid
  for pid in "${SESSION_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${SESSION_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}

# Starts BINARY in the working directory WORK with the student's arguments, in the
# background; its process id is left in $program. Under sway the program runs as the
# session's user, from a copy it can read, on a working directory it owns.
start_vorlen() {
  local binary=$1 work=$2
  shift 2
  if [ "$SESSION" = sway ]; then
    mkdir -p "$E2E_TMP/bin"
    cp "$binary" "$E2E_TMP/bin/"
    [ "$(id -u)" -eq 0 ] && chown -R "$E2E_USER:" "$work" "$E2E_TMP/bin"
    (cd "$work" && exec "${AS_USER[@]}" "$E2E_TMP/bin/$(basename "$binary")" "$@") &
  else
    (cd "$work" && exec "$binary" "$@") &
  fi
  program=$!
}

# Waits up to 20 seconds for the program to end; fails unless it ends with exit code 0.
expect_program_ends() {
  local deadline=$((SECONDS + 20)) status=0
  while kill -0 "$program" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  kill -0 "$program" 2>/dev/null && fail "the program did not end"
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}

# The title and con id of each visible window under sway, one a line.
sway_windows() {
  as_user swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("pid") and node.get("visible"):
        print(node["id"], node.get("name") or "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# Waits for a window whose title starts with $1, gives it the input focus, prints its id.
focus_window() {
  local id="" deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if [ "$SESSION" = sway ]; then
      id=$(sway_windows | awk -v t="$1" 'index(substr($0, index($0, " ") + 1), t) == 1 { print $1 }' | tail -n 1)
    else
      id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | tail -n 1 || true)
    fi
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window '$1'" >&2; return 1; }
  case "$SESSION" in
    sway) as_user swaymsg "[con_id=$id] focus" >/dev/null ;;
    # A window manager decides the focus itself: it is asked to activate the window.
    x11-wm) xdotool windowactivate --sync "$id" ;;
    x11) xdotool windowfocus --sync "$id" ;;
  esac
  echo "$id"
}

# Fails unless a visible window has exactly this title, as the window manager sees it.
expect_title() {
  if [ "$SESSION" = sway ]; then
    sway_windows | cut -d ' ' -f 2- | grep -qxF "$1" ||
      fail "no window titled exactly '$1'; titles: $(sway_windows | cut -d ' ' -f 2- | tr '\n' '|')"
    return 0
  fi
  xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || {
    echo "titles: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
    fail "no window titled exactly '$1'"
  }
}

# wtype arguments for keys named as xdotool names them: Return, alt+q, shift+Tab.
wtype_keys() {
  local key mods name mod
  local args=()
  for key in "$@"; do
    mods=()
    while [[ "$key" == *+* ]]; do
      mods+=("${key%%+*}")
      key=${key#*+}
    done
    for mod in "${mods[@]}"; do args+=(-M "$mod"); done
    args+=(-k "$key")
    for mod in "${mods[@]}"; do args+=(-m "$mod"); done
  done
  printf '%s\n' "${args[@]}"
}

# Sends wtype arguments as one virtual keyboard. wtype brings its own keymap, one keysym a
# key, so the compositor's Czech layout does not apply to it. Its keys do not change the
# locks (a Caps_Lock key press locks nothing); the keyboard reports its own modifiers,
# so with Caps Lock switched on every call carries the lock.
wtype_send() {
  local lock=()
  [ "$CAPS_LOCK" -eq 1 ] && lock=(-M capslock)
  as_user wtype "${lock[@]}" "$@"
}

press() {
  if [ "$SESSION" = sway ]; then
    local args key
    args=()
    for key in "$@"; do
      mapfile -t -O "${#args[@]}" args < <(wtype_keys "$key")
      args+=(-s 40)
    done
    wtype_send "${args[@]}"
  else
    xdotool key --delay 40 "$@"
  fi
  sleep 0.15
}

# Types text on the Czech layout as a typist does: letters by their keys, the Czech letters
# of the number row by their keys, capitals with Shift, ť ď ň ó and accented capitals
# through the dead caron or acute, Ů through the dead ring.
type_czech() {
  if [ "$SESSION" = sway ]; then
    type_czech_wtype "$1"
    return
  fi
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

# The same through wtype. Its virtual keyboard types keysyms, so a Czech letter is its own
# keysym; with the lock on it arrives as the capital xkb makes of it, as on the real layout.
# A capital is its keysym with Shift held: Shift alone changes nothing on a wtype key.
type_czech_wtype() {
  local text=$1 i c
  local args=()
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      ' ') args+=(-k space) ;;
      $'\n') args+=(-k Return) ;;
      ě) args+=(-k ecaron) ;; š) args+=(-k scaron) ;; č) args+=(-k ccaron) ;;
      ř) args+=(-k rcaron) ;; ž) args+=(-k zcaron) ;; ý) args+=(-k yacute) ;;
      á) args+=(-k aacute) ;; í) args+=(-k iacute) ;; é) args+=(-k eacute) ;;
      ů) args+=(-k uring) ;; ú) args+=(-k uacute) ;;
      ť) args+=(-k dead_caron -k t) ;; ď) args+=(-k dead_caron -k d) ;;
      ň) args+=(-k dead_caron -k n) ;;
      ó) args+=(-k dead_acute -k o) ;;
      Ů) args+=(-M shift -k dead_abovering -k U -m shift) ;;
      Ě) args+=(-k dead_caron -M shift -k E -m shift) ;;
      Š) args+=(-k dead_caron -M shift -k S -m shift) ;;
      Č) args+=(-k dead_caron -M shift -k C -m shift) ;;
      Ř) args+=(-k dead_caron -M shift -k R -m shift) ;;
      Ž) args+=(-k dead_caron -M shift -k Z -m shift) ;;
      Ť) args+=(-k dead_caron -M shift -k T -m shift) ;;
      [A-Z]) args+=(-M shift -k "$c" -m shift) ;;
      [a-z]) args+=(-k "$c") ;;
      .) args+=(-k period) ;; ,) args+=(-k comma) ;;
      *) echo "type_czech: no key for '$c'" >&2; return 1 ;;
    esac
    args+=(-s 30)
  done
  wtype_send "${args[@]}"
}

# Switches Caps Lock on as a student might have left it.
switch_caps_lock_on() {
  if [ "$SESSION" = sway ]; then
    CAPS_LOCK=1
  else
    xdotool key Caps_Lock
    caps_lock_on || fail "Caps Lock could not be switched on"
  fi
}

caps_lock_on() { xset q | grep -q 'Caps Lock: *on'; }

# Saves the whole screen as a binary PPM.
screenshot() {
  if [ "$SESSION" = sway ]; then
    as_user grim -t ppm "$E2E_TMP/screen.ppm"
    cp "$E2E_TMP/screen.ppm" "$1"
  else
    import -window root -depth 8 "$1"
  fi
}

# Fails unless the screenshot shows the navy background to the corners and the menu,
# 640 x 472 at the given multiple in its silver frame under the purple header, in the
# middle of the screen.
expect_menu_centred() {
  PYTHONPATH="$E2E_DIR" python3 - "$1" "$2" <<'PY' || fail "the menu does not stand centred on the navy screen"
import sys
from screenshot import Screenshot

shot = Screenshot(sys.argv[1])
scale = int(sys.argv[2])
width, height, at = shot.width, shot.height, shot.at
NAVY, SILVER, PURPLE = (0, 0, 128), (192, 192, 192), (128, 0, 128)

errors = []
corners = [(0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)]
if any(at(x, y) != NAVY for x, y in corners):
    errors.append(f"corners {[at(x, y) for x, y in corners]}, not navy")
rows = [y for y in range(height) if not shot.row_is(y, NAVY)]
cols = [x for x in range(width) if any(at(x, y) != NAVY for y in rows[::4])] if rows else []
if not rows or not cols:
    errors.append("nothing but navy on the screen")
else:
    left, right, top, bottom = cols[0], cols[-1] + 1, rows[0], rows[-1] + 1
    print(f"screen {width} x {height}, menu {right - left} x {bottom - top} at {left},{top}")
    if (right - left, bottom - top) != (640 * scale, 472 * scale):
        errors.append(f"menu {right - left} x {bottom - top}, expected {640 * scale} x {472 * scale}")
    dx, dy = (left + right - width) / 2, (top + bottom - height) / 2
    if abs(dx) > 3 or abs(dy) > 3:
        errors.append(f"menu centre off the screen centre by {dx}, {dy}")
    # A silver frame under a purple header that spans the menu.
    frame = [(left, bottom - 1), (right - 1, bottom - 1), (right - 1, (top + bottom) // 2),
             (left + 2 * scale, top + 30 * scale)]
    if any(at(x, y) != SILVER for x, y in frame):
        errors.append(f"frame {[at(x, y) for x, y in frame]}, not silver")
    header = [(left, top), (right - 1, top + 5 * scale), ((left + right) // 2, top + 15 * scale)]
    if any(at(x, y) != PURPLE for x, y in header):
        errors.append(f"header {[at(x, y) for x, y in header]}, not purple")
for e in errors:
    print("menu check:", e, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
}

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
