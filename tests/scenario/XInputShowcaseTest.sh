#!/usr/bin/env bash
# Plays XInputShowcase.plan: the game in a real window on a private Xvfb server, driven by xdotool. Exits 77
# (skipped) when Xvfb or xdotool is missing.
# Usage: XInputShowcaseTest.sh GAME SOURCE-DIR
set -euo pipefail
game=$1
source=$(cd "$2" && pwd -P)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/packages-dev.txt)"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/gridgami-xinput-XXXXXX")
xvfb=
gamepid=
cleanup() {
  [ -n "$gamepid" ] && kill "$gamepid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Split the plan into the session script and the driver's steps.
steps=0
while IFS= read -r line; do
  case "$line" in
    "#"* | "") ;;
    "x "*)
      echo "screenshot sync/step-$steps.png" >>"$work/session.txt"
      echo "${line#x }" >"$work/step-$steps"
      steps=$((steps + 1)) ;;
    *) echo "${line//SHOWCASE/$source/tests/scenes/popups/showcase.json}" >>"$work/session.txt" ;;
  esac
done <"$source/tests/scenario/XInputShowcase.plan"

# Xvfb picks a free display and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x800x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

cd "$work"
# SDL's D-Bus connection keeps a buffer to the end, which the leak checker of a sanitizer build would fail the run for.
echo "leak:libdbus" >lsan.supp
SDL_AUDIODRIVER=dummy LSAN_OPTIONS="suppressions=$work/lsan.supp" \
  "$game" --size 1280x800 --data-dir "$work/data" --script "$work/session.txt" >game.log 2>&1 &
gamepid=$!
wid=
for ((step = 0; step < steps; step++)); do
  # The game writes each step's file when that step is due; a game that ended early has failed a check.
  until [ -f "sync/step-$step.png" ] || ! kill -0 "$gamepid" 2>/dev/null; do sleep 0.01; done
  kill -0 "$gamepid" 2>/dev/null || break
  if [ -z "$wid" ]; then
    wid=$(xdotool search --onlyvisible --name gridgami | tail -n 1)
    xdotool windowfocus --sync "$wid"
  fi
  read -r -a args <"step-$step"
  xdotool "${args[@]/WID/$wid}"
done
status=0
wait "$gamepid" || status=$?
gamepid=
if [ "$status" -ne 0 ]; then
  echo "the game exited with $status:"
  grep -v '^ALSA' game.log || true
  exit 1
fi
