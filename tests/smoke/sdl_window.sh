#!/usr/bin/env bash
# The real program in a real window: a virtual X server of its own (white
# root), the window found by its title, a screenshot showing it covers the
# whole screen, F1 reaching the program, and a clean end on SIGTERM.
set -euo pipefail
qlb=$1
work=$(mktemp -d)
xvfb=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# -displayfd picks a free display number and writes it once the server is up.
Xvfb -displayfd 3 -screen 0 1280x800x24 -wr -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# In the sanitizer build: the X, GL and D-Bus libraries under SDL keep blocks
# to the end; the program's own code is leak-checked by the replay tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

black() { [ "$(convert "$1" -format '%[fx:maxima]' info:)" = "0" ]; }
import -window root "$work/before.png"
black "$work/before.png" && fail "the empty screen is already black; the check would prove nothing"

# The working directory start-up needs: the configuration, an empty graphics
# resource file (one directory block whose first entry ends the list) and
# the placeholder sound (a canonical WAV header with 200 bytes of silence).
# An empty music folder: the missing start-up music is then only logged (a
# file in a folder that does not exist would get the loader's message box).
mkdir -p "$work/run/gfx" "$work/run/snd/music"
printf 'GRAPHICS = gfx\r\nSOUND = snd\r\nSPEECH = speech\r\nSAVES = saves\r\n' > "$work/run/config.ini"
head -c 792 /dev/zero > "$work/run/gfx/qlbgraph.rsc"
printf '\377' | dd of="$work/run/gfx/qlbgraph.rsc" conv=notrunc status=none
{ printf 'RIFF\354\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\042\126\000\000\104\254\000\000\002\000\020\000data\310\000\000\000'
  head -c 200 /dev/zero; } > "$work/run/error.wav"
# The title's two effects (sounds 6 and 7), its greeting and the first music
# track, silent: a sound that cannot be found would stop the program at the
# sound module's message box.
mkdir -p "$work/run/snd/sounds/fx" "$work/run/snd/music" "$work/run/speech"
printf 'F 1 fx S 7 1 1 a a 2 1 a a 3 1 a a 4 1 a a 5 1 a a 6 1 a a 7 1 a a\n' > "$work/run/master.dta"
cp "$work/run/error.wav" "$work/run/snd/sounds/fx/a.wav"
cp "$work/run/error.wav" "$work/run/speech/hello.wav"
cp "$work/run/error.wav" "$work/run/snd/music/1.mus"
(cd "$work/run" && exec "$qlb") &
pid=$!
wid=
for _ in $(seq 200); do
  wid=$(xdotool search --name '^Quillbee 1\.0l$' 2>/dev/null | head -1) || true
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window titled Quillbee 1.0l"
for _ in $(seq 100); do
  geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "1280x800" ] && break
  sleep 0.05
done
[ "$geometry" = "1280x800" ] || fail "window is $geometry, not the whole 1280x800 screen"
# Full screen asked of the window manager from the first map.
xprop -id "$wid" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN' ||
  fail "the window does not ask to be full screen: $(xprop -id "$wid" _NET_WM_STATE)"

# The letterboxed 800x600 picture covers the screen: the bars beside it are
# black, and no white of the root shows. (Without pictures the screens draw
# little but black; what they do draw may come before the first look.)
covers() {
  convert "$1" -crop 100x800+0+0 "$work/left.png" && convert "$1" -crop 100x800+1180+0 "$work/right.png" &&
    black "$work/left.png" && black "$work/right.png" &&
    [ "$(convert "$1" -format '%[fx:mean < 0.2]' info:)" = "1" ]
}
covered=0
for _ in $(seq 100); do
  import -window root "$work/shot.png"
  if covers "$work/shot.png"; then covered=1; break; fi
  sleep 0.1
done
[ "$covered" = 1 ] || fail "the window does not cover the screen"
[ "$(identify -format '%wx%h' "$work/shot.png")" = "1280x800" ] || fail "screenshot size"

# A key reaches the program: Enter on the player selection chooses "Play",
# and the main menu that opens logs its missing background picture. The key
# is held a moment, as a child's press is, so that a pass sees it down.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
# Space skips what is left of the title (a key cuts each of its waits short)
# until the player selection is up.
for _ in $(seq 100); do
  grep -qi '^mouse2\.bmp error' "$work/run/trouble.dta" 2>/dev/null && break
  xdotool keydown space
  sleep 0.1
  xdotool keyup space
  sleep 0.1
done
# Enter, held as a child holds it, until the main menu is up: a press that
# comes while the player selection is still settling is simply tried again
# (the main menu has no Enter hot key, so a late second press does nothing).
found=0
for _ in $(seq 10); do
  xdotool keydown Return
  sleep 0.3
  xdotool keyup Return
  for _ in $(seq 20); do
    if grep -qi '^mainmenu\.jpg error' "$work/run/trouble.dta" 2>/dev/null; then
      found=1; break 2
    fi
    sleep 0.1
  done
done
[ "$found" = 1 ] || fail "Enter did not reach the program: $(tail -2 "$work/run/trouble.dta" 2>/dev/null)"

kill -TERM "$pid"
rc=0; wait "$pid" || rc=$?
pid=
[ "$rc" = 0 ] || fail "qlb ended with $rc on the system's close"
# A program that cannot open its window says so and ends with a failure.
rc=0
(cd "$work/run" && SDL_VIDEODRIVER=no-such-driver timeout 20 "$qlb") 2>"$work/err" || rc=$?
[ "$rc" = 1 ] || fail "qlb without a video driver ended with $rc: $(cat "$work/err")"
grep -q 'cannot open the window' "$work/err" || fail "no word of the failed start: $(cat "$work/err")"
echo "ok: window $wid $geometry"
