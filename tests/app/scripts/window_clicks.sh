#!/usr/bin/env bash
# Plays the first run in a window of the current X display, clicking with
# real pointer events where the notices' buttons stand (notice 1 and 3:
# OK at 813,440; notice 2: "I agree" at 743,430; the window is 853 x 480)
# until the game has run its frames. Usage: window_clicks.sh GAME DIR
set -u
game=$1
dir=$2
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
export ZORLETS_DRAWING=pixman
# Under the leak checker, what the desktop libraries keep is not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/window_leaks.supp"
"$game" --frames 900 --seed 5 --clock 2026-01-05T10:00:00Z --data-dir "$dir/data" --shot 400:"$dir/window.png" \
  --dump-state "$dir/state.json" >"$dir/game.log" 2>&1 &
pid=$!
# The window is looked up at every click: the game's window is the one
# shown, and it is shown anew when it changes to full screen.
while kill -0 "$pid" 2>/dev/null; do
  for at in "813 440" "743 430"; do
    wid=$(xdotool search --onlyvisible --name '^Zorlets$' 2>/dev/null | head -1)
    [ -n "$wid" ] && xdotool mousemove --window "$wid" $at mousedown 1 sleep 0.1 mouseup 1 2>/dev/null
    sleep 0.25
  done
done
wait "$pid"
