#!/usr/bin/env python3
"""Hostile inputs for the readers and folder searches the game bounds, one
maker a kind: the rows of tests/host/hostile_files.sh and the fuzz corpus
scripts use the same ones. A case writes its files into a program folder
(the play driver's work folder, or a copy of the program's folder); nothing
is checked in, every file is made at test time.

Usage: make_hostile_files.py CASE WORK

  links               Rounds: "loop -> .", "loop2 -> ." and "usr -> /usr"
  many-sets           Rounds: 20,000 small sets
  many-sets-players   Rounds: 30,000 small sets; Stats.dat: the players Ann and Bob, who played none of them
  long-name           Rounds: a set whose file name is 255 bytes long
  short-lines         Rounds/Lines.PellorinUV: a million short lines that are
                      no property inside the set's object
  packed-set          Rounds/Nothing.PellorinUV: 60 KB unpacking to 60 MB
  sheet-points        Rounds/Brick Style Sheets/Play/Points.BrickStyleSheet: a
                      designer's own sheet, its collision polygon of 100,000 points
  jpeg-scans          Channel.jpg (the loading screen's): 2048 x 2048, its DC
                      scan repeated 30,000 times, each cut short (libjpeg warns)
  quiet-scans         Channel.jpg: 2048 x 2048, an AC scan repeated 30,000
                      times, each whole (no warning: only the count of scans tells)
  big-settings        the settings file: 10 MB of unknown keys, 1,000 repeats of a key
  suspended-letter    Stats.dat: "Bricks Destroyed=7a" in a suspended game
  impossible-records  Stats.dat: round 4,000,000,001, difficulty 99, dates out of range
  look-alike          a player's "notes.txt.tmp-<pid>-<n>"; a killed save of Registry.ini
  own-item-KIND       Rounds: a good own item of every kind (a set "Good" whose bricks name
                      the own sheet, the sheet in a folder no background of the game's names,
                      a background, a power-up, a tutorial) and a plain-text one of KIND
                      (OWN_ITEMS: sheet, background, power-up, tutorial, set) beside them
  cut-set-N           Rounds/Cut.PellorinUV: a set of CUT_SET_ROUNDS rounds cut where round N
                      begins (N = 0 .. CUT_SET_ROUNDS - 1)
  cut-set-packed-N    the same set packed as the editor saves it (its stream stored, so that
                      the cut falls where round N begins in the text too)
  suspend-disk-full, exit-save-disk-full, settings-disk-full   nothing (the run fails the saves)
  stats-value-N       Stats.dat: row N of STATS_VALUES, one value no game can make or
                      that does not read, in a stored game, a record or a player
  stats-structure-N   Stats.dat: a played file with its Nth structural line (a type
                      word, an array's header, a count or a brace) damaged: a letter,
                      a huge number, a negative number or nothing, in turn
  stats-byte-order-mark  Stats.dat: a played file as text with a UTF-8 byte-order mark
  stats-largest       Stats.dat: a played file holding games up to just under the 12 MiB
                      of text the game reads

       make_hostile_files.py named stats-value-N   what the report names for row N
       make_hostile_files.py own-items -           the own-item-KIND cases
       make_hostile_files.py own-file own-item-KIND   the file of KIND that does not read
       make_hostile_files.py cut-sets -            the cut-set-N cases and one packed
       make_hostile_files.py unpack FILE           a compressed file's text
       make_hostile_files.py stats-structures -    the names of the stats-structure rows
       make_hostile_files.py structure-line stats-structure-N   the row's line and value
"""
import os
import struct
import sys
import zlib


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def compressed(body):
    """The game's compressed file: a 1, the packed size, the plain size, the zlib block."""
    packed = zlib.compress(body)
    return b"\x01" + struct.pack("<II", len(packed), len(body)) + packed


def text(*lines):
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def stats(suspended_lines, games, record_lines=(), player_lines=()):
    """A Stats.dat of two players; Ann's record of the standard set holds the
    suspended game's lines and the games (and record_lines), her record of
    "Mine" two rounds completed."""
    game_lines = []
    for game in games:
        game_lines += ["Array Item=CGameStats", "{"] + game + ["}"]
    lines = (["CStats", "{", "Players=Array", "{", "Array Count=2",
              "Array Item=CPlayerStats", "{", "Name=Ann"] + list(player_lines) +
             ["Stats For Round Sets=Array", "{", "Array Count=2",
              "Array Item=CPlayerStatsForRoundSet", "{", "Round Set Name=Pellorin Umbervaults Standard"] +
             list(record_lines) +
             ["Suspended Game=CSuspendedGameStats", "{"] + suspended_lines + ["}", "Highest Round Completed=7",
              "All Games Played=Array", "{", "Array Count=%d" % len(games)] + game_lines + ["}", "}",
             "Array Item=CPlayerStatsForRoundSet", "{", "Round Set Name=Mine", "Highest Round Completed=2", "}",
             "}", "}",
             "Array Item=CPlayerStats", "{", "Name=Bob", "}", "}",
             "All Players Best=CGameStats", "{", "Points Scored=4200", "}", "}"])
    return text(*lines)


def stats_value(row):
    """Stats.dat with row `row` of STATS_VALUES: a suspended game, a first
    game holding the row's line when it is a game's, a second game of 900."""
    place, line, _ = STATS_VALUES[row]
    first = GOOD_GAME + ([line] if place == "game" else [])
    return stats(["Balls Left=2", "Ending Round Number=3"], [first, ["Points Scored=900"]],
                 record_lines=[line] if place == "record" else [],
                 player_lines=[line] if place == "player" else [])


def played_lines():
    """The lines of a Stats.dat as the game writes one after play: Ann with
    a suspended game, rings, career totals and two games in the standard set
    and a record of "Mine"; Bob with a game; the guest."""
    def game(points, rounds):
        return ["Game Stats=CGameStats", "{", "Ending Round Number=%d" % rounds, "Points Scored=%d" % points,
                "Seconds Played=61.5", "Games Finished=1", "}"]
    standard = (["Round Set=CPlayerStatsForRoundSet", "{", "Round Set Name=Pellorin Umbervaults Standard",
                 "Suspended Game=CSuspendedGameStats", "{", "Ending Round Number=3", "Balls Left=2", "}",
                 "Career Totals=CGameStats", "{", "Points Scored=5100", "Games Finished=2", "}",
                 "All Games Played=Array", "{", "Item Count=2"] + game(4200, 6) + game(900, 2) +
                ["}", "Highest Round Completed=7", "Most Rings Found Each Round=Array", "{", "Item Count=3",
                 "Most Rings Found=0", "Most Rings Found=5", "Most Rings Found=2", "}", "}"])
    mine = ["Round Set=CPlayerStatsForRoundSet", "{", "Round Set Name=Mine", "Highest Round Completed=2", "}"]
    return (["CStats", "{", "Players=Array", "{", "Item Count=3", "Player=CPlayerStats", "{", "Name=Ann",
             "Stats For Round Sets=Array", "{", "Item Count=2"] + standard + mine + ["}", "}",
            "Player=CPlayerStats", "{", "Name=Bob", "Stats For Round Sets=Array", "{",
             "Round Set=CPlayerStatsForRoundSet", "{", "Round Set Name=Pellorin Umbervaults Standard",
             "All Games Played=Array", "{"] + game(300, 1) + ["}", "}", "}", "}",
            "Player=CPlayerStats", "{", "Name=Anonymous Guest", "}", "}",
            "Current Player=0", "All Players Best=CGameStats", "{", "Points Scored=4200", "}", "}"])


STRUCTURE_VALUES = ["x", "99999999999999999999", "-7", ""]


def structural_rows():
    """(line index, value) per structural line of the played file (type
    words, headers of arrays, counts, braces), the values taken in turn."""
    rows = []
    for i, line in enumerate(played_lines()):
        name, equals, value = line.partition("=")
        if (not equals or value == "Array" or name == "Item Count" or
                (value.startswith("C") and value[1:2].isupper() and " " not in value)):
            rows.append((i, STRUCTURE_VALUES[len(rows) % len(STRUCTURE_VALUES)]))
    return rows


def stats_structure(row):
    """The played file with row `row` of structural_rows() damaged: a line
    without "=" replaced whole, another's value replaced."""
    index, value = structural_rows()[row]
    lines = played_lines()
    name, equals, _ = lines[index].partition("=")
    lines[index] = name + "=" + value if equals else value
    return text(*lines)


def indented(lines):
    """Lines indented by a tab a level, as the game writes them."""
    out, depth = [], 0
    for line in lines:
        depth -= line == "}"
        out.append("\t" * depth + line)
        depth += line == "{"
    return out


def largest_stats():
    """The played file with Ann's standard set holding stored games up to just
    under what the game reads (12 MiB of text, indented as the game writes
    it, so that its save holds no more)."""
    lines = played_lines()
    at = lines.index("Item Count=2", lines.index("All Games Played=Array"))
    game = ["Game Stats=CGameStats", "{", "Starting Round Number=0", "Ending Round Number=6", "Bricks Destroyed=250",
            "Coins Collected=12", "Balls Lost=3", "Points Scored=4200", "Seconds Played=61.5",
            "Start Time=133100000000000123", "End Time=133100000004125123", "Level Of Difficulty=1", "Used Cheat=0",
            "Games Finished=1", "}"]
    base = len(text(*indented(lines)))
    each = len(text(*indented(lines[:at + 1] + game + lines[at + 1:]))) - base
    # Room for what the game adds as it saves it again (the defaults it writes).
    count = ((12 << 20) - base - (64 << 10)) // each
    lines[at] = "Item Count=%d" % (count + 2)
    lines[at + 1:at + 1] = game * count
    return text(*indented(lines))


def unpack(data):
    """The text of a file in the game's compressed form."""
    packed, plain = struct.unpack("<II", data[1:9])
    return zlib.decompress(data[9:9 + packed])[:plain]


# One value per run that no game can make or that does not read: where it
# goes (Ann's first stored game of the standard set, her record of that set,
# her player block), the line, and what the report names after the place.
STATS_VALUES = [
    ("game", "Starting Round Number=-1", '"Starting Round Number" was "-1"'),
    ("game", "Ending Round Number=-3", '"Ending Round Number" was "-3"'),
    ("game", "Ending Round Number=4000", '"Ending Round Number" was "4000"'),
    ("game", "Bricks Destroyed=-5", '"Bricks Destroyed" was "-5"'),
    ("game", "Bricks Destroyed=99999999999", '"Bricks Destroyed" was "99999999999"'),
    ("game", "Coins Collected=4294967296", '"Coins Collected" was "4294967296"'),
    ("game", "Balls Lost=-1", '"Balls Lost" was "-1"'),
    ("game", "Points Scored=-99", '"Points Scored" was "-99"'),
    ("game", "Points Scored=18446744073709551615", '"Points Scored" was "18446744073709551615"'),
    ("game", "Points Scored=1e30", '"Points Scored" was "1e30"'),
    ("game", "Seconds Played=1e30", '"Seconds Played" was'),
    ("game", "Start Time=yesterday", '"Start Time" was "yesterday"'),
    ("game", "End Time=-5", '"End Time" was'),
    ("game", "Level Of Difficulty=99", '"Level Of Difficulty" was "99"'),
    ("game", "Used Cheat=x", '"Used Cheat" was "x"'),
    ("game", "Games Finished=-1", '"Games Finished" was "-1"'),
    ("record", "Last Selected Check Point=-1", '"Last Selected Check Point" was "-1"'),
    ("record", "Consecutive Game Overs On Same Check Point=1e30",
     '"Consecutive Game Overs On Same Check Point" was "1e30"'),
    ("record", "Last Selected Starting Round=4294967295", '"Last Selected Starting Round" was "4294967295"'),
    ("record", "Highest Round Completed=-7", '"Highest Round Completed" was "-7"'),
    ("record", "All Rounds Open=z", '"All Rounds Open" was "z"'),
    ("record", "Most Rings Found Each Round=Array\r\n{\r\nArray Count=2\r\nMost Rings Found=5\r\n"
               "Most Rings Found=-1\r\n}", '"Most Rings Found Each Round" was "-1"'),
    ("player", "Last Selected Difficulty=-2", '"Last Selected Difficulty" was "-2"'),
    ("player", "A RoundSet Has Been Selected=q", '"A RoundSet Has Been Selected" was "q"'),
]

GOOD_GAME = ["Points Scored=4200", "Starting Round Number=0", "Ending Round Number=6", "Level Of Difficulty=2"]


def round_set(name, rounds):
    return ["CRoundSetUserMade", "{", "Display Name=" + name, "Round List=Array", "{"] + rounds + ["}", "}"]


def one_round(name, sheet, bricks, first_x=0):
    """The lines of a round of `bricks` bricks of the style sheet `sheet`."""
    lines = ["Round=CBrickLayout", "{", "Display Name=" + name, "Bricks=Array", "{"]
    for i in range(bricks):
        lines += ["Brick=CBrickNormal", "{", "Name=Brick#%d" % (i + 1), "Brick Position=%d,64" % (first_x + 40 * i),
                  "Style Sheet=" + sheet, "}"]
    return lines + ["}", "}"]


# A designer's own item of each kind, good: where it lies below "Rounds",
# and its text.
OWN_ITEMS = {
    "sheet": ("Brick Style Sheets/Mine/Good.BrickStyleSheet",
              text("CBrickStyleSheetNormal", "{", "Name=Good", "Primary Sequence=Brick Red", "}")),
    "background": ("Good.Background", text("CBackgroundDefinition", "{", "Show Scoreboard=1", "}")),
    "power-up": ("Power Ups/Good.PowerUp", text("CPowerUpBase", "{", "Name=Good", "}")),
    "tutorial": ("Good.Tutorial.txt", text("CTutorial", "{", "Art=!None", "Text=Mine", "}")),
    "set": ("Good.PellorinUV", text(*round_set("Good", one_round("Good 1", "./Rounds/Brick Style Sheets/Mine/Good", 4)))),
}

# The rounds of the set cut-set-N cuts.
CUT_SET_ROUNDS = 3


def own_file(kind):
    """The path below "Rounds" of the own item of kind that does not read."""
    folder, name = os.path.split(OWN_ITEMS[kind][0])
    return os.path.join(folder, "Junk" + name[name.index("."):])


def cut_set(rounds):
    """A set of `rounds` rounds of one brick each, and where each round begins."""
    lines = ["CRoundSetUserMade", "{", "Display Name=Cut", "Round List=Array", "{"]
    starts = []
    for n in range(rounds):
        starts.append(len(text(*lines)))
        lines += one_round("Cut %d" % (n + 1), "Play/Red", 1, 40 * n)
    return text(*(lines + ["}", "}"])), starts


def segment(marker, body):
    return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body


def stuffed(bits):
    """The bit string (of '0' and '1') as coded bytes, 1-padded, 0xFF stuffed."""
    bits += "1" * (-len(bits) % 8)
    out = bytearray()
    for i in range(0, len(bits), 8):
        byte = int(bits[i:i + 8], 2)
        out.append(byte)
        if byte == 0xFF:
            out.append(0)
    return bytes(out)


def end_of_band_scan(blocks):
    """An AC scan (Ss=1, Se=63) of blocks that are all empty, as end-of-band
    runs of at most 32767 blocks, and the Huffman table (class 1, id 0) it
    is coded with."""
    runs = []
    while blocks:
        runs.append(min(blocks, 32767))
        blocks -= runs[-1]
    symbols = sorted({(run.bit_length() - 1) << 4 for run in runs})
    # Codes of one length, never all ones.
    length = (len(symbols) + 1).bit_length()
    code = {symbol: format(i, "0%db" % length) for i, symbol in enumerate(symbols)}
    counts = [0] * 16
    counts[length - 1] = len(symbols)
    bits = ""
    for run in runs:
        extra = run.bit_length() - 1
        bits += code[extra << 4] + (format(run - (1 << extra), "0%db" % extra) if extra else "")
    table = bytes([0x10]) + bytes(counts) + bytes(symbols)
    return segment(0xDA, bytes([1, 1, 0x00, 1, 63, 0x00])) + stuffed(bits), table


def repeated_scan_jpeg(side=2048, repeats=30000, quiet=False):
    """A flat grey progressive JPEG (side x side) whose DC scan is followed
    by one scan `repeats` times; each is valid on its own and decoded whole
    again. By default that is the DC scan again, its data cut short (for a
    picture of more than 64 blocks): libjpeg meets the next marker and warns
    in each. quiet: an AC scan of empty blocks, whole: repeating a scan whose
    last bit position is 0 draws no warning, only the count of scans tells.
    2048 square and 30,000 times: about 550 KB (quiet: 520 KB)."""
    blocks = ((side + 7) // 8) ** 2
    dc_table = bytes([0x00]) + bytes([1] + [0] * 15) + bytes([0])  # class 0, id 0: category 0 in one bit
    dc_scan = segment(0xDA, bytes([1, 1, 0x00, 0, 0, 0x00]))  # component 1, Ss=Se=0, Ah=Al=0
    if quiet:
        repeated, ac_table = end_of_band_scan(blocks)
        tables = dc_table + ac_table
    else:
        repeated, tables = dc_scan + stuffed("0" * 64), dc_table
    return (b"\xFF\xD8" + segment(0xDB, bytes([0]) + bytes([1] * 64)) +
            segment(0xC2, struct.pack(">BHHB", 8, side, side, 1) + bytes([1, 0x11, 0])) + segment(0xC4, tables) +
            dc_scan + stuffed("0" * blocks) + repeated * repeats + b"\xFF\xD9")


def make(case, work):
    rounds = os.path.join(work, "Rounds")
    if case == "links":
        os.makedirs(rounds, exist_ok=True)
        for name, target in (("loop", "."), ("loop2", "."), ("usr", "/usr")):
            if not os.path.lexists(os.path.join(rounds, name)):
                os.symlink(target, os.path.join(rounds, name))
    elif case == "many-sets":
        body = compressed(text(*round_set("Small", ["Round=CBrickLayout", "{", "}"])))
        for i in range(20000):
            write(os.path.join(rounds, "Set %05d.PellorinUV" % i), body)
    elif case == "many-sets-players":
        body = compressed(text(*round_set("Small", ["Round=CBrickLayout", "{", "}"])))
        for i in range(30000):
            write(os.path.join(rounds, "Set %05d.PellorinUV" % i), body)
        players = ["CStats", "{", "Players=Array", "{", "Array Count=2"]
        for name in ("Ann", "Bob"):
            players += ["Array Item=CPlayerStats", "{", "Name=" + name, "}"]
        write(os.path.join(work, "Stats.dat"), compressed(text(*players, "}", "Current Player=0", "}")))
    elif case == "long-name":
        write(os.path.join(rounds, "L" * (255 - len(".PellorinUV")) + ".PellorinUV"), b"")
    elif case in ("jpeg-scans", "quiet-scans"):
        # Read from the program's folder, beside the data's.
        write(os.path.join(work, "Channel.jpg"), repeated_scan_jpeg(quiet=case == "quiet-scans"))
    elif case == "short-lines":
        # A million short lines that are no property, inside the object of a
        # set of one round.
        body = (text(*round_set("Lines", ["Round=CBrickLayout", "{", "}"]))[:-3] + b"x\r\n" * 1000000 +
                b"}\r\n")
        write(os.path.join(rounds, "Lines.PellorinUV"), body)
    elif case == "sheet-points":
        coords = " ".join("%d,%d" % (i % 40, (i // 40) % 20) for i in range(100000))
        write(os.path.join(rounds, "Brick Style Sheets", "Play", "Points.BrickStyleSheet"),
              b"CBrickStyleSheet\n{\n\tCollision Poly=%s\n}\n" % coords.encode("latin-1"))
    elif case == "packed-set":
        body = text("CRoundSetUserMade", "{", "Display Name=" + "y" * (60 << 20), "}")
        write(os.path.join(rounds, "Nothing.PellorinUV"), compressed(body))
    elif case == "big-settings":
        good = b"[Options]\r\nScreen Brightness=1.25\r\nStereo Sounds=0\r\n"
        filler = b"".join(b"Unknown Key %07d=%s\r\n" % (i, b"z" * 60) for i in range(130000))
        repeats = b"Stereo Sounds=1\r\n" * 1000
        write(os.path.join(work, "Pellorin Umbervaults.CFG"), good + repeats + filler)
    elif case == "suspended-letter":
        write(os.path.join(work, "Stats.dat"),
              compressed(stats(["Points Scored=500", "Bricks Destroyed=7a", "Ending Round Number=3"],
                               [GOOD_GAME])))
    elif case == "impossible-records":
        bad = ["Points Scored=900", "Starting Round Number=2", "Ending Round Number=4000000000",
               "Level Of Difficulty=99", "Start Time=-5", "End Time=9223372036854775807"]
        write(os.path.join(work, "Stats.dat"), compressed(stats(["Balls Left=2"], [GOOD_GAME, bad])))
    elif case.startswith("stats-structure-"):
        write(os.path.join(work, "Stats.dat"), compressed(stats_structure(int(case[len("stats-structure-"):]))))
    elif case == "stats-largest":
        write(os.path.join(work, "Stats.dat"), compressed(largest_stats()))
    elif case == "stats-byte-order-mark":
        write(os.path.join(work, "Stats.dat"), b"\xEF\xBB\xBF" + text(*played_lines()))
    elif case.startswith("stats-value-"):
        write(os.path.join(work, "Stats.dat"), compressed(stats_value(int(case[len("stats-value-"):]))))
    elif case.startswith("own-item-"):
        for place, body in OWN_ITEMS.values():
            write(os.path.join(rounds, place), body)
        write(os.path.join(rounds, own_file(case[len("own-item-"):])), b"just some text\r\n")
    elif case.startswith("cut-set-packed-"):
        body, starts = cut_set(CUT_SET_ROUNDS)
        stream = zlib.compress(body, 0)
        packed = b"\x01" + struct.pack("<II", len(stream), len(body)) + stream
        # The block's head, zlib's and the stored block's come before the text.
        write(os.path.join(rounds, "Cut.PellorinUV"), packed[:9 + 2 + 5 + starts[int(case[len("cut-set-packed-"):])]])
    elif case.startswith("cut-set-"):
        body, starts = cut_set(CUT_SET_ROUNDS)
        write(os.path.join(rounds, "Cut.PellorinUV"), body[:starts[int(case[len("cut-set-"):])]])
    elif case in ("suspend-disk-full", "exit-save-disk-full", "settings-disk-full"):
        pass  # no file: the run makes every save of Stats.dat fail
    elif case == "look-alike":
        write(os.path.join(rounds, "notes.txt.tmp-999999999-1"), b"the player's own notes\n")
        write(os.path.join(rounds, "notes.txt"), b"the player's own notes\n")
        # The play driver's user configuration folder is the work folder's "User".
        config = os.path.join(work, "User", "Pellorin Umbervaults")
        write(os.path.join(config, "Registry.ini.tmp-999999999-7"), b"[Half]\nA save=killed\n")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    if sys.argv[1] == "named":
        print(STATS_VALUES[int(sys.argv[2][len("stats-value-"):])][2])
    elif sys.argv[1] == "unpack":
        with open(sys.argv[2], "rb") as packed:
            sys.stdout.write(unpack(packed.read()).decode("latin-1"))
    elif sys.argv[1] == "own-items":
        print(" ".join("own-item-" + kind for kind in OWN_ITEMS))
    elif sys.argv[1] == "own-file":
        print("./Rounds/" + own_file(sys.argv[2][len("own-item-"):]))
    elif sys.argv[1] == "cut-sets":
        print(" ".join(["cut-set-%d" % n for n in range(CUT_SET_ROUNDS)] + ["cut-set-packed-1"]))
    elif sys.argv[1] == "stats-values":
        print(" ".join("stats-value-%d" % i for i in range(len(STATS_VALUES))))
    elif sys.argv[1] == "stats-structures":
        print(" ".join("stats-structure-%d" % i for i in range(len(structural_rows()))))
    elif sys.argv[1] == "structure-line":
        index, value = structural_rows()[int(sys.argv[2][len("stats-structure-"):])]
        print("%d: %s -> %s" % (index + 1, played_lines()[index], value))
    else:
        make(sys.argv[1], sys.argv[2])
