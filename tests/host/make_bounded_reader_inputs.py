#!/usr/bin/env python3
"""Hostile inputs for the folder searches and readers the game bounds.

Each subcommand writes one case into the given place (never into the source
tree); the game refuses or reports each as its comment says.

  links ROUNDS BIG        "loop -> .", "loop2 -> ." and "usr -> BIG" in ROUNDS
  many-sets ROUNDS N      N small round sets (each a copy of a tiny set)
  long-name ROUNDS        a set whose file name is 255 bytes long
  repeated-scan FILE      a 2048 x 2048 progressive JPEG whose AC scan is
                          there 30,000 times (about 450 KB)
  stray-lines FILE SET    a copy of the text object file SET with 3 MB of
                          short lines without "=" inside its first object
  sheet-points FILE N     a style sheet ("Collision Poly") of N points
"""
import os
import struct
import sys


def links(rounds, big):
    os.makedirs(rounds, exist_ok=True)
    for name, target in (("loop", "."), ("loop2", "."), ("usr", big)):
        path = os.path.join(rounds, name)
        if not os.path.lexists(path):
            os.symlink(target, path)


def many_sets(rounds, count, template):
    os.makedirs(rounds, exist_ok=True)
    with open(template, "rb") as source:
        data = source.read()
    for i in range(count):
        with open(os.path.join(rounds, "Set %05d.PellorinUV" % i), "wb") as out:
            out.write(data)


def long_name(rounds):
    os.makedirs(rounds, exist_ok=True)
    name = "L" * (255 - len(".PellorinUV")) + ".PellorinUV"
    with open(os.path.join(rounds, name), "wb") as out:
        out.write(b"")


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


def eob_runs(blocks):
    """End-of-band runs (each at most 32767 blocks) that cover the blocks."""
    runs = []
    while blocks:
        runs.append(min(blocks, 32767))
        blocks -= runs[-1]
    return runs


def repeated_scan(path, repeats=30000, size=2048):
    """A flat grey progressive picture: one DC scan, then one AC scan (all
    blocks empty: end-of-band runs) that is repeated; repeating a scan whose
    last bit position is 0 draws no warning from libjpeg."""
    blocks = ((size + 7) // 8) ** 2
    runs = eob_runs(blocks)
    symbols = sorted({(run.bit_length() - 1) << 4 for run in runs})
    # Codes of one length, never all ones.
    length = (len(symbols) + 1).bit_length()
    code = {symbol: format(i, "0%db" % length) for i, symbol in enumerate(symbols)}
    counts = [0] * 16
    counts[length - 1] = len(symbols)
    dc_table = bytes([0x00]) + bytes([1] + [0] * 15) + bytes([0])  # class 0, id 0: symbol 0 in one bit
    ac_table = bytes([0x10]) + bytes(counts) + bytes(symbols)
    ac_bits = ""
    for run in runs:
        bits = run.bit_length() - 1
        ac_bits += code[bits << 4] + (format(run - (1 << bits), "0%db" % bits) if bits else "")
    dc_scan = segment(0xDA, bytes([1, 1, 0x00, 0, 0, 0x00])) + stuffed("0" * blocks)
    ac_scan = segment(0xDA, bytes([1, 1, 0x00, 1, 63, 0x00])) + stuffed(ac_bits)
    with open(path, "wb") as out:
        out.write(b"\xFF\xD8")
        out.write(segment(0xDB, bytes([0]) + bytes([1] * 64)))
        out.write(segment(0xC2, struct.pack(">BHHB", 8, size, size, 1) + bytes([1, 0x11, 0])))
        out.write(segment(0xC4, dc_table + ac_table))
        out.write(dc_scan)
        for _ in range(repeats):
            out.write(ac_scan)
        out.write(b"\xFF\xD9")


def stray_lines(path, template, total=3 * 1024 * 1024):
    with open(template, "rb") as source:
        lines = source.read().split(b"\n")
    brace = next(i for i, line in enumerate(lines) if line.strip() == b"{")
    stray = b"no property here\n" * (total // len(b"no property here\n"))
    lines.insert(brace + 1, stray.rstrip(b"\n"))
    with open(path, "wb") as out:
        out.write(b"\n".join(lines))


def sheet_points(path, points):
    coords = " ".join("%d,%d" % (i % 40, (i // 40) % 20) for i in range(points))
    with open(path, "w") as out:
        out.write("CBrickStyleSheet\n{\n\tCollision Poly=%s\n}\n" % coords)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command, args = argv[1], argv[2:]
    if command == "links":
        links(*args)
    elif command == "many-sets":
        many_sets(args[0], int(args[1]), args[2])
    elif command == "long-name":
        long_name(*args)
    elif command == "repeated-scan":
        repeated_scan(args[0], *(int(a) for a in args[1:]))
    elif command == "stray-lines":
        stray_lines(*args)
    elif command == "sheet-points":
        sheet_points(args[0], int(args[1]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
