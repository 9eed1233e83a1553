#!/usr/bin/env python3
"""Writes the JPEG corpus of tests/data/fuzz/jpeg: small good files made by
ImageMagick (baseline, progressive, grey, CMYK, restart markers) and damaged
ones the reader must survive."""
import os
import subprocess
import sys
import tempfile

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../data/fuzz/jpeg")
os.makedirs(out, exist_ok=True)


def magick(name, *args):
    path = os.path.join(out, name)
    subprocess.run(["convert", *args, path], check=True)
    with open(path, "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


good = magick("good-baseline.jpg", "-size", "40x24", "gradient:red-blue", "-quality", "80")
magick("good-progressive.jpg", "-size", "33x17", "plasma:fractal", "-seed", "1", "-interlace", "JPEG")
magick("good-grey.jpg", "-size", "16x16", "gradient:", "-colorspace", "Gray")
magick("good-cmyk.jpg", "-size", "8x8", "xc:orange", "-colorspace", "CMYK")
magick("good-restart.jpg", "-size", "64x16", "gradient:", "-define", "jpeg:restart-interval=1")

write("bad-empty.jpg", b"")
# A colour picture of 2048 x 2048 pixels cut short 20 bytes into its scan
# (124 bytes, standard Huffman tables): the whole picture is still made,
# the rest of it grey, and converted.
header = (b"\xff\xd8\xff\xdb\x00\x43\x00" + bytes([1] * 64)
          + b"\xff\xc0\x00\x11\x08" + (2048).to_bytes(2, "big") * 2 + b"\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00"
          + b"\xff\xda\x00\x0c\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00")
write("bad-cut-short-2048-square.jpg", header + bytes(124 - len(header)))
write("bad-soi-only.jpg", b"\xff\xd8")
write("bad-truncated.jpg", good[: len(good) // 2])
write("bad-no-marker.jpg", good[:2] + b"\x00" + good[3:40])

# The frame header's height and width (after FF C0, length, precision).
sof = good.find(b"\xff\xc0")
huge = bytearray(good)
huge[sof + 5 : sof + 9] = b"\xff\xdc\xff\xdc"
write("bad-huge-size.jpg", bytes(huge))
zero = bytearray(good)
zero[sof + 5 : sof + 9] = b"\x00\x00\x00\x00"
write("bad-zero-size.jpg", bytes(zero))
garbled = bytearray(good)
for i in range(sof + 20, len(garbled) - 2, 7):
    garbled[i] ^= 0x5A
write("bad-garbled-scan.jpg", bytes(garbled))

# A progressive picture whose frame header (FF C2) declares 14,881 x 4,113
# pixels: a few hundred bytes whose decoding would keep the coefficients of
# the whole declared picture, about 180 MB.
with tempfile.TemporaryDirectory() as scratch:
    small = os.path.join(scratch, "small.jpg")
    subprocess.run(["convert", "-size", "24x16", "gradient:red-blue", "-quality", "80", "-interlace", "JPEG", small],
                   check=True)
    with open(small, "rb") as f:
        progressive = bytearray(f.read())
sof2 = progressive.find(b"\xff\xc2")
progressive[sof2 + 5 : sof2 + 9] = (4113).to_bytes(2, "big") + (14881).to_bytes(2, "big")
write("bad-huge-progressive.jpg", bytes(progressive))

# Baseline and progressive grey pictures of a few hundred bytes whose frame
# headers declare 9000 x 9000 and 5600 x 5600 pixels: within the byte caps,
# seconds and hundreds of megabytes to fill, refused by the pixel limit.
baseline = bytearray(good)
baseline[sof + 5 : sof + 9] = (9000).to_bytes(2, "big") + (9000).to_bytes(2, "big")
write("bad-baseline-9000-square.jpg", bytes(baseline))
with tempfile.TemporaryDirectory() as scratch:
    small = os.path.join(scratch, "grey.jpg")
    subprocess.run(["convert", "-size", "24x16", "gradient:", "-colorspace", "Gray", "-quality", "80", "-interlace",
                    "JPEG", small], check=True)
    with open(small, "rb") as f:
        grey = bytearray(f.read())
sof2 = grey.find(b"\xff\xc2")
grey[sof2 + 5 : sof2 + 9] = (5600).to_bytes(2, "big") + (5600).to_bytes(2, "big")
write("bad-progressive-grey-5600-square.jpg", bytes(grey))

# One scan of a progressive picture repeated 2,000 times (36 KB): the reader's
# work must not grow with the repeats (the hostile-file table has the
# 2048 x 2048 one, 30,000 times).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host"))
from make_hostile_files import repeated_scan_jpeg  # noqa: E402

write("bad-repeated-scan-2000.jpg", repeated_scan_jpeg(256, 2000))

# Scans repeated: the first (DC) scan of a progressive picture 100 times
# (libjpeg warns of an inconsistent progression: refused at the warning),
# and a flat picture's AC scan 300 times, which draws no warning (refused
# by the count of scans; make_hostile_files.py quiet-scans makes the
# hostile form, 30,000 scans of 2048 x 2048).
with open(os.path.join(out, "good-progressive.jpg"), "rb") as f:
    source = f.read()
first = source.find(b"\xff\xda")
end = first + 2 + int.from_bytes(source[first + 2 : first + 4], "big")
while not (source[end] == 0xFF and source[end + 1] != 0 and not 0xD0 <= source[end + 1] <= 0xD7):
    end += 1
write("bad-repeated-scan.jpg", source[:end] + source[first:end] * 99 + source[end:])
write("bad-repeated-quiet-scan.jpg", repeated_scan_jpeg(8, 300, quiet=True))
