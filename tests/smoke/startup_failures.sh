#!/usr/bin/env bash
# Start-up failures reach the user and the caller: with no display the
# program refuses to run unseen; with no sound device its message boxes,
# which cannot be shown without a display, come out on standard error; both
# end with a non-zero status. No X server is needed.
set -uo pipefail
qlb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The working directory start-up needs (as in sdl_window.sh).
mkdir -p "$work/run/gfx" "$work/run/snd/music"
printf 'GRAPHICS = gfx\r\nSOUND = snd\r\nSPEECH = speech\r\nSAVES = saves\r\n' > "$work/run/config.ini"
head -c 792 /dev/zero > "$work/run/gfx/qlbgraph.rsc"
printf '\377' | dd of="$work/run/gfx/qlbgraph.rsc" conv=notrunc status=none
{ printf 'RIFF\354\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\042\126\000\000\104\254\000\000\002\000\020\000data\310\000\000\000'
  head -c 200 /dev/zero; } > "$work/run/error.wav"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# No display at all: SDL would fall back to a driver that shows nothing.
(cd "$work/run" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
   timeout 30 "$qlb") >"$work/out1" 2>"$work/err1"
status=$?
[ "$status" -ne 124 ] || fail "without a display the program ran on unseen"
[ "$status" -ne 0 ] || fail "without a display the program ended with status 0"
grep -qi "display" "$work/err1" || fail "without a display nothing says why: $(cat "$work/err1")"

# A display nobody sees, asked for, and no sound device: the boxes reach
# standard error with their caption and text.
(cd "$work/run" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-driver timeout 30 "$qlb") \
  >"$work/out2" 2>"$work/err2"
status=$?
[ "$status" -ne 124 ] || fail "without a sound device the program did not end"
[ "$status" -ne 0 ] || fail "without a sound device the program ended with status 0"
grep -q "qlb: Quillbee 1.0l: DirectSound init error" "$work/err2" ||
  fail "the sound device's message did not reach standard error: $(cat "$work/err2")"
echo "start-up failures are told"
