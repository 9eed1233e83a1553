#!/usr/bin/env python3
"""Makes the hostile files of one case of tests/host/hostile_files.sh in a
program folder (the play driver's work folder) and, for cases that replace
game data, an overlay folder laid out as the data folder. Nothing is checked
in: every file is made at test time.

Usage: make_hostile_files.py CASE WORK OVERLAY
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
    packed = zlib.compress(body, 9)
    return b"\x01" + struct.pack("<II", len(packed), len(body)) + packed


def text(*lines):
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def stats(suspended_lines, games):
    """A Stats.dat of two players; Ann's record of the standard set holds the
    suspended game's lines and the games."""
    game_lines = []
    for game in games:
        game_lines += ["Array Item=CGameStats", "{"] + game + ["}"]
    lines = ["CStats", "{", "Players=Array", "{", "Array Count=2",
             "Array Item=CPlayerStats", "{", "Name=Ann", "Stats For Round Sets=Array", "{", "Array Count=1",
             "Array Item=CPlayerStatsForRoundSet", "{", "Round Set Name=Pellorin Umbervaults Standard",
             "Suspended Game=CSuspendedGameStats", "{"] + suspended_lines + ["}", "Highest Round Completed=7",
             "All Games Played=Array", "{", "Array Count=%d" % len(games)] + game_lines + ["}", "}", "}", "}",
             "Array Item=CPlayerStats", "{", "Name=Bob", "}", "}",
             "All Players Best=CGameStats", "{", "Points Scored=4200", "}", "}"]
    return text(*lines)


GOOD_GAME = ["Points Scored=4200", "Starting Round Number=0", "Ending Round Number=6", "Level Of Difficulty=2"]


def round_set(name, rounds):
    return ["CRoundSetUserMade", "{", "Display Name=" + name, "Round List=Array", "{"] + rounds + ["}", "}"]


def make(case, work, overlay):
    rounds = os.path.join(work, "Rounds")
    if case == "links":
        os.makedirs(rounds, exist_ok=True)
        os.symlink(".", os.path.join(rounds, "loop"))
        os.symlink(".", os.path.join(rounds, "loop2"))
        os.symlink("/usr", os.path.join(rounds, "usr"))
    elif case == "many-sets":
        body = compressed(text(*round_set("Small", ["Round=CBrickLayout", "{", "}"])))
        os.makedirs(rounds, exist_ok=True)
        for i in range(20000):
            with open(os.path.join(rounds, "Set %05d.PellorinUV" % i), "wb") as out:
                out.write(body)
    elif case == "jpeg-scans":
        # Read from the program's folder, beside the data's.
        write(os.path.join(work, "Channel.jpg"), repeated_scan_jpeg())
    elif case == "short-lines":
        # A million short lines that are no property, inside the object of a
        # set of one round.
        body = (text(*round_set("Lines", ["Round=CBrickLayout", "{", "}"]))[:-3] + b"x\r\n" * 1000000 +
                b"}\r\n")
        write(os.path.join(rounds, "Lines.PellorinUV"), body)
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
    elif case == "look-alike":
        write(os.path.join(rounds, "notes.txt.tmp-999999999-1"), b"the player's own notes\n")
        write(os.path.join(rounds, "notes.txt"), b"the player's own notes\n")
        # The play driver's user configuration folder is the work folder's "User".
        config = os.path.join(work, "User", "Pellorin Umbervaults")
        write(os.path.join(config, "Registry.ini.tmp-999999999-7"), b"[Half]\nA save=killed\n")
    else:
        sys.exit("unknown case " + case)


def repeated_scan_jpeg(side=2048, repeats=30000):
    """A progressive grey JPEG (side x side) whose one DC scan is repeated:
    every scan is valid on its own; 2048 square and 30,000 times, 1 MB."""
    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body
    out = b"\xff\xd8"
    out += segment(0xDB, b"\x00" + bytes([1] * 64))  # one quantisation table
    out += segment(0xC2, struct.pack(">BHHB", 8, side, side, 1) + b"\x01\x11\x00")  # progressive, one component
    # DC table: one code of length 1 for category 0.
    out += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    scan = segment(0xDA, b"\x01\x01\x00\x00\x00\x00")  # component 1, DC first scan, Ss=Se=0, Ah=Al=0
    # One 0 bit a block.
    data = b"\x00" * max(1, (side // 8) ** 2 // 8)
    out += scan + data
    # The same scan again, its data cut short: each is decoded whole again.
    out += (scan + data[:8]) * repeats
    return out + b"\xff\xd9"


if __name__ == "__main__":
    make(sys.argv[1], sys.argv[2], sys.argv[3])
