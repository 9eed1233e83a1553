# shellcheck shell=bash disable=SC2154
# Sourced by the checks that run the real program in a window, on an X
# server of their own (xvfb-run), after isolate.sh:
#   source "$(dirname "$0")/../support/real_window.sh"
# Outside the server: need_tools, program_folder, real_window_environment,
# display_number, shots_folder, play_copy_on_own_server and
# play_self_on_own_server. Inside it, with the program started by
# start_program (or start_inside) in its folder: fail, program_alive,
# wait_for_window, f10_until and end_program; with trace and shots set,
# shot, await, await_prefix, key_until, focus_game_window, key, point,
# open_level_editor and alt_f4_in_main_menu (trace and shots are the
# sourcing script's); after the run, expect_sections. A script whose
# pictures share their folder with another's sets shot_prefix before
# sourcing: its pictures' names begin with it, and only those are emptied.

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
# program then cannot change in the build (without the game's mark when
# designer_copy is set: the level editor changes its rounds); otherwise its
# entries are linked.
program_folder() {
  local dir="$1" host="$2" library="$3" data="$4" how="${5:-link}"
  mkdir -p "$dir"
  cp "$host" "$library" "$dir/"
  if [ "$how" = copy ]; then
    cp -R "$data" "$dir/Data"
    [ -z "${designer_copy:-}" ] || rm -f "$dir/Data/Game Data.txt"
  else
    link_game_data "$data" "$dir/Data"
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

# The X server's arguments for a screen of SIZE (800x600 unless given). It
# does not reset when its last client leaves (as it does by default): the
# checks' own short clients (xwininfo, xdotool) come and go while the
# program starts, and a program that connected during a reset kept its
# connection but lost its window, which then never showed.
xvfb_server_args() {
  echo "-screen 0 ${1:-800x600}x24 -noreset"
}

# Makes DIR the folder of a run's pictures, empty of the last run's
# (those beginning with shot_prefix), and prints its absolute path.
shots_folder() {
  mkdir -p "$1"
  rm -f "$1/${shot_prefix:-}"*.png
  (cd "$1" && pwd)
}

# Runs SCRIPT --inside GAME TRACE SHOTS under bash on an 800 x 600 X server
# of its own (the picture is not scaled there, so window and game
# coordinates agree), in the real window's environment: GAME is a copy of
# the program's folder made in $isolated (isolate.sh), with a copied
# "Data", TRACE the interface trace there, SHOTS the emptied pictures'
# folder. Sets game to that folder.
play_copy_on_own_server() {
  local script="$1" host="$2" library="$3" data="$4" shots
  game="$isolated/game"
  program_folder "$game" "$host" "$library" "$data" copy
  shots="$(shots_folder "$5")"
  (
    real_window_environment
    export PELLORIN_UI_TRACE="$isolated/trace.txt"
    # A run's steps wait for lines of its own trace: a script that plays
    # several runs must not find the last run's lines there.
    rm -f "$PELLORIN_UI_TRACE"
    xvfb-run -a -n "$(display_number)" -s "$(xvfb_server_args)" \
      bash "$script" --inside "$game" "$PELLORIN_UI_TRACE" "$shots"
  )
}

# Outside the server, a script's whole run of itself: the tools the steps
# use, user folders of its own (isolate.sh, which sets isolated), then
# play_copy_on_own_server HOST LIBRARY DATA SHOTS with the script as SCRIPT.
play_self_on_own_server() {
  need_tools xvfb-run xdotool import
  source "$(dirname "${BASH_SOURCE[0]}")/isolate.sh"
  play_copy_on_own_server "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" "$@"
}

# Inside the server, with the arguments --inside GAME TRACE SHOTS: sets
# game, trace and shots and starts the program in GAME.
start_inside() {
  game="$2"; trace="$3"; shots="$4"
  cd "$game" || exit 1
  start_program "$game/stderr"
}

# Starts ./pellorin of the current folder in the background, its standard
# error in ERRORS; the program is ended when the script ends.
start_program() {
  program_errors="$1"
  ./pellorin 2>"$program_errors" &
  program_pid=$!
  trap stop_program EXIT
}

# Ends the program and waits for it (10 s at most, then it is killed): a
# program still saving on its way out would write into a folder the caller
# is removing.
stop_program() {
  kill "$program_pid" 2>/dev/null || return 0
  local tenths
  for ((tenths = 0; tenths < 100; tenths++)); do
    kill -0 "$program_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$program_pid" 2>/dev/null || true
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
  if [ -z "$window_geometry" ]; then
    # What the server shows instead, and what the program said.
    xwininfo -root -children 2>&1 | tail -n +6 >&2 || true
    tail -n 5 "$program_errors" >&2 || true
    # Which server the program talks to, and where it waits.
    echo "script's DISPLAY=$DISPLAY; the program's: $(tr '\0' '\n' < "/proc/$program_pid/environ" 2>/dev/null | grep '^DISPLAY=')" >&2
    ss -xp 2>/dev/null | grep -F "pid=$program_pid," | grep -i x11 >&2 || true
    if command -v gdb >/dev/null; then
      timeout 60 gdb -p "$program_pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^(#|Thread)' | head -n 80 >&2 || true
    fi
    fail "no window in $seconds s"
  fi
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

# Steps driven by the interface trace (PELLORIN_UI_TRACE, in $trace), with a
# picture of the screen per step in $shots.

step=0
# A picture of the screen as the step's NAME. A trace line comes as its
# window opens, before the frame that shows it: the picture is taken a
# moment later (it is only looked at).
shot() {
  sleep 0.5
  step=$((step + 1))
  import -window root "$shots/${shot_prefix:-}$(printf %02d "$step")-$1.png" || fail "no picture of the screen"
}

# Waits up to SECONDS for the COUNT-th trace line reading LINE, then takes
# the step's picture under NAME.
await() {
  await_lines whole "$@"
}

# The same for lines beginning with PREFIX (a window titled by its file).
await_prefix() {
  await_lines prefix "$@"
}

# True once the trace holds COUNT lines reading LINE (MATCH whole) or
# beginning with it (MATCH prefix).
trace_has() {
  local match="$1" line="$2" count="$3"
  [ -f "$trace" ] && [ "$(awk -v how="$match" -v line="$line" '
    (how == "whole" ? $0 == line : index($0, line) == 1) { n++ } END { print n + 0 }' "$trace")" -ge "$count" ]
}

await_lines() {
  local match="$1" line="$2" count="$3" seconds="$4" name="$5" deadline=$((SECONDS + $4))
  until trace_has "$match" "$line" "$count"; do
    program_alive
    [ "$SECONDS" -lt "$deadline" ] || fail "no \"$line\" (number $count) in $seconds s; the trace: $(cat "$trace" 2>/dev/null)"
    sleep 0.05
  done
  shot "$name"
}

# Presses KEY, and again every other second, until the COUNT-th trace line reading
# LINE (up to SECONDS), then takes the step's picture NAME: a page takes
# keys only after a delay counted in game time, which runs slower on a
# loaded machine.
key_until() {
  local key="$1" line="$2" count="$3" seconds="$4" name="$5" deadline=$((SECONDS + $4)) next=0
  until trace_has whole "$line" "$count"; do
    program_alive
    [ "$SECONDS" -lt "$deadline" ] || fail "no \"$line\" (number $count) after $key in $seconds s; the trace: $(cat "$trace" 2>/dev/null)"
    if [ "$SECONDS" -ge "$next" ]; then
      key "$key"
      next=$((SECONDS + 2))
    fi
    sleep 0.05
  done
  shot "$name"
}

# The game's window in $window, with the keyboard's focus.
focus_game_window() {
  window="$(xdotool search --sync --name "Pellorin Umbervaults" | head -n 1)"
  xdotool windowfocus --sync "$window"
}

key() { xdotool key --clearmodifiers "$@"; }
# The pointer to X Y of the game's window.
point() { xdotool mousemove --window "$window" --sync "$1" "$2"; }

# From the start to the level editor taking input: the main menu, F6, and
# Return once the editor's page "Editor" takes keys (a moment after it
# shows); the next input comes with the picture's half second after it.
open_level_editor() {
  # Start-up loads the whole data set; beside other tests on a loaded
  # machine, a sanitizer build has taken more than a minute.
  await "State: MainMenu" 1 150 main-menu
  focus_game_window
  key F6
  await "Tutorial: Editor" 1 20 editor-page
  sleep 0.7
  key_until Return "Closed: CTutorialPageWindow" 1 30 editor
}

# After the run: ends the script when the settings FILE (lines may end in
# CR LF) has no section of one of the NAMEs.
expect_sections() {
  local file="$1" name
  shift
  for name; do
    grep -qxF "[$name]" <(tr -d '\r' <"$file" 2>/dev/null) ||
      { echo "FAIL: \"$(basename "$file")\" has no section \"$name\": $(cat "$file" 2>&1)"; exit 1; }
  done
}

# Once the main menu is back (the COUNT-th time), alt+F4 ends the program
# with status 0.
alt_f4_in_main_menu() {
  await "State: MainMenu" "$1" 20 main-menu-last
  key alt+F4
  end_program "alt+F4"
}
