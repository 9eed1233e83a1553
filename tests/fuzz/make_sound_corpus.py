#!/usr/bin/env python3
"""Writes the sound corpus of tests/data/fuzz/sound: small good files of each
kind the readers take (made with sox) and damaged or lying ones they must
refuse or cut to what the file holds."""
import os
import struct
import subprocess
import sys
import tempfile

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../data/fuzz/sound")
os.makedirs(out, exist_ok=True)


def sox(fmt, ext, seconds=0.02):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "tone" + ext)
        subprocess.run(["sox", "-n"] + fmt.split() + [path, "synth", str(seconds), "sine", "440"], check=True)
        with open(path, "rb") as f:
            return f.read()


def chunk(cid, body, size=None):
    size = len(body) if size is None else size
    return cid + struct.pack("<I", size) + body + (b"\0" if len(body) & 1 else b"")


def riff(*chunks, length=None):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if length is None else length) + body


def fmt(tag, channels, rate, bits, extra=b""):
    align = bits // 8 * channels
    return struct.pack("<HHIIHH", tag, channels, rate, align * rate, align, bits) + extra


files = {
    "pcm16-stereo.wav": sox("-r 8000 -c 2 -b 16 -e signed-integer", ".wav"),
    "pcm8-mono.wav": sox("-r 8000 -c 1 -b 8 -e unsigned-integer", ".wav"),
    "alaw.wav": sox("-r 8000 -c 1 -e a-law", ".wav"),
    "mulaw-stereo.wav": sox("-r 8000 -c 2 -e mu-law", ".wav"),
    "tone.ogg": sox("-r 8000 -c 1", ".ogg", 0.05),
    "pcm-lying-data-size.wav": riff(chunk(b"fmt ", fmt(1, 1, 8000, 16)), b"data" + struct.pack("<I", 0xFFFFFFF0) + b"\1" * 64),
    "alaw-lying-fact.wav": riff(chunk(b"fmt ", fmt(6, 1, 8000, 8)), chunk(b"fact", struct.pack("<I", 0x7FFFFFFF)),
                                chunk(b"data", b"\x55" * 100)),
    "odd-chunk-before-data.wav": riff(chunk(b"fmt ", fmt(1, 1, 8000, 8)), chunk(b"LIST", b"abc"), chunk(b"data", b"\x80\x90" * 20)),
    "data-before-fmt.wav": riff(chunk(b"data", b"\0\1" * 20), chunk(b"fmt ", fmt(1, 2, 8000, 16))),
    "no-fmt.wav": riff(chunk(b"data", b"\0" * 16)),
    "no-data.wav": riff(chunk(b"fmt ", fmt(1, 1, 8000, 16))),
    "unknown-tag.wav": riff(chunk(b"fmt ", fmt(2, 1, 8000, 4)), chunk(b"fact", struct.pack("<I", 10)), chunk(b"data", b"\0" * 16)),
    "alaw-three-channels.wav": riff(chunk(b"fmt ", fmt(6, 3, 8000, 8)), chunk(b"fact", struct.pack("<I", 4)), chunk(b"data", b"\0" * 12)),
    "pcm-zero-channels.wav": riff(chunk(b"fmt ", fmt(1, 0, 8000, 16)), chunk(b"data", b"\0" * 16)),
    "pcm24.wav": riff(chunk(b"fmt ", fmt(1, 1, 8000, 24)), chunk(b"data", b"\0" * 30)),
    "pcm-odd-data.wav": riff(chunk(b"fmt ", fmt(1, 2, 8000, 16)), chunk(b"data", b"\0" * 7)),
    "fmt-short-at-end.wav": riff(chunk(b"data", b"\0" * 8)) + b"fmt \x10\0\0\0\1\0",
    "riff-length-short.wav": riff(chunk(b"fmt ", fmt(1, 1, 8000, 16)), chunk(b"data", b"\0" * 16), length=10),
    "chunk-size-huge.wav": riff(b"JUNK" + struct.pack("<I", 0xFFFFFFFF) + b"\0" * 8, chunk(b"data", b"\0" * 8)),
    "riff-only.wav": b"RIFF",
    "empty.wav": b"",
    "words.wav": b"neither a RIFF nor an Ogg file",
}
ogg = files["tone.ogg"]
files["ogg-truncated.ogg"] = ogg[: len(ogg) // 2]
files["ogg-headers-only.ogg"] = ogg[:200]
damaged = bytearray(ogg)
for i in range(300, len(damaged), 97):
    damaged[i] ^= 0x5A
files["ogg-damaged.ogg"] = bytes(damaged)

for name, data in files.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
