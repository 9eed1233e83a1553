#!/usr/bin/env python3
"""Writes the TGA corpus of tests/data/fuzz/tga: good files of each kind the
reader takes and damaged or lying ones it must refuse."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../data/fuzz/tga")
os.makedirs(out, exist_ok=True)


def tga(image_type, bits, w, h, body, descriptor=0, id_length=0, cmap_type=0, cmap=(0, 0, 0)):
    head = struct.pack("<BBBHHBHHHHBB", id_length, cmap_type, image_type, cmap[0], cmap[1], cmap[2],
                       0, 0, w, h, bits, descriptor)
    return head + b"\xee" * id_length + bytes(body)


def pixels(w, h, bpp):
    return bytes((x * 37 + y * 11 + c * 71) & 255 for y in range(h) for x in range(w) for c in range(bpp))


files = {
    "raw24-bottom-up.tga": tga(2, 24, 5, 3, pixels(5, 3, 3)),
    "raw32-top-down.tga": tga(2, 32, 4, 4, pixels(4, 4, 4), descriptor=0x28),
    "raw24-id-field.tga": tga(2, 24, 2, 2, pixels(2, 2, 3), id_length=200),
    "type9-as-raw.tga": tga(9, 24, 2, 1, pixels(2, 1, 3)),
    "rle32-runs.tga": tga(10, 32, 4, 2, [0x82, 1, 2, 3, 16, 0, 9, 8, 7, 255, 0x03] + list(pixels(4, 1, 4))),
    "rle24-long-run.tga": tga(10, 24, 200, 1, [0xFF, 1, 2, 3, 0xC7, 4, 5, 6]),
    "height-zero.tga": tga(2, 24, 4, 0, b""),
    "bad-width-zero.tga": tga(2, 24, 0, 4, b""),
    "bad-colour-mapped.tga": tga(1, 8, 2, 2, bytes(768) + bytes(4), cmap_type=1, cmap=(0, 256, 24)),
    "bad-16-bit.tga": tga(2, 16, 2, 2, bytes(8)),
    "bad-run-crosses-row.tga": tga(10, 24, 4, 3, [0x82, 1, 2, 3, 0x81, 4, 5, 6] + [0] * 8),
    "bad-raw-crosses-row.tga": tga(10, 32, 2, 2, [0x02] + [7] * 12),
    "bad-truncated-raw.tga": tga(2, 32, 8, 8, pixels(8, 8, 4)[:-3]),
    "bad-truncated-packet.tga": tga(10, 24, 4, 2, [0x83, 1, 2, 3, 0x03, 1, 2]),
    "bad-huge-dimensions.tga": tga(10, 32, 65535, 65535, [0xFF, 1, 2, 3, 4]),
    "bad-id-past-end.tga": tga(2, 24, 1, 1, b"", id_length=255),
    "bad-header-only.tga": tga(10, 24, 3, 3, b"")[:17],
    # Whole run-length files whose packets of 5 bytes stand for 128 pixels
    # each: everything the header promises is there, and the picture is
    # far beyond the pixel limit (16.7 million pixels from 655 KB).
    "bad-rle-beyond-pixel-limit.tga": tga(10, 32, 4096, 4096, [0xFF, 9, 8, 7, 255] * (32 * 4096), descriptor=0x20),
    "bad-rle-just-past-pixel-limit.tga": tga(10, 24, 2049, 2048,
                                             ([0xFF, 1, 2, 3] * 16 + [0x80, 4, 5, 6]) * 2048),
}
for name, data in files.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
