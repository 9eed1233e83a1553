#!/usr/bin/env python3
"""Writes the corpus of demo clips to tests/data/fuzz/demo.

Usage: make_demo_corpus.py [PLAYTEST]   (default build/release/tools/playtest)

Records a short clip with the play driver, then writes it, cuts of it, the
clip with other handler counts, random bytes and an empty file. Run it again
after the recorded handlers change; the files are committed so that the
replay test needs no tools.
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "tests", "data", "fuzz", "demo")


def record(playtest, path):
    subprocess.run(
        [playtest, "--roundset", "Pellorin Umbervaults Standard", "--round", "0", "--difficulty", "1",
         "--detail", "1", "--autopilot", "--seed", "1", "--updates", "120", "--record", path],
        check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    playtest = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "tools", "playtest")
    with tempfile.TemporaryDirectory() as scratch:
        clip = record(playtest, os.path.join(scratch, "clip.Demo"))
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        os.remove(os.path.join(OUT, name))

    write("clip.Demo", clip)
    # Cuts inside the handler count, inside the first message and through
    # later frames.
    for length in (2, 5, 9, 40, len(clip) // 3, len(clip) // 2, len(clip) - 1):
        write("cut-%05d.Demo" % length, clip[:length])
    (count,) = struct.unpack_from("<I", clip)
    for name, other in (("count-plus-one", count + 1), ("count-zero", 0), ("count-huge", 0xFFFFFFFF)):
        write(name + ".Demo", struct.pack("<I", other) + clip[4:])
    # Handlers this program lacks: the first one named, and a later one.
    write("handler-unknown-first.Demo", clip.replace(b"CDemoRecorder::", b"CDemoRecordex::", 1))
    write("handler-unknown-later.Demo", clip.replace(b"CBrickLayout::", b"CBrickLayoux::", 1))
    rng = random.Random(1)
    for size in (3, 64, 700):
        write("random-%03d.Demo" % size, bytes(rng.randrange(256) for _ in range(size)))
    # The clip's handler count before random bytes: the first message's reads fail.
    write("count-then-random.Demo", clip[:4] + bytes(rng.randrange(256) for _ in range(200)))
    write("empty.Demo", b"")


if __name__ == "__main__":
    main()
