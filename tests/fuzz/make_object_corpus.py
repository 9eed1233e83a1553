#!/usr/bin/env python3
"""Writes the corpus of bad and edge-case object files to tests/data/fuzz/objects.

Run it again after changing it; the files are committed so that the replay
test needs no tools.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fuzz", "objects")


def text(*lines):
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def word(v):
    return struct.pack("<I", v)


def f32(v):
    return struct.pack("<f", v)


def counted(b):
    return word(len(b)) + b


GOOD = text("CFuzzSubject", "{", "\tCount=4", "\tName=hello", "\tCenter=1,2", "\tDrift=1.5,2.5", "}")
REFS = "Referenced Objects"

CASES = {
    "text-good.txt": GOOD,
    "text-brace-only.txt": text("{", "Count=3", "}"),
    "text-no-close.txt": text("CFuzzSubject", "{", "Count=3"),
    "text-nested-brace.txt": text("CFuzzSubject", "{", "Count=3", "{", "}", "}"),
    "text-unknown-class.txt": text("CNoSuchClass", "{", "}"),
    "text-obsolete-block.txt": text("CFuzzSubject", "{", "Gone=1", "COld", "{", "{", "x=1", "}", "Old=2", "{",
                                    "}", "Count=1", "}"),
    "text-multiline-unclosed.txt": text("CFuzzSubject", "{", "Name=multi-line", "{", "one", "two"),
    "text-blob-huge.txt": text("CFuzzSubject", "{", "Blob=2147483647 bytes of binary in ASCII esc", "{", "ab",
                               "}", "}"),
    "text-blob-negative.txt": text("CFuzzSubject", "{", "Blob=-5 bytes", "{", "}", "}"),
    "text-blob-short.txt": text("CFuzzSubject", "{", "Blob=10 bytes", "{", "!&!", "}", "}"),
    "text-dynamic-huge.txt": text("CFuzzSubject", "{", "Dynamic Properties=99999999", "{", "Comment=x",
                                  "Nope=1", "}", "}"),
    "text-location-past-end.txt": text("CFuzzSubject", "{", "Referenced Object List Location=0xFFFFFF00",
                                       "Object ID=0x1", "}"),
    "text-location-wrong-line.txt": text("CFuzzSubject", "{", "Referenced Object List Location=0x0",
                                         "Object ID=0x1", "}"),
    "text-list-long.txt": text("CFuzzSubject", "{", "Referenced Object List Location=0x00000030",
                               "Object ID=0x1", "}", REFS, "{", "4000000000", "0x1", "0x" + "F" * 300, "}"),
    "text-wide-hex.txt": text("CFuzzSubject", "{", "Name=UNICODE-HEX<3A26410", "Label=UNICODE-HEX<>", "}"),
    "text-qualified.txt": text("CFuzzSubject", "{", "A::B::Count=2", "::=", "=", "Count", "}"),
    "text-utf16.txt": b"\xff\xfe" + "CFuzzSubject\r\n{\r\nName=\u263a\r\n}\r\n".encode("utf-16-le"),
    "bin-good.bin": f32(27.0) + f32(0.0) + word(1),
    "bin-version-24.bin": f32(24.0) + word(0) + f32(0.0),
    "bin-version-3.bin": f32(3.0) + f32(0.0),
    "bin-string-overlong.bin": f32(27.0) + word(0) + word(0) + word(0xFFFFFFF0),
    "bin-dynamic-huge.bin": f32(27.0) + word(0) + word(0x7FFFFFFF) + counted(b"Comment"),
    "bin-list-huge.bin": f32(27.0) + word(12) + word(1) + word(0x12345678) + word(0x40000000),
    "bin-list-past-end.bin": f32(27.0) + word(0xFFFFFFF0) + word(1) + f32(0.0),
    "empty.bin": b"",
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in CASES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
