# shellcheck shell=bash
# Sourced inside the X server by the real-window checks that start the game
# in WORK: game_start runs ./pellorin there (standard error to
# WORK/stderr), game_wait_for_window waits for its window, game_f10_until
# sends F10 until a screenshot is written, game_end_with_alt_f4 ends it and
# checks it ended with 0. fail (message) stops the game and the script.

game_start() {
  cd "$work"
  ./pellorin 2>"$work/stderr" &
  pid=$!
  trap game_stop EXIT
}

# A program that does not end on the signal would outlive its server.
game_stop() {
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

fail() { echo "FAIL: $*"; game_stop; exit 1; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/stderr")"; }

# Start-up loads the whole data set: on a loaded machine the window may take
# more than a minute.
game_wait_for_window() {
  local deadline=$((SECONDS + 150))
  until xwininfo -name "Pellorin Umbervaults" 2>/dev/null | grep -q "IsViewable"; do
    alive
    [ "$SECONDS" -lt "$deadline" ] || fail "no window"
    sleep 0.05
  done
}

# F10 until the screenshot FILE is there (or TRIES times a quarter second):
# until the main loop runs the key is not read.
game_f10_until() {
  for _ in $(seq "$2"); do
    alive
    xdotool key --clearmodifiers F10 >/dev/null 2>&1 || true
    sleep 0.25
    [ -f "$1" ] && return 0
  done
  return 1
}

game_end_with_alt_f4() {
  xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "alt+F4 did not end the program"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "alt+F4 ended the program with status $status: $(cat "$work/stderr")"
}
