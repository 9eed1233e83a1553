#!/usr/bin/env python3
"""Writes the corpus of whole, cut and damaged statistics, round-set summary and player round-set files to
tests/data/fuzz/stats.

Run it again after changing it; the files are committed so that the replay
test needs no tools.
"""
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host"))
from make_hostile_files import compressed, text  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fuzz", "stats")


GAME = ["CGameStats", "{", "Points Scored=1200", "Start Time=133100000000000123",
        "Seconds Played=90.25", "Level Of Difficulty=2", "Games Finished=1", "}"]

RECORD = ["CPlayerStatsForRoundSet", "{", "Round Set Name=Pellorin Umbervaults Standard",
          "Last Selected Check Point=1", "Suspended Game=CSuspendedGameStats", "{", "Balls Left=2", "}",
          "Career Totals=CGameStats", "{", "Points Scored=5000", "}",
          "All Games Played=Array", "{", "Array Count=2", "Array Item=" + GAME[0]] + GAME[1:] + \
         ["Array Item=" + GAME[0]] + GAME[1:] + ["}",
          "Highest Round Completed=12",
          "Most Rings Found Each Round=Array", "{", "Item Count=3", "Most Rings Found=0", "Most Rings Found=7",
          "Most Rings Found=5", "}", "}"]

GOOD = text(*(["CStats", "{", "Players=Array", "{", "Array Count=2",
              "Array Item=CPlayerStats", "{", "Name=Ann", "Ship Art=Default Player Ship",
              "Last Selected Difficulty=3", "Stats For Round Sets=Array", "{", "Array Count=1",
              "Array Item=" + RECORD[0]] + RECORD[1:] + ["}",
              "Selected Round Set=Mine", "A RoundSet Has Been Selected=1", "}",
              "Array Item=CPlayerStats", "{", "Name=Anonymous Guest", "}", "}",
              "Current Player=7", "Current Game=CGameStats", "{", "Points Scored=10", "}", "}"]))

CACHE = text("CRoundSetInfoCache", "{", "Round Sets=Array", "{", "Item Count=2",
             "Round Set=CRoundSetInfoCacheItem", "{", "File Name=Pellorin Umbervaults Standard",
             "Display Name=Pellorin Umbervaults Standard", "Sort Rank=1", "Total Rounds In Set=2", "}",
             "Round Set=CRoundSetInfoCacheItem", "{", "File Name=Mine", "Display Name=Mine", "Sort Rank=100",
             "Total Rounds In Set=10", "}", "}", "}")

USER_SET = text("CRoundSetUserMade", "{", "Display Name=Fuzz", "Author=Ann", "Round To Get Image From=2",
                "Round List=Array", "{", "Item Count=2",
                "Round=CBrickLayout", "{", "Author=Ann", "Note 1=No Rings here", "}",
                "Round=CBrickLayout", "{", "Source=Elsewhere/2", "Thumbnail/Capture Width=200", "}", "}", "}")


def cases():
    packed = compressed(GOOD)
    yield "good.txt", GOOD
    yield "good.dat", packed
    yield "empty.dat", b""
    for n in (1, 5, 9, len(packed) // 2, len(packed) - 1):
        yield "cut-%d.dat" % n, packed[:n]
    yield "cut-text.txt", GOOD[:GOOD.rindex(b"}")]
    yield "stray-brace.txt", GOOD.replace(b"Name=Ann", b"Name=Ann\r\n{")
    # Lines inside an object that are no property: reported once with their
    # count (the 3 MB form of it is made at test time, not kept here).
    yield "stray-lines.txt", GOOD.replace(b"Name=Ann", b"Name=Ann" + b"\r\nno property here" * 400)
    yield "unknown-class.txt", GOOD.replace(b"=CSuspendedGameStats", b"=CNoSuchStats")
    yield "wrong-class.txt", GOOD.replace(b"=CSuspendedGameStats", b"=CStats")
    yield "missing-items.txt", GOOD.replace(b"=Default Player Ship", b"=Gone Ship").replace(b"=Mine", b"=Gone")
    yield "old-round-set-name.txt", GOOD.replace(b"Selected Round Set=", b"Round Set=")
    yield "huge-count.txt", GOOD.replace(b"Item Count=3", b"Item Count=4000000000")
    yield "bad-sizes.dat", b"\x01" + struct.pack("<II", 0xFFFFFFF0, 0xFFFFFFF0) + zlib.compress(GOOD)
    yield "unknown-property.txt", GOOD.replace(b"Name=Ann", b"Name=Ann\r\nFavourite Colour=Teal")
    # The guest's tutorial history names a page the data lacks: it reads as page 0.
    history = GOOD.replace(b"Name=Anonymous Guest", b"\r\n".join([
        b"Dynamic Properties=1", b"{", b"Tutorial History=CTutorialHistory", b"{", b"Have Been Displayed=Array",
        b"{", b"Has Been Displayed=No Such Page", b"}", b"}", b"}", b"Name=Anonymous Guest"]))
    assert history != GOOD
    yield "tutorial-history.txt", history
    yield "tutorial-history.dat", compressed(history)
    rng = random.Random(43)
    yield "random.dat", bytes(rng.randrange(256) for _ in range(300))
    flipped = bytearray(packed)
    for i in range(20, len(flipped), 37):
        flipped[i] ^= 0x5A
    yield "flipped.dat", bytes(flipped)
    # Today's form: counts from two elements on, element lines named after the arrays' elements.
    items = GOOD.replace(b"Array Count=2", b"Item Count=2").replace(b"\t", b"")
    items = items.replace(b"Array Count=1\r\n", b"").replace(b"Array Item=CPlayerStats\r\n", b"Player=CPlayerStats\r\n")
    items = items.replace(b"Array Item=CPlayerStatsForRoundSet", b"Round Set=CPlayerStatsForRoundSet")
    items = items.replace(b"Array Item=CGameStats", b"Game Stats=CGameStats")
    assert b"Array Item" not in items and b"Array Count" not in items
    items_packed = compressed(items)
    yield "items.txt", items
    yield "items.dat", items_packed
    yield "items-cut.dat", items_packed[:len(items_packed) // 2]
    yield "items-cut.txt", items[:items.rindex(b"}")]
    yield "items-huge-count.txt", items.replace(b"Item Count=2", b"Item Count=4000000000", 1)
    # An element line outside its array, with and without its block.
    yield "items-stray-player.txt", items.replace(b"Current Player=7", b"Player=CPlayerStats\r\n{\r\nName=Cy\r\n}\r\nCurrent Player=7")
    yield "items-stray-player-no-block.txt", items.replace(b"Current Player=7", b"Player=CPlayerStats\r\nCurrent Player=7")
    yield "items-runaway-array.txt", items.replace(b"Players=Array", b"Players=Ar\x10ray")
    for name, body in (("cache", CACHE), ("user-set", USER_SET)):
        packed = compressed(body)
        yield name + ".txt", body
        yield name + ".dat", packed
        yield name + "-cut.dat", packed[:len(packed) // 2]
        yield name + "-cut.txt", body[:body.rindex(b"}")]
        yield name + "-stray-brace.txt", body.replace(b"Item Count=2", b"Item Count=2\r\n{")
    yield "user-set-foreign.txt", USER_SET.replace(b"CRoundSetUserMade", b"CRoundSetInfoCache", 1)
    yield "user-set-huge-count.txt", USER_SET.replace(b"Item Count=2", b"Item Count=4000000000")
    # An array line that is not "Array": its element gives the line straight back (read again forever once).
    yield "user-set-runaway-array.txt", USER_SET.replace(b"Round List=Array", b"Round List=Ar\x10ray")
    yield "user-set-too-many-rounds.txt", text(
        *(["CRoundSetUserMade", "{", "Round List=Array", "{"] + ["Round=CBrickLayout", "{", "}"] * 1001 + ["}", "}"]))
    # A compressed file stating 1,032 times its packed size, past the 64 MB a compressed file may unpack to:
    # refused before it is unpacked.
    yield "user-set-expands-1032-times.dat", b"\x01" + struct.pack("<II", 65100, 65100 * 1032) + b"x" * 65100
    # Counters an older version let through: a suspended game's and the totals' and bests'.
    counters = GOOD.replace(b"Balls Left=2", b"Balls Left=2\r\nPoints Scored=-500\r\nBricks Destroyed=-7\r\n"
                            b"Coins Collected=-5\r\nBalls Lost=-2\r\nGames Finished=-1\r\nUsed Cheat=7\r\n"
                            b"Seconds Played=1e30")
    counters = counters.replace(b"Points Scored=5000", b"Points Scored=4294966796\r\nSeconds Played=1e30")
    assert counters.count(b"4294966796") == 1 and counters.count(b"Used Cheat=7") == 1
    yield "impossible-counters.txt", counters
    yield "impossible-counters.dat", compressed(counters)
    # A letter in a suspended game's counter costs that game alone.
    letter = GOOD.replace(b"Balls Left=2", b"Balls Left=2\r\nBricks Destroyed=7a")
    assert letter != GOOD
    yield "suspended-letter.txt", letter
    # A stored game no play makes: a round past any set, difficulty 99, dates
    # before 1601 and past year 9999, an end before its start.
    game = GAME[1:-1]
    impossible = b"\r\n".join(s.encode() for s in game + [
        "Starting Round Number=9", "Ending Round Number=4000000000", "Level Of Difficulty=99",
        "Start Time=-5", "End Time=9223372036854775807"])
    records = GOOD.replace(b"Points Scored=1200\r\nStart Time=133100000000000123", impossible, 1)
    assert records != GOOD
    yield "impossible-game-record.txt", records
    # A player's set stating 17 MB unpacked, past what a set takes (refused
    # from its header), a display name of 70 KB, a round of 5,001 bricks.
    yield "user-set-states-17-mb.dat", b"\x01" + struct.pack("<II", 64, 17 << 20) + zlib.compress(b"y" * 1000)[:64]
    yield "user-set-long-name.txt", USER_SET.replace(b"Display Name=Fuzz", b"Display Name=" + b"y" * 70000)
    yield "user-set-too-many-bricks.dat", compressed(text(*(
        ["CRoundSetUserMade", "{", "Round List=Array", "{", "Round=CBrickLayout", "{", "Bricks=Array", "{"] +
        ["Brick=CBrickNormal", "{", "}"] * 5001 + ["}", "}", "}", "}"])))


def large_cases():
    """Inputs of a megabyte each: written into the build tree when it builds
    (--large DIR), never kept beside the small ones."""
    # A million items announced over a megabyte of lines without "=": once a million empty slots, removed one by
    # one (bricks) or laid out one by one (rounds).
    lines = b"no value\r\n" * 100000
    yield "user-set-bricks-count-unbacked.txt", text(
        "CRoundSetUserMade", "{", "Round List=Array", "{", "Round=CBrickLayout", "{", "Bricks=Array", "{",
        "Item Count=1000000") + lines + text("}", "}", "}", "}")
    yield "user-set-round-list-count-unbacked.txt", text(
        "CRoundSetUserMade", "{", "Round List=Array", "{", "Item Count=1000000") + lines + text("}", "}")


def main():
    out, made = OUT, cases
    if sys.argv[1:2] == ["--large"]:
        out, made = sys.argv[2], large_cases
    os.makedirs(out, exist_ok=True)
    for name, data in made():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
