#!/usr/bin/env python3
"""Writes the frame-file corpus of tests/data/fuzz/frames: good files of each
storage kind and damaged ones the reader must refuse."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../data/fuzz/frames")
os.makedirs(out, exist_ok=True)

D8, D16, D24, D32 = 0x20, 0x40, 0x80, 0x100
RLE, RLEA = 2, 4


def frame(w, h, flags, planes, hot=(0, 0), version=0x35, depth=0):
    counts = [len(p[0]) if p else 0 for p in planes] + [0] * (5 - len(planes))
    b = struct.pack("<BBhhHHHI5I", version, depth, hot[0], hot[1], w, h, 0, flags, *counts)
    for p in planes:
        if p:
            b += p[0] + struct.pack("<%dI" % len(p[1]), *p[1])
    return b


def rle(rows):
    body, offs = b"", []
    for r in rows:
        offs.append(4 + len(body))
        body += bytes(r)
    return (struct.pack("<I", 4 + len(body)) + body, offs)


def plain(w, h, bpp, pitch=None):
    pitch = pitch or w
    return (bytes((i * 7) & 255 for i in range(pitch * h * bpp)), [y * pitch for y in range(h)])


files = {
    "plain16-offsets.frm16": frame(10, 3, D16, [plain(10, 3, 2)], hot=(4, 2), depth=16),
    "plain8-one-row.frm": frame(7, 1, D8, [plain(7, 1, 1)]),
    "plain24-pitch.frm24": frame(3, 2, D24, [plain(3, 2, 3, pitch=4)]),
    "plain32.frm32": frame(4, 4, D32, [plain(4, 4, 4)]),
    "rle8-planes.frm": frame(10, 2, D8 | RLE, [rle([[0x83, 0x42, 1, 2, 0x05, 3], [0x8A]]), None, None,
                                                rle([[0x4A] + list(range(1, 11)), [0x0A, 9]]), rle([[0x8A], [0x8A]])]),
    "rle16-alpha.frm16": frame(4, 2, D16 | RLEA, [rle([[0x02, 0xFF, 0xFF, 0x82], [0x84]]), None, None,
                                                   (struct.pack("<I", 7) + bytes([200, 100, 50]), [4, 5]),
                                                   rle([[0x82, 0x42, 1, 2, 3, 4], [0x01, 5, 6, 0x83]])]),
    "bad-version.frm": frame(2, 2, D8, [plain(2, 2, 1)], version=0x34),
    "bad-two-depths.frm": frame(2, 2, D8 | D16, [plain(2, 2, 1)]),
    "bad-storage6.frm": frame(2, 2, D8 | 6, [plain(2, 2, 1)]),
    "bad-pitch.frm": frame(4, 2, D8, [(bytes(6), [0, 3])]),
    "bad-rows.frm": frame(2, 2, D8, [(bytes(4), [0, 1])]),
    "bad-rle-overrun.frm": frame(10, 1, D8 | RLE, [rle([[0x83, 0x42, 1, 2, 0x06, 3]])]),
    "bad-rle-offset.frm": frame(10, 1, D8 | RLE, [(rle([[0x8A]])[0], [4000])]),
    "bad-rle-size.frm": frame(10, 1, D8 | RLE, [(struct.pack("<I", 99) + bytes([0x8A]), [4])]),
    "bad-alpha-short.frm16": frame(10, 1, D16 | RLEA, [None, None, None, (struct.pack("<I", 4), [4]),
                                                        rle([[0x89, 0x01, 0x34, 0x12]])]),
    "bad-count-limit.frm": frame(1, 1, D8, [])[:16] + struct.pack("<5I", 16000001, 0, 0, 0, 0),
    "truncated.frm16": frame(10, 3, D16, [plain(10, 3, 2)])[:70],
    "borrowed-bit.frm": frame(2, 2, D8 | 0x4000, [plain(2, 2, 1)]),
}
for name, data in files.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
