#!/usr/bin/env python3
"""Prints the functions the seam headers (every <folder>/TestSeams.h under
the source root) declare, one qualified name a line: what tests, tools and
benchmarks call and the shipped library must not hold.
Usage: seam_names.py SOURCE_ROOT"""
import os
import re
import sys

SKIPPED = {"build", ".git", "data", "docs", "tests", "tools", "bench"}
# A declaration or definition at namespace level: "Type Name(" (not a
# pointer type's "(*", not a using).
FUNCTION = re.compile(r"^(?!using |typedef |return |#)[A-Za-z_][\w:<>,*& ]*?[\s*&]([A-Za-z_]\w*)\s*\(")
NAMESPACE = re.compile(r"^namespace\s+(\w+)")


def names_in(text):
    names, spaces = [], []
    for line in text.splitlines():
        if NAMESPACE.match(line):
            spaces.append(NAMESPACE.match(line).group(1))
            continue
        if line.startswith("}") and "namespace" in line and spaces:
            spaces.pop()
            continue
        found = FUNCTION.match(line)
        if found:
            names.append("::".join(spaces + [found.group(1)]))
    return names


def main():
    root = sys.argv[1]
    names = set()
    for dirpath, dirs, files in os.walk(root):
        if dirpath == root:
            dirs[:] = [d for d in dirs if d not in SKIPPED]
        if "TestSeams.h" in files:
            with open(os.path.join(dirpath, "TestSeams.h"), encoding="utf-8") as header:
                names.update(names_in(header.read()))
    for name in sorted(names):
        print(name)
    return 0 if names else 1


if __name__ == "__main__":
    sys.exit(main())
