#!/usr/bin/env python3
"""Writes the corpus of bad and edge-case zip archives to tests/data/fuzz/zip.

Run it again after changing it; the archives are committed so that the
replay test needs no tools.
"""
import io
import os
import struct
import sys
import zipfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fuzz", "zip")
STAMP = (2004, 2, 29, 12, 34, 56)


def stored(members, extra=b"", comment=b""):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, STAMP)
            info.extra = extra
            z.writestr(info, data)
        z.comment = comment
    return out.getvalue()


def local_header(name, data, extra=b"", flags=0, sizes=True):
    size = len(data) if sizes else 0
    crc = zipfile.crc32(data) if sizes else 0
    return struct.pack("<IHHHHHIIIHH", 0x04034B50, 10, flags, 0, 0, 0x3021, crc, size, size,
                       len(name), len(extra)) + name + extra


def central_header(name, data, offset, extra=b"", flags=0, comment=b""):
    return struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 10, flags, 0, 0, 0x3021,
                       zipfile.crc32(data), len(data), len(data), len(name), len(extra),
                       len(comment), 0, 0, 0, offset) + name + extra + comment


def end_record(count, size, offset, signature=0x06054B50):
    return struct.pack("<IHHHHIIH", signature, 0, 0, count, count, size, offset, 0)


def built(members, local_extra=b"", central_extra=b"", signature=0x06054B50, descriptor=False):
    """An archive made field by field: the local headers may carry other
    extra fields than the central ones, as the zip tool writes them."""
    body = b""
    directory = b""
    for name, data in members:
        offset = len(body)
        flags = 8 if descriptor else 0
        body += local_header(name, data, local_extra, flags, not descriptor) + data
        if descriptor:
            body += struct.pack("<IIII", 0x08074B50, zipfile.crc32(data), len(data), len(data))
        directory += central_header(name, data, offset, central_extra, flags)
    return body + directory + end_record(len(members), len(directory), len(body), signature)


def patch(data, offset, fmt, value):
    data = bytearray(data)
    struct.pack_into(fmt, data, offset, value)
    return bytes(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    members = [(b"Pre/a.txt", b"first line\r\nsecond\n"), (b"Pre/-Built/b.bin", bytes(range(256))),
               (b"Other/c.TXT", b"")]
    good = stored([(n.decode(), d) for n, d in members])
    cases = {
        "empty": b"",
        "short-garbage": b"PK\x05\x06 not an archive",
        "end-record-only": end_record(0, 0, 0),
        "python-stored": good,
        "python-extra": stored([(n.decode(), d) for n, d in members], extra=b"\xfe\xca\x04\x00abcd"),
        "local-extra-longer": built(members, b"UT\x05\x00\x01\x00\x00\x00\x00ux\x0b\x00\x01\x04\x00\x00\x00\x00\x04\x00\x00\x00\x00",
                                    b"UT\x05\x00\x01\x00\x00\x00\x00ux\x0b\x00\x01\x04\x00\x00\x00\x00\x04\x00\x00"),
        "alternative-signature": built(members, signature=0x06055A51),
        "data-descriptors": built(members, descriptor=True),
        "comment-after-end": stored([("a.txt", b"x")], comment=b"a comment"),
        "truncated": good[: len(good) // 2],
        "walk-offset": patch(good, len(good) - 6, "<I", 0xFFFFFFFF),
        "count-too-large": patch(patch(good, len(good) - 14, "<H", 0xFFFF), len(good) - 12, "<H", 0xFFFF),
        "directory-offset-past-end": patch(good, len(good) - 6, "<I", len(good) + 100),
        "directory-offset-mid-member": patch(good, len(good) - 6, "<I", 5),
        "local-offset-past-end": patch(built(members[:1]), len(built(members[:1])) - 22 - 4 - len(members[0][0]),
                                       "<I", 0x7FFFFFF0),
        "size-past-end": patch(built(members[:1]), len(built(members[:1])) - 22 - 46 - len(members[0][0]) + 24,
                               "<I", 0x10000000),
        "name-length-past-end": patch(built(members[:1]), len(built(members[:1])) - 22 - 46 - len(members[0][0]) + 28,
                                      "<H", 0xFFFF),
        "bad-local-signature": patch(built(members), 0, "<I", 0x12345678),
        "zero-gap-directory": built([]),
    }
    # Two records that name the same local header.
    one = built(members[:2])
    first_central = len(local_header(*members[0])) + len(members[0][1]) + len(local_header(*members[1])) + len(members[1][1])
    second_offset_field = first_central + 46 + len(members[0][0]) + 42
    cases["same-offset-twice"] = patch(one, second_offset_field, "<I", 0)

    deflated = io.BytesIO()
    with zipfile.ZipFile(deflated, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("a.txt", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")
    cases["deflated-member"] = deflated.getvalue()

    for name, data in cases.items():
        with open(os.path.join(OUT, name + ".zip"), "wb") as f:
            f.write(data)
    print(f"{len(cases)} archives in {os.path.normpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
