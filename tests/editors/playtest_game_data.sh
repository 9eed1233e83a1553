#!/bin/bash
# The game's own rounds and style sheets stay as shipped, whoever runs the
# editor: the data tools' mark ("Game Data.txt") makes every file of the data
# folder the game's, write bits or not. game-data.txt tries every way of
# changing "Standard 01" (right click, right drag, Delete, the wheel, the
# "Rounds" dialog's Delete, Move Up, Move Down, Insert and Paste) and the
# polygon tool on its first brick's sheet "Play/Red": nothing is saved, the
# "Editor Cannot Modify" page shows, the polygon tool is off and a box says
# why, and afterwards the data folder equals the generated one. It runs as
# the user running the test, who owns the copied files; run as root (as CI
# does) it runs as root on files whose write bits are taken away as well,
# and as the unprivileged user "nobody" on files that user owns.
# Usage: playtest_game_data.sh PLAYTEST SCRIPTS GAME_DATA
set -euo pipefail
playtest="$1"
data="$2"
generated="${3%/}"
source "$(dirname "$0")/../support/isolate.sh"
source "$(dirname "$0")/../support/summary.sh"
work="$(mktemp -d)"

# Runs game-data.txt in work folder $1 (its data copy as DATA, then the
# command prefix) and checks what the designer met and what stayed on disk.
# The work folder lies in "$runs" (default: the script's own folder).
# Usage: check_unchanged NAME DATA [PREFIX...]
check_unchanged() {
    local name="$1" from="$2"
    shift 2
    local errors="$work/$name.err"
    if ! "$@" "$playtest" --menu --data "$from" --work "${runs:-$work}/$name" --script "$data/game-data.txt" --updates 800 \
        --json 2> "$errors" > "$work/$name.json"; then
        echo "$name: the play driver failed; its last report lines:" >&2
        tail -n 20 "$errors" >&2
        exit 1
    fi
    expect_json saved '[]' "$work/$name.json"
    expect_json game_state '"MainMenu"' "$work/$name.json"
    python3 - "$work/$name.json" "$name" <<'PY'
import json, sys
summary = json.load(open(sys.argv[1]))
pages, windows = summary["tutorial_pages"], summary["windows"]
problems = []
# Right click, right drag, Delete and the wheel: each refused with the page.
if pages.count("Editor Cannot Modify") != 4:
    problems.append("the \"Editor Cannot Modify\" page showed %d times, not 4: %s"
                    % (pages.count("Editor Cannot Modify"), pages))
if "Rounds (the game's: read only)" not in windows:
    problems.append("the \"Rounds\" dialog does not say the set is the game's")
# A property window over a file of the game's says why no row takes an edit.
if "Standard 01 : CBrickNormal (the game's: read only)" not in windows:
    problems.append("the brick's property window does not say its round is the game's")
if "Polygon Editor Off" not in windows:
    problems.append("p on a brick of a game's sheet did not say the polygon tool is off")
if problems:
    sys.exit("%s: %s; windows %s" % (sys.argv[2], "; ".join(problems), windows))
PY
    local changed
    changed="$(diff -r -x Cache "$generated" "${runs:-$work}/$name/Data" || true)"
    if [ -n "$changed" ]; then
        echo "$name: the game's data changed:" >&2
        echo "$changed" >&2
        exit 1
    fi
}

check_unchanged owner "$generated"
if [ "$(id -u)" = 0 ]; then
    # Root writes whatever the write bits say: the files made read-only.
    cp -a "$generated" "$work/read-only"
    chmod -R a-w "$work/read-only"
    check_unchanged root-read-only "$work/read-only"
    chmod -R u+w "$work/read-only"
    if command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
        # An unprivileged user who owns the data copy and every folder the run
        # uses. It can not pass through this script's private temporary
        # folders (nor those of a shell that isolated itself before), so its
        # folder is one of its own in the system's, removed at the end.
        nobody="$(id -u nobody)"
        unprivileged="$(mktemp -d -p /tmp pellorin-nobody.XXXXXX)"
        isolate_at_exit "rm -rf '$unprivileged'"
        cp -a "$generated" "$unprivileged/data"
        (
            user_folders "$unprivileged/user"
            chown -R "$nobody" "$unprivileged"
            runs="$unprivileged"
            check_unchanged unprivileged "$unprivileged/data" setpriv --reuid="$nobody" --regid="$(id -g nobody)" \
                --clear-groups env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
                XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" TMPDIR="$TMPDIR"
            owner="$(stat -c %u "$unprivileged/unprivileged/Data/Resources/Standard 01.Pellorin")"
            [ "$owner" = "$nobody" ] || {
                echo "the data copy of the unprivileged run is not its own (owner $owner)" >&2
                exit 1
            }
        )
    else
        echo "no setpriv or no user \"nobody\": the unprivileged run is left out"
    fi
fi
echo "the game's rounds, sets and sheets stay as shipped; the editor says why, as the owner and as root"
