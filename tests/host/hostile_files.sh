#!/usr/bin/env bash
# Hand-made hostile files, one row per case: the play driver (the whole game
# object, headless) runs once on a clean work folder (the plain start), then
# once per case on a work folder holding the case's files, made at test time
# by make_hostile_files.py. Each row must stay within the budget beside the
# plain start (BUDGET_CPU_S more seconds of CPU, BUDGET_RSS_MB more MB of
# peak memory: a stall or a file unpacked whole is minutes and hundreds of
# MB), end normally, report what it refused naming the file, and keep what
# the player had. The wall-clock limit (LIMIT_S) only ends a run that
# stalls. Each row prints its figures beside the plain start's.
# Usage: hostile_files.sh PLAYTEST [CASE...]   (no case: every case not awaiting)
set -euo pipefail
playtest="$1"; shift
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/isolate.sh"
export PELLORIN_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

BUDGET_CPU_S=5
BUDGET_RSS_MB=100
LIMIT_S=60

# Every row, in the order they run. A row is a function row_<case> that
# checks the run's result; setup is make_hostile_files.py <case>.
# (A sound past the limit is no row: the play driver has no audio output, so
# it loads no sound; SoundTest.ASoundPastAMinuteIsRefusedAndACutOneIsSaid
# loads one through the recording output.)
cases=(links many-sets jpeg-scans short-lines packed-set big-settings suspended-letter impossible-records
  look-alike)
# Rows whose mends are on another branch: they run only when named, until
# that branch is merged and the names are taken out of this list.
awaiting=(links many-sets jpeg-scans short-lines)

work_root="$(mktemp -d)"
failures=0

# run NAME ARGS...: the play driver on $work_root/NAME/work (made before),
# its reports in NAME/stderr, its summary in NAME/json, its figures in
# NAME/usage ("cpu seconds" "peak KB"); the status is echoed.
run() {
  local name="$1"; shift
  local dir="$work_root/$name" status=0
  timeout -k 5 "$LIMIT_S" /usr/bin/time -o "$dir/usage" -f "%U %S %M %x" \
    "$playtest" --work "$dir/work" --answer-boxes --json "$@" >"$dir/json" 2>"$dir/stderr" || status=$?
  echo "$status"
}
usage_of() { # dir -> "cpu_ms rss_kb"
  awk 'NR==1 && NF>=3 { printf "%d %d\n", ($1 + $2) * 1000, $3 }' "$1/usage" 2>/dev/null || echo "0 0"
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# What the row's run showed, for its checks.
reported() { grep -q -- "$1" "$dir/stderr"; }
window() { grep -q "\"windows\": \[[^]]*\"$1\"" "$dir/json"; }

mkdir -p "$work_root/plain/work"
status="$(run plain --menu --updates 30)"
[ "$status" -eq 0 ] || { echo "FAIL: the plain start ended with $status: $(tail -5 "$work_root/plain/stderr")"; exit 1; }
read -r plain_cpu plain_rss <<<"$(usage_of "$work_root/plain")"
echo "plain start: $((plain_cpu)) ms of CPU, $((plain_rss / 1024)) MB"

# ---- the rows -----------------------------------------------------------------------------------------

row_links() { # sets folder links to "." twice and to a large folder
  args=(--menu --updates 30)
  check() { [ -L "$dir/work/Rounds/loop" ] && [ -L "$dir/work/Rounds/usr" ] || fail "links: the player's links are gone"; }
}
row_many-sets() { # 20,000 small sets
  args=(--menu --updates 30)
  check() { [ "$(find "$dir/work/Rounds" -name '*.PellorinUV' | wc -l)" -eq 20000 ] || fail "many-sets: sets are gone"; }
}
row_jpeg-scans() { # Channel.jpg: one scan repeated 30,000 times
  args=(--menu --updates 30 --overlay "$dir/overlay")
  check() { reported "Channel.jpg" || fail "jpeg-scans: Channel.jpg is not named"; }
}
row_short-lines() { # a set of a million short lines that are no property
  args=(--roundset Lines --updates 30)
  check() {
    reported "Lines.PellorinUV" || fail "short-lines: the set is not named"
    [ "$(wc -c <"$dir/work/Rounds/Lines.PellorinUV")" -eq 3000023 ] || fail "short-lines: the set was changed"
  }
}
row_packed-set() { # 60 KB unpacking to 60 MB
  args=(--roundset Nothing --updates 30)
  check() {
    reported "Nothing.PellorinUV\" holds 60 MB once unpacked" || fail "packed-set: not refused by its size"
    window "Round Set Damaged" || fail "packed-set: no \"Round Set Damaged\" box"
    [ "$(sha256sum <"$dir/work/Rounds/Nothing.PellorinUV")" = "$before" ] || fail "packed-set: the set was changed"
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
    [ ! -e "$dir/work/Stats.dat.damaged" ] || fail "suspended-letter: Stats.dat was set aside"
    grep -q '"players": \["Ann", "Bob"' "$dir/json" || fail "suspended-letter: the players are gone"
  }
}
row_impossible-records() { # round 4,000,000,001, difficulty 99, dates out of range
  args=(--menu --updates 30)
  check() {
    reported "Player Statistics Mended.*Stats.dat" || fail "impossible-records: not reported"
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
# ---- the table ------------------------------------------------------------------------------------------

selected=("$@")
if [ "${#selected[@]}" -eq 0 ]; then
  for name in "${cases[@]}"; do
    [[ " ${awaiting[*]} " == *" $name "* ]] || selected+=("$name")
  done
  echo "awaiting another branch's mends (run them by name): ${awaiting[*]}"
fi
for name in "${selected[@]}"; do
  dir="$work_root/$name"
  mkdir -p "$dir/work" "$dir/overlay"
  python3 "$here/make_hostile_files.py" "$name" "$dir/work" "$dir/overlay"
  before="$(cat "$dir/work/Rounds/"*.PellorinUV 2>/dev/null | head -c 1000000 | sha256sum || true)"
  [ -e "$dir/work/Rounds/Nothing.PellorinUV" ] && before="$(sha256sum <"$dir/work/Rounds/Nothing.PellorinUV")"
  "row_$name"
  status="$(run "$name" "${args[@]}")"
  read -r cpu rss <<<"$(usage_of "$dir")"
  printf '%-20s status %3s, %6d ms of CPU (plain %d), %4d MB (plain %d)\n' "$name" "$status" "$cpu" "$plain_cpu" \
    "$((rss / 1024))" "$((plain_rss / 1024))"
  if [ "$status" -ne 0 ]; then
    fail "$name: ended with $status (124: past ${LIMIT_S} s): $(tail -3 "$dir/stderr")"
    continue
  fi
  [ "$cpu" -le $((plain_cpu + BUDGET_CPU_S * 1000)) ] || fail "$name: ${cpu} ms of CPU, over the budget"
  [ "$rss" -le $((plain_rss + BUDGET_RSS_MB * 1024)) ] || fail "$name: $((rss / 1024)) MB, over the budget"
  check
  # A case's work folder can be large (20,000 sets, the data's copy).
  rm -rf "$dir"
done
rm -rf "$work_root"
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "every hostile file stayed within the budget, was named and left the player's files"
