#!/usr/bin/env bash
# Hand-made hostile files, one row per case: the play driver (the whole game
# object, headless) runs once on a clean work folder (the plain start), then
# once per case on a work folder holding the case's files, made at test time
# by make_hostile_files.py; a row that needs the loading screen, which the
# play driver skips, runs the real program with "/exit" in a copy of its
# folder instead, beside a plain start of its own. Each row must stay within the budget beside the
# plain start (BUDGET_CPU_S more seconds of CPU, or a row's own cpu_budget_s, BUDGET_RSS_MB (rss_budget_mb) more MB of
# peak memory: a stall or a file unpacked whole is minutes and hundreds of
# MB), end normally, report what it refused naming the file, and keep what
# the player had. The wall-clock limit (LIMIT_S) only ends a run that
# stalls. Each row prints its figures beside the plain start's.
# Usage: hostile_files.sh PLAYTEST HOST LIBRARY DATA [CASE...]   (no case: every case)
set -euo pipefail
playtest="$1"; host="$2"; library="$3"; data="$4"; shift 4
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/isolate.sh"
export PELLORIN_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

BUDGET_CPU_S=5
BUDGET_RSS_MB=100
LIMIT_S=60
# From a SIGTERM to the end of the run (wall-clock, so with room for a
# loaded machine): a walk that does not look at the quit is seconds.
SIGNAL_LIMIT_MS=300

# Every row, in the order they run. A row is a function row_<case> that
# checks the run's result; setup is make_hostile_files.py <case>.
# (A sound past the limit is no row: the play driver has no audio output, so
# it loads no sound; SoundTest.ASoundPastAMinuteIsRefusedAndACutOneIsSaid
# loads one through the recording output.)
# One value per run of a stored game, a record and a player that no game
# can make or that does not read (stats-value-N: make_hostile_files.py's
# table); a suspend, an exit save and a settings save on a full disk; each
# structural line of a played Stats.dat damaged, one per run
# (stats-structure-N, made from the played file's lines by
# make_hostile_files.py) and a byte-order mark; a designer's own item of
# each kind that does not read beside good ones of every kind (own-item-KIND:
# make_hostile_files.py's table); a designer's set cut where each of its
# rounds begins (cut-set-N) and one packed as the editor saves it, opened
# through the editor's list browser.
# (A file replaced while the game runs: StatsTest.AFileReplacedWhileTheGameRunsIsKeptBesideAtTheNextSave)
cases=(links many-sets-players jpeg-scans short-lines packed-set big-settings suspended-letter impossible-records
  look-alike $(python3 "$here/make_hostile_files.py" stats-values -) suspend-disk-full exit-save-disk-full
  settings-disk-full $(python3 "$here/make_hostile_files.py" stats-structures -) stats-byte-order-mark stats-largest
  $(python3 "$here/make_hostile_files.py" own-items -) $(python3 "$here/make_hostile_files.py" cut-sets -))

work_root="$(mktemp -d)"
failures=0

# run NAME ARGS...: the play driver on $work_root/NAME/work (made before),
# its reports in NAME/stderr, its summary in NAME/json, its figures in
# NAME/usage ("cpu seconds" "peak KB"); the status is echoed.
run() {
  local name="$1"; shift
  local dir="$work_root/$name" status=0
  if [ "${1:-}" = "/exit" ]; then
    # The real program in a copy of its folder (the data linked in).
    cp "$host" "$library" "$dir/work/"
    link_game_data "$data" "$dir/work/Data"
    (cd "$dir/work" && timeout -k 5 "$LIMIT_S" /usr/bin/time -o "$dir/usage" -f "%U %S %M %x" \
      ./"$(basename "$host")" /exit >"$dir/json" 2>"$dir/stderr") || status=$?
  else
    # A row that answers a question itself (a confirmation is a box too)
    # sets keep_boxes.
    local answer=(--answer-boxes)
    [ -z "${keep_boxes:-}" ] || answer=()
    timeout -k 5 "$LIMIT_S" /usr/bin/time -o "$dir/usage" -f "%U %S %M %x" \
      "$playtest" --work "$dir/work" "${answer[@]}" --json "$@" >"$dir/json" 2>"$dir/stderr" || status=$?
  fi
  echo "$status"
}
usage_of() { # dir -> "cpu_ms rss_kb"
  awk 'NR==1 && NF>=3 { printf "%d %d\n", ($1 + $2) * 1000, $3 }' "$1/usage" 2>/dev/null || echo "0 0"
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The player's sets folder, every file's name and bytes (links not followed).
rounds_print() {
  [ -d "$1/Rounds" ] || { echo none; return; }
  (cd "$1/Rounds" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum | sha256sum)
}
# What the row's run showed, for its checks.
reported() { grep -q -- "$1" "$dir/stderr"; }
window() { grep -q "\"windows\": \[[^]]*\"$1\"" "$dir/json"; }

# plain_start NAME ARGS...: the plain start of that runner, its figures in
# plain_cpu and plain_rss.
plain_start() {
  local name="$1"; shift
  mkdir -p "$work_root/$name/work"
  status="$(run "$name" "$@")"
  [ "$status" -eq 0 ] || { echo "FAIL: the plain start ended with $status: $(tail -5 "$work_root/$name/stderr")"; exit 1; }
  read -r plain_cpu plain_rss <<<"$(usage_of "$work_root/$name")"
  echo "plain start ($*): $((plain_cpu)) ms of CPU, $((plain_rss / 1024)) MB"
}
plain_start plain --menu --updates 30
driver_cpu=$plain_cpu driver_rss=$plain_rss
host_cpu="" host_rss=""

# ---- the rows -----------------------------------------------------------------------------------------

row_links() { # sets folder links to "." twice and to a large folder
  args=(--menu --updates 30)
  check() { [ -L "$dir/work/Rounds/loop" ] && [ -L "$dir/work/Rounds/usr" ] || fail "links: the player's links are gone"; }
}
# again NAME ARGS...: the play driver once more on the row's work folder, as
# run NAME does, within the row's budget beside the plain start.
again() {
  local name="$1"; shift
  mkdir -p "$work_root/$name"
  ln -sfn "$dir/work" "$work_root/$name/work"
  local status cpu rss
  status="$(run "$name" "$@")"
  read -r cpu rss <<<"$(usage_of "$work_root/$name")"
  printf '  %-18s status %3s, %6d ms of CPU (plain %d), %4d MB (plain %d)\n' "$name" "$status" "$cpu" "$plain_cpu" \
    "$((rss / 1024))" "$((plain_rss / 1024))"
  [ "$status" -eq 0 ] || fail "$name: ended with $status: $(tail -3 "$work_root/$name/stderr")"
  [ "$cpu" -le $((plain_cpu + ${cpu_budget_s:-$BUDGET_CPU_S} * 1000)) ] || fail "$name: ${cpu} ms of CPU, over the budget"
  [ "$rss" -le $((plain_rss + BUDGET_RSS_MB * 1024)) ] || fail "$name: $((rss / 1024)) MB, over the budget"
}
row_many-sets-players() { # 30,000 small sets: Ann, then Bob, opens "Select Round Set"; then a restart
  printf '10 type p\n30 key Return\n' >"$dir/ann.txt"
  printf '10 type p\n30 key Down\n36 key Return\n' >"$dir/bob.txt"
  args=(--menu --updates 60 --script "$dir/ann.txt")
  # Each set is read once for its summary (Ann's first look: 0.8-1.4 s of
  # CPU beyond the plain start at a load of 7-8, so 2 s here), then only
  # looked at (Bob's, and the restart, within the common budget); a listed
  # set adds nothing to Stats.dat.
  cpu_budget_s=2
  check() {
    cpu_budget_s=""
    window "Select Round Set" || fail "many-sets-players: \"Select Round Set\" did not open for Ann"
    again many-sets-bob --menu --updates 60 --script "$dir/bob.txt"
    grep -q "\"windows\": \[[^]]*\"Select Round Set\"" "$work_root/many-sets-bob/json" &&
      grep -q '"current_player": "Bob"' "$work_root/many-sets-bob/json" ||
      fail "many-sets-players: \"Select Round Set\" did not open for Bob"
    again many-sets-restart --menu --updates 30
    grep -q '"players": \["Ann", "Bob"\]' "$work_root/many-sets-restart/json" ||
      fail "many-sets-players: the players are not kept: $(grep -o '"players": [^]]*]' "$work_root/many-sets-restart/json")"
    [ ! -e "$dir/work/Stats.dat.damaged" ] || fail "many-sets-players: Stats.dat was set aside"
    local unpacked
    unpacked="$(python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(9); print(struct.unpack("<I",b[5:9])[0] if b[:1]==b"\x01" else len(open(sys.argv[1],"rb").read()))' "$dir/work/Stats.dat")"
    [ "$unpacked" -le 65536 ] || fail "many-sets-players: Stats.dat grew to $unpacked bytes unpacked"
    [ "$(find "$dir/work/Rounds" -name '*.PellorinUV' | wc -l)" -eq 30000 ] || fail "many-sets-players: sets are gone"
    # SIGTERM at moments of Ann's first open, the summaries gone so that every
    # set is read again (the start-up's walks, the list's fill, the list up):
    # each run ends at once (a frame and the records' save; a run that does
    # not look at the quit takes seconds), and the players stay.
    echo "  SIGTERM during a first open of the list (limit ${SIGNAL_LIMIT_MS} ms):"
    python3 "$here/signal_points.py" "$SIGNAL_LIMIT_MS" "rm -f '$dir/work/Roundsets.dat'" 150,450,800,1000,1300 \
      -- "$playtest" --work "$dir/work" --answer-boxes --menu --updates 1000000 --script "$dir/ann.txt" ||
      fail "many-sets-players: a SIGTERM did not end the run at once"
    # The same at moments of the real program's start and its idle menu (a
    # game in the background rests between its looks at the queue).
    local game="$dir/game"
    mkdir -p "$game"
    cp -al "$dir/work/Rounds" "$game/Rounds"
    cp "$dir/work/Stats.dat" "$host" "$library" "$game/"
    link_game_data "$data" "$game/Data"
    echo "  SIGTERM during the real program's start and menu (limit ${SIGNAL_LIMIT_MS} ms):"
    (cd "$game" && python3 "$here/signal_points.py" "$SIGNAL_LIMIT_MS" "rm -f Roundsets.dat" 300,1000,2500 \
      -- ./"$(basename "$host")") || fail "many-sets-players: a SIGTERM did not end the real program at once"
    again many-sets-after-signals --menu --updates 30
    grep -q '"players": \["Ann", "Bob"\]' "$work_root/many-sets-after-signals/json" ||
      fail "many-sets-players: the players are not kept after the signals"
  }
}
row_jpeg-scans() { # Channel.jpg, shown by the loading screen: one scan repeated 30,000 times
  args=(/exit)
  check() { reported "Channel.jpg" || fail "jpeg-scans: Channel.jpg is not named"; }
}
row_short-lines() { # a set of a million short lines that are no property
  args=(--roundset Lines --updates 30)
  check() { reported "Lines.PellorinUV" || fail "short-lines: the set is not named"; }
}
row_packed-set() { # 60 KB unpacking to 60 MB
  args=(--roundset Nothing --updates 30)
  check() {
    reported "Nothing.PellorinUV\" holds 60 MB once unpacked" || fail "packed-set: not refused by its size"
    window "Round Set Damaged" || fail "packed-set: no \"Round Set Damaged\" box"
  }
}
row_big-settings() { # 10 MB of unknown keys and 1,000 repeats of a key
  args=(--menu --updates 30)
  check() {
    local settings="$dir/work/Pellorin Umbervaults.CFG"
    reported "Settings File Tidied.*Pellorin Umbervaults.CFG" || fail "big-settings: the file is not named"
    [ "$(wc -c <"$settings")" -le 262144 ] || fail "big-settings: the file is still $(wc -c <"$settings") bytes"
    grep -q "^Screen Brightness=1.25" "$settings" && grep -q "^Stereo Sounds=0" "$settings" ||
      fail "big-settings: the good settings are gone"
    [ "$(grep -c "^Stereo Sounds=" "$settings")" -eq 1 ] || fail "big-settings: the repeats stayed"
  }
}
row_suspended-letter() { # "Bricks Destroyed=7a" in a suspended game
  args=(--menu --updates 30)
  check() {
    reported "Suspended Game Damaged.*\"Ann\".*Stats.dat" || fail "suspended-letter: the game is not reported"
    kept_as_read || fail "suspended-letter: Stats.dat as read is not kept beside"
    grep -q '"players": \["Ann", "Bob"' "$dir/json" || fail "suspended-letter: the players are gone"
  }
}
row_impossible-records() { # round 4,000,000,001, difficulty 99, dates out of range
  args=(--menu --updates 30)
  check() {
    reported "Player Statistics Mended.*Stats.dat" || fail "impossible-records: not reported"
    kept_as_read || fail "impossible-records: Stats.dat as read is not kept beside"
    grep -q '"players": \["Ann", "Bob"' "$dir/json" || fail "impossible-records: the players are gone"
  }
}
row_look-alike() { # a player's "notes.txt.tmp-<pid>-<n>"; a killed save of Registry.ini
  args=(--menu --updates 30)
  check() {
    [ -e "$dir/work/Rounds/notes.txt.tmp-999999999-1" ] || fail "look-alike: the player's file was removed"
    [ ! -e "$dir/work/User/Pellorin Umbervaults/Registry.ini.tmp-999999999-7" ] ||
      fail "look-alike: the registry's leftover stayed"
  }
}
row_stats-value() { # one value of Stats.dat no game can make or that does not read
  args=(--menu --updates 30)
  check() {
    local named kept
    named="$(python3 "$here/make_hostile_files.py" named "$name")"
    reported "^Player Statistics Mended|.*\"Stats.dat\"" || fail "$name: not reported"
    grep -qF -- "Player \"Ann\", round set \"Pellorin Umbervaults Standard\"" "$dir/stderr" ||
      grep -qF -- "Player \"Ann\": $named" "$dir/stderr" || fail "$name: the player and record are not named"
    grep -qF -- "$named" "$dir/stderr" || fail "$name: the value is not named ($named): $(cat "$dir/stderr")"
    kept_as_read || fail "$name: Stats.dat as read is not kept beside"
    grep -q '"players": \["Ann", "Bob"' "$dir/json" || fail "$name: the players are gone"
    # The mended file keeps every record, the games and the suspended game.
    kept="$(python3 "$here/make_hostile_files.py" unpack "$dir/work/Stats.dat")"
    for line in "Round Set Name=Mine" "Points Scored=900" "Points Scored=4200" "Balls Left=2" "Name=Bob" \
      "Highest Round Completed=7"; do
      grep -qF -- "$line" <<<"$kept" || fail "$name: \"$line\" is gone from Stats.dat"
    done
  }
}
# Whether Stats.dat.damaged holds the row's Stats.dat as it was made, byte for byte.
kept_as_read() {
  local made="$work_root/made-$name"
  mkdir -p "$made"
  python3 "$here/make_hostile_files.py" "$name" "$made"
  cmp -s "$made/Stats.dat" "$dir/work/Stats.dat.damaged"
}
row_stats-structure() { # one structural line of a played Stats.dat damaged
  args=(--menu --updates 5)
  check() {
    local line kept
    line="$(python3 "$here/make_hostile_files.py" structure-line "$name")"
    ! reported "^Player Statistics Damaged" || fail "$name ($line): every player was set aside"
    grep -q '"players": \["Ann", "Bob", "Anonymous Guest"\]' "$dir/json" ||
      fail "$name ($line): the players are not kept: $(grep -o '"players": [^]]*]' "$dir/json")"
    kept="$(python3 "$here/make_hostile_files.py" unpack "$dir/work/Stats.dat")"
    for want in "Round Set Name=Mine" "Points Scored=900" "Points Scored=300" "Name=Bob"; do
      grep -qF -- "$want" <<<"$kept" || fail "$name ($line): \"$want\" is gone from Stats.dat"
    done
    # Whatever the read dropped or changed is said, and the file as read kept.
    if grep -q "Stats.dat" "$dir/stderr"; then
      kept_as_read || fail "$name ($line): Stats.dat as read is not kept beside"
    else
      [ ! -e "$dir/work/Stats.dat.damaged" ] || fail "$name ($line): set aside without a word"
    fi
  }
}
row_stats-byte-order-mark() { # a played Stats.dat saved as text with a byte-order mark
  args=(--menu --updates 5)
  check() {
    ! grep -q "Stats.dat" "$dir/stderr" || fail "stats-byte-order-mark: reported: $(cat "$dir/stderr")"
    grep -q '"players": \["Ann", "Bob", "Anonymous Guest"\]' "$dir/json" ||
      fail "stats-byte-order-mark: the players are gone"
  }
}
row_stats-largest() { # a played Stats.dat of games up to just under what the game reads
  args=(--menu --updates 5)
  cpu_budget_s=1
  check() {
    ! grep -q "Stats.dat" "$dir/stderr" || fail "stats-largest: reported: $(head -c 600 "$dir/stderr")"
    grep -q '"players": \["Ann", "Bob", "Anonymous Guest"\]' "$dir/json" || fail "stats-largest: the players are gone"
  }
}
row_suspend-disk-full() { # every save of Stats.dat fails: Play Game, a game, Pause, Suspend, its confirmation
  printf '10 click 400 262\n30 key Return\n50 key Return\n100 key Escape\n120 key alt+s\n140 key alt+s\n' \
    >"$dir/suspend.txt"
  args=(--menu --seed 1 --updates 200 --fail-save Stats.dat --script "$dir/suspend.txt")
  keep_boxes=1
  check() {
    window "Suspend Game Confirmation" || fail "suspend-disk-full: the suspend was not asked"
    window "Player Statistics Not Saved" || fail "suspend-disk-full: the failed suspend is not said in the game"
    reported "^Player Statistics Not Saved|.*\"Stats.dat\": No space left on device" ||
      fail "suspend-disk-full: the failed save does not give the reason"
    ! window "Game Suspended" || fail "suspend-disk-full: \"Game Suspended\" was shown"
    grep -q '"game_state": "Playing"' "$dir/json" || fail "suspend-disk-full: the game did not go on"
  }
}
row_exit-save-disk-full() { # every save of Stats.dat fails: the main menu's Exit says so in the game
  printf '10 type x\n' >"$dir/exit.txt"
  args=(--menu --updates 60 --fail-save Stats.dat --script "$dir/exit.txt")
  check() {
    reported "^Player Statistics Not Saved|.*\"Stats.dat\": No space left on device" ||
      fail "exit-save-disk-full: the failed exit save is not said"
    window "Player Statistics Not Saved" || fail "exit-save-disk-full: the failed Exit save is not said in the game"
    grep -q '"front_window": "Main Menu"' "$dir/json" || fail "exit-save-disk-full: the menu did not stay"
  }
}
row_settings-disk-full() { # every save of the settings fails: F5's detail level is said not saved, in the game
  printf '10 key F5\n' >"$dir/detail.txt"
  args=(--menu --updates 40 --fail-save "Pellorin Umbervaults.CFG" --script "$dir/detail.txt")
  check() {
    reported "^Settings Not Saved|The setting \"Background Detail Level\".*\"Pellorin Umbervaults.CFG\": No space" ||
      fail "settings-disk-full: the failed save of the detail level is not said with the file and reason"
    window "Settings Not Saved" || fail "settings-disk-full: the failed save is not said in the game"
  }
}
row_own-item() { # a designer's own item that does not read, beside good ones of every kind
  # Every item of every list read (which the plain start does not: its own
  # budget), and the own set "Good" played: its bricks name the own sheet,
  # which asks every background for its folder.
  args=(--roundset ./Rounds/Good --load-every-item --updates 30)
  cpu_budget_s=10 rss_budget_mb=250
  check() {
    local bad
    bad="$(python3 "$here/make_hostile_files.py" own-file "$name")"
    reported "^\(Own Item Not Read\|Round Set Damaged\)|.*\"$bad\"" || fail "$name: \"$bad\" is not named"
    # Only that file is left out: no other own file is named in a report.
    local others
    others="$(grep -o '^[A-Za-z ]*|[^|]*"\./Rounds/[^"]*"' "$dir/stderr" | grep -vF "\"$bad\"" || true)"
    [ -z "$others" ] || fail "$name: another file was left out: $others"
    grep -q '"bricks_left": 4,' "$dir/json" || fail "$name: the set \"Good\" was not played"
  }
}
row_cut-set() { # a set cut where round N+1 begins: "Edit" opens it to be mended with the N rounds before the cut
  # F6, the list browser ("l"), the list "Round Sets", the set "Cut", "Edit".
  printf '%s\n' '10 key F6' '80 key Return' '100 key l' '130 click 519 177' '150 click 310 455' '170 click 308 231' \
    '190 click 288 445' >"$dir/edit.txt"
  args=(--roundset "Pellorin Umbervaults Standard" --round 0 --script "$dir/edit.txt" --updates 230)
  check() {
    local next=$((${name##*-} + 1)) made="$work_root/made-$name"
    window "Damaged Set Opened" || fail "$name: \"Edit\" did not open the set: $(head -c 600 "$dir/stderr")"
    reported "round $next and after: the file ends before round $next\." ||
      fail "$name: what could not be read is not named: $(head -c 600 "$dir/stderr")"
    [ "$(grep -o '"Editor"' "$dir/json" | wc -l)" -ge 2 ] || fail "$name: the editor did not open again on the set"
    # The file as it was kept beside it, byte for byte; the set itself unchanged.
    mkdir -p "$made"
    python3 "$here/make_hostile_files.py" "$name" "$made"
    cmp -s "$made/Rounds/Cut.PellorinUV" "$dir/work/Rounds/Cut.PellorinUV.damaged" ||
      fail "$name: the file as it was is not kept beside it"
    rm -f "$dir/work/Rounds/Cut.PellorinUV.damaged"
  }
}
# ---- the table ------------------------------------------------------------------------------------------

selected=("$@")
[ "${#selected[@]}" -gt 0 ] || selected=("${cases[@]}")
for name in "${selected[@]}"; do
  dir="$work_root/$name"
  mkdir -p "$dir/work"
  python3 "$here/make_hostile_files.py" "$name" "$dir/work"
  before="$(rounds_print "$dir/work")"
  cpu_budget_s="" rss_budget_mb="" keep_boxes=""
  case "$name" in
    stats-value-*) row_stats-value ;;
    stats-structure-*) row_stats-structure ;;
    own-item-*) row_own-item ;;
    cut-set-*) row_cut-set ;;
    *) "row_$name" ;;
  esac
  plain_cpu=$driver_cpu plain_rss=$driver_rss
  if [ "${args[0]}" = "/exit" ]; then
    [ -n "$host_cpu" ] || { plain_start plain-host /exit; host_cpu=$plain_cpu host_rss=$plain_rss; }
    plain_cpu=$host_cpu plain_rss=$host_rss
  fi
  status="$(run "$name" "${args[@]}")"
  read -r cpu rss <<<"$(usage_of "$dir")"
  printf '%-20s status %3s, %6d ms of CPU (plain %d), %4d MB (plain %d)\n' "$name" "$status" "$cpu" "$plain_cpu" \
    "$((rss / 1024))" "$((plain_rss / 1024))"
  if [ "$status" -ne 0 ]; then
    fail "$name: ended with $status (124: past ${LIMIT_S} s): $(tail -3 "$dir/stderr")"
    continue
  fi
  [ "$cpu" -le $((plain_cpu + ${cpu_budget_s:-$BUDGET_CPU_S} * 1000)) ] || fail "$name: ${cpu} ms of CPU, over the budget"
  [ "$rss" -le $((plain_rss + ${rss_budget_mb:-$BUDGET_RSS_MB} * 1024)) ] || fail "$name: $((rss / 1024)) MB, over the budget"
  check
  [ "$(rounds_print "$dir/work")" = "$before" ] || fail "$name: the player's sets folder changed"
  # A case's work folder can be large (20,000 sets, the data's copy).
  rm -rf "$dir"
done
rm -rf "$work_root"
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "every hostile file stayed within the budget, was named and left the player's files"
