#!/usr/bin/env python3
"""Sets values in the first suspended game of a Stats.dat in its stored form
(a 1, the packed size, the plain size, a zlib block of the text), as a hand
edit or damage would leave them.

Usage: edit_suspended_game.py STATS_DAT KEY=VALUE...
"""
import struct
import sys
import zlib

path = sys.argv[1]
data = open(path, "rb").read()
assert data[0] == 1, "not a compressed statistics file"
packed, plain = struct.unpack("<II", data[1:9])
lines = zlib.decompress(data[9:9 + packed]).decode("latin-1").split("\r\n")
assert len("\r\n".join(lines)) == plain
start = next(i for i, line in enumerate(lines) if line.strip() == "Suspended Game=CSuspendedGameStats")
end = next(i for i in range(start, len(lines)) if lines[i].strip() == "}")
indent = lines[start + 2][: len(lines[start + 2]) - len(lines[start + 2].lstrip())]
for pair in sys.argv[2:]:
    key = pair.split("=", 1)[0]
    found = [i for i in range(start + 2, end) if lines[i].strip().startswith(key + "=")]
    assert found, key
    lines[found[0]] = indent + pair
body = "\r\n".join(lines).encode("latin-1")
block = zlib.compress(body)
open(path, "wb").write(b"\x01" + struct.pack("<II", len(block), len(body)) + block)
