#!/usr/bin/env python3
"""Adds up the GoogleTest results a CTest run left in <build>/Testing/gtest.

count_tests.py BUILD [--list FILE] [--totals FILE]
Prints one line: how many GoogleTest tests ran (those that skipped
themselves included), failed and skipped, and
in how many programs. --list writes the names of the tests that ran, one a
line, sorted ("Suite.Name"), to compare two runs' lists with diff;
--totals adds a line "<ran> <failed> <skipped>" to FILE.
"""
import glob
import os
import sys
import xml.etree.ElementTree as ElementTree


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = os.path.join(argv[1], "Testing", "gtest")
    names, failed, skipped, programs = [], 0, 0, set()
    for path in sorted(glob.glob(os.path.join(folder, "*.xml"))):
        programs.add(os.path.basename(path).split(".")[0])
        try:
            root = ElementTree.parse(path).getroot()
        except ElementTree.ParseError as error:
            print(f"{path}: unreadable ({error})", file=sys.stderr)
            return 1
        for case in root.iter("testcase"):
            if case.get("status") == "notrun":
                continue
            skipped += case.get("result") == "skipped"
            names.append(f"{case.get('classname')}.{case.get('name')}")
            if case.find("failure") is not None:
                failed += 1
    if "--list" in argv:
        with open(argv[argv.index("--list") + 1], "w") as out:
            out.writelines(name + "\n" for name in sorted(names))
    print(f"GoogleTest in {argv[1]}: {len(names)} tests ran in {len(programs)} programs, "
          f"{failed} failed, {skipped} skipped")
    if "--totals" in argv:
        with open(argv[argv.index("--totals") + 1], "a") as out:
            out.write(f"{len(names)} {failed} {skipped}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
