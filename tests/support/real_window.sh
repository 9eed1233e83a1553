# shellcheck shell=bash
# Sourced by the checks that run the real program in a window, on an X
# server of their own (xvfb-run), after isolate.sh:
#   source "$(dirname "$0")/../support/real_window.sh"
# Outside the server: need_tools, program_folder, real_window_environment,
# display_number. Inside it, with the program started by start_program in
# its folder: fail, program_alive, wait_for_window, f10_until and
# end_program.

# Ends the script with a message when a tool is missing.
need_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
  done
}

# Lays out DIR as the program is installed: the program, the engine library
# and "Data". The program keeps its settings and "Stats.dat" in its folder,
# so a new folder is a new user's. "copy" copies the data, which the
# program then cannot change in the build; otherwise it is linked.
program_folder() {
  local dir="$1" host="$2" library="$3" data="$4" how="${5:-link}"
  mkdir -p "$dir"
  cp "$host" "$library" "$dir/"
  if [ "$how" = copy ]; then
    cp -R "$data" "$dir/Data"
  else
    ln -s "$(cd "$data" && pwd)" "$dir/Data"
  fi
}

# SDL's own video driver for a real window, no sound device.
real_window_environment() {
  unset SDL_VIDEODRIVER SDL_AUDIODRIVER PELLORIN_HEADLESS
  export SDL_AUDIODRIVER=dummy
  # The X client libraries keep blocks to the end that a sanitizer build's
  # leak check reports; the headless tests check our own code for leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Where xvfb-run -a starts its search for a free display: parallel runs
# start apart.
display_number() {
  echo $((100 + RANDOM % 20000))
}

# Starts ./pellorin of the current folder in the background, its standard
# error in ERRORS; the program is killed when the script ends.
start_program() {
  program_errors="$1"
  ./pellorin 2>"$program_errors" &
  program_pid=$!
  trap 'kill "$program_pid" 2>/dev/null || true' EXIT
}

# fail_label, when set, names the run in the messages.
fail() {
  echo "FAIL${fail_label:+ ($fail_label)}: $*"
  kill "$program_pid" 2>/dev/null
  exit 1
}

program_alive() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$program_errors")"
}

# Waits up to SECONDS for the game's window to be viewable; window_geometry
# is then "x y width height". Start-up loads the whole data set: on a
# loaded 2-core machine, beside other tests (sanitizer builds among them),
# the window has come after more than a minute.
wait_for_window() {
  local seconds="$1" deadline=$((SECONDS + $1))
  window_geometry=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    window_geometry="$(xwininfo -name "Pellorin Umbervaults" 2>/dev/null |
      awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
           /Map State: IsViewable/{v=1} END{if (v) print x, y, w, h}')" || true
    [ -n "$window_geometry" ] && break
    program_alive
    sleep 0.05
  done
  [ -n "$window_geometry" ] || fail "no window in $seconds s"
}

# F10 until the screenshot FILE is there (or TRIES times a quarter second):
# until the main loop runs the key is not read.
f10_until() {
  local file="$1" tries="$2"
  for _ in $(seq "$tries"); do
    program_alive
    xdotool key --clearmodifiers F10 >/dev/null 2>&1 || true
    sleep 0.25
    [ -f "$file" ] && return 0
  done
  return 1
}

# After the step that ends the program (WHAT, as the messages name it): it
# ends within 10 s with status 0.
end_program() {
  local what="$1" status=0
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "$what did not end the program"
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what ended the program with status $status: $(cat "$program_errors")"
}
