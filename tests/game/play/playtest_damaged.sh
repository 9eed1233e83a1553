#!/bin/bash
# Damaged rounds through the play driver, on a set of two rounds of its own
# laid over the data: a round file cut inside an object is reported once
# (file and line), is not won and is not written over, and the set goes on
# with the next round; a value that does not parse is reported (file, line,
# property) and the file stays as it was; a name no list holds, met while
# the game runs, is reported once and the game goes on; a report that stays
# fatal ends the run with status 255, never a crash.
# Usage: playtest_damaged.sh PLAYTEST
set -euo pipefail
playtest="$1"
source "$(dirname "$0")/../../support/isolate.sh"
source "$(dirname "$0")/../../support/summary.sh"
work="$(mktemp -d)"

# A round of one brick; $1 its name, $2 its background, $3 the brick's class,
# $4 its position.
round() {
    printf 'CBrickLayout\r\n{\r\n'
    printf '\tDisplay Name=%s\r\n\tAuthor=Check\r\n\tBackground Type=%s\r\n' "$1" "$2"
    printf '\tBricks=Array\r\n\t{\r\n\t\tItem Count=1\r\n\t\tBrick=%s\r\n\t\t{\r\n' "$3"
    printf '\t\t\tName=Only\r\n\t\t\tBrick Position=%s\r\n\t\t\tStyle Sheet=Play/Red\r\n' "$4"
    printf '\t\t}\r\n\t}\r\n}\r\n'
}

# An overlay named $1 holding the set "Damaged Check" of the rounds
# "Damaged Check 1" and "Damaged Check 2" (their texts on standard input,
# split at a line "--").
overlay() {
    mkdir -p "$work/$1/Resources"
    printf 'CRoundSetSeparateFiles\r\n{\r\n\tDisplay Name=Damaged Check\r\n\tAuthor=Check\r\n' \
        > "$work/$1/Resources/Damaged Check.PellorinUV"
    printf '\tRound List=Array\r\n\t{\r\n\t\tItem Count=2\r\n' >> "$work/$1/Resources/Damaged Check.PellorinUV"
    printf '\t\tRound=Damaged Check 1\r\n\t\tRound=Damaged Check 2\r\n\t}\r\n}\r\n' \
        >> "$work/$1/Resources/Damaged Check.PellorinUV"
    csplit -s -f "$work/$1/part" - '/^--$/'
    cp "$work/$1/part00" "$work/$1/Resources/Damaged Check 1.Pellorin"
    tail -n +2 "$work/$1/part01" > "$work/$1/Resources/Damaged Check 2.Pellorin"
    rm "$work/$1/part00" "$work/$1/part01"
}

# Runs the set from its first round: $1 the overlay, $2 the updates, then
# more options. A report is the game's own box, which holds play until it is
# answered: each is answered as it shows. The status in $work/$1.status, the
# summary in $work/$1.json, standard error in $work/$1.err, the work folder
# in $work/$1.run.
play() {
    local name="$1" updates="$2"
    shift 2
    set +e
    "$playtest" --overlay "$work/$name" --work "$work/$name.run" --roundset "Damaged Check" --round 0 --seed 1 \
        --updates "$updates" --json --answer-boxes "$@" > "$work/$name.json" 2> "$work/$name.err"
    echo $? > "$work/$name.status"
    set -e
}

# Exactly one report on standard error titled $2 (a report may go on over
# several lines), and each further argument in what was written.
expect_one_report() {
    local name="$1" title="$2"
    shift 2
    local lines
    lines="$(grep -c "^$title|" "$work/$name.err" || true)"
    if [ "$lines" != 1 ]; then
        echo "$name: $lines reports \"$title\", expected one" >&2
        cat "$work/$name.err" >&2
        exit 1
    fi
    for text in "$@"; do
        grep -qF -- "$text" "$work/$name.err" || {
            echo "$name: the report \"$title\" lacks \"$text\"" >&2
            cat "$work/$name.err" >&2
            exit 1
        }
    done
}

expect_status() {
    local actual
    actual="$(cat "$work/$1.status")"
    if [ "$actual" != "$2" ]; then
        echo "$1: status $actual, expected $2" >&2
        cat "$work/$1.err" >&2
        exit 1
    fi
}

# The file in the run's data is the overlay's, byte for byte.
expect_unchanged() {
    cmp "$work/$1/Resources/$2" "$work/$1.run/Data/Resources/$2" || {
        echo "$1: \"$2\" was written over" >&2
        exit 1
    }
}

good1="$(round "Damaged Check 1" Play CBrickNormal 286.000000,97.000000)"
good2="$(round "Damaged Check 2" Play CBrickNormal 300.000000,120.000000)"

# The first round cut short (its last "}" and line break gone): not won, no
# points, reported once; the game goes on with round 2.
printf '%s\n--\n%s\n' "$(printf '%s' "$good1" | head -c -3)" "$good2" | overlay cut
play cut 300
expect_status cut 0
expect "$work/cut.json" score=0 rounds_completed=0 round_index=1 game_over=false
expect_one_report cut "Damaged File" "Damaged Check 1.Pellorin" "ends at line 15 "
expect_unchanged cut "Damaged Check 1.Pellorin"

# The first round empty (a download cut before its first byte): reported
# once as the cut one is, not won, left as it was; the game goes on with round 2.
printf '%s\n--\n%s\n' "" "$good2" | overlay empty
: > "$work/empty/Resources/Damaged Check 1.Pellorin"
play empty 300
expect_status empty 0
expect "$work/empty.json" score=0 rounds_completed=0 round_index=1 game_over=false
expect_one_report empty "Damaged File" 'Damaged Check 1.Pellorin" is damaged: it is empty'
expect_unchanged empty "Damaged Check 1.Pellorin"

# A brick count with letters after it: a damaged value (file, line,
# property), the brick listed still read; the file is left as it was.
printf '%s\n--\n%s\n' "${good1/Item Count=1/Item Count=4A}" "$good2" | overlay count
play count 300
expect_status count 0
expect "$work/count.json" bricks_left=2 round_index=0 # as with a count of 1
expect_one_report count "Damaged Value" "Damaged Check 1.Pellorin" "at line 8:" 'property "Item Count"' 'value "4A"'
expect_unchanged count "Damaged Check 1.Pellorin"

# A brick position that does not parse: reported with its file, line and
# property; the brick keeps its default place; the file is left as it was.
bad="$(round "Damaged Check 1" Play CBrickNormal 'banana,NaN%%')"
printf '%s\n--\n%s\n' "$bad" "$good2" | overlay value
play value 300
expect_status value 0
expect_one_report value "Damaged Value" "Damaged Check 1.Pellorin" "at line 12:" 'property "Brick Position"' \
    'value "banana,NaN%%"'
expect_unchanged value "Damaged Check 1.Pellorin"

# A background no list holds, in the second round: reached while the game
# runs (the autopilot clears the first round), reported once with the file,
# property and name, and the game plays that round to the end; its file is
# not written back (no thumbnail save), nor is the first round's: laid over
# the game's data (its mark), both are the game's own.
printf '%s\n--\n%s\n' "$good1" "$(round "Damaged Check 2" NoSuchBackground CBrickNormal 300.000000,120.000000)" \
    | overlay name
play name 6000 --autopilot
expect_status name 0
expect "$work/name.json" rounds_completed=2 round_index=1 completed_game_screen=true
grep -q '"saved": \[\]' "$work/name.json" || {
    echo "name: a file of the game's own data was saved" >&2
    cat "$work/name.json" >&2
    exit 1
}
expect_one_report name "Not Found Error" '"NoSuchBackground"' 'Damaged Check 2.Pellorin" (at "Background Type")'
expect_unchanged name "Damaged Check 2.Pellorin"

# A brick class no program knows, in the second round: that report stays
# fatal, and the run ends with status 255 (the statistics saved on the way
# out once crashed it).
printf '%s\n--\n%s\n' "$good1" "$(round "Damaged Check 2" Play CNoSuchBrick 300.000000,120.000000)" | overlay fatal
play fatal 6000 --autopilot
expect_status fatal 255
grep -q "CNoSuchBrick" "$work/fatal.err" || {
    echo "fatal: no report names the class" >&2
    cat "$work/fatal.err" >&2
    exit 1
}
# A player's round set in Rounds (as downloaded) whose round holds a brick's
# plug-ins nested 100,000 deep: refused once, the report naming the file and
# the line where the nesting passes the limit, the file left as it was; a
# new player picks the sets' first entry and plays the standard set's first
# round.
mkdir -p "$work/deep.run/Rounds"
python3 - "$work/deep.run/Rounds/Deep.PellorinUV" <<'EOF'
import sys
head = ["CRoundSetUserMade", "{", "Round List=Array", "{", "Round=CBrickLayout", "{", "Bricks=Array", "{",
        "Brick=CBrickNormal", "{", "PlugIns=CBrickPlugInSimultaneous", "{"]
level = ["Simultaneous PlugIns=Array", "{", "Simultaneous PlugIn=CBrickPlugInSimultaneous", "{"]
levels = 100000
with open(sys.argv[1], "wb") as f:
    f.write(("\r\n".join(head + level * levels + ["}", "}"] * levels + ["}"] * 6) + "\r\n").encode())
EOF
cp "$work/deep.run/Rounds/Deep.PellorinUV" "$work/deep.orig"
# Play Game, New Player "Ada", the first round set, New Game Options.
printf '10 click 400 262\n30 key Down\n40 key Return\n60 type Ada\n70 key Return\n90 key Return\n' > "$work/deep.script"
printf '110 key Return\n130 key Return\n150 key Return\n' >> "$work/deep.script"
set +e
"$playtest" --menu --work "$work/deep.run" --script "$work/deep.script" --updates 300 --json > "$work/deep.json" \
    2> "$work/deep.err"
echo $? > "$work/deep.status"
set -e
expect_status deep 0
expect_one_report deep "Round Set Damaged" '"./Rounds/Deep.PellorinUV" could not be read' \
    '"./Rounds/Deep.PellorinUV" is damaged: its objects nest more than 64 deep at line 255.'
expect "$work/deep.json" game_state="\"Playing\"" round_index=0 current_player="\"Ada\""
cmp "$work/deep.orig" "$work/deep.run/Rounds/Deep.PellorinUV" || {
    echo "deep: the set was written over" >&2
    exit 1
}

echo "damaged rounds are reported, not won, not written over; the game goes on or ends with 255"
