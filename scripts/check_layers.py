#!/usr/bin/env python3
"""Checks that engine folders include only folders below them.

The order is PELLORIN_MODULES in the root CMakeLists.txt; the folders of a
group below share one level and may include each other one way, never both.
An include against the order fails unless the debts file lists it (those are
older than the check); a listed one that is gone or no longer against it is named, to take it off."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Folders that share a level.
GROUPS = [("shell", "ui")]
DEBTS = os.path.join(ROOT, "scripts", "layer_debts.txt")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def modules():
    text = open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8").read()
    found = re.search(r"set\(PELLORIN_MODULES\s+([^)]*)\)", text)
    return found.group(1).split()


def levels(mods):
    level, n = {}, 0
    for mod in mods:
        group = next((g for g in GROUPS if mod in g), None)
        if group and any(m in level for m in group):
            level[mod] = level[next(m for m in group if m in level)]
            continue
        level[mod] = n
        n += 1
    return level


def folder_of(path, mods):
    best = None
    for mod in mods:
        if path.startswith(mod + "/") and (best is None or len(mod) > len(best)):
            best = mod
    return best


def main():
    mods = modules()
    level = levels(mods)
    edges = {}  # (from folder, to folder) -> [file: include]
    for mod in mods:
        base = os.path.join(ROOT, mod)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", ".c")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, ROOT)
                if folder_of(rel, mods) != mod:
                    continue
                text = open(path, encoding="latin-1").read()
                for inc in INCLUDE.findall(text):
                    target = folder_of(inc, mods)
                    if target and target != mod:
                        edges.setdefault((mod, target), []).append(f"{rel}: {inc}")
    wrong = []
    for (src, dst), lines in sorted(edges.items()):
        upward = level[dst] > level[src]
        mutual = level[dst] == level[src] and (dst, src) in edges
        if upward or mutual:
            why = "includes a higher folder" if upward else f"and {dst} include each other"
            wrong += [f"{line} ({src} {why})" for line in lines]
    debts = set()
    if os.path.exists(DEBTS):
        for line in open(DEBTS, encoding="utf-8"):
            line = line.strip()
            if line and not line.startswith("#"):
                debts.add(line)
    found = {w.split(" (")[0] for w in wrong}
    new = [w for w in wrong if w.split(" (")[0] not in debts]
    paid = sorted(debts - found)
    for w in new:
        print(f"layer order broken: {w}")
    for d in paid:
        print(f"no longer against the order, take it off {os.path.relpath(DEBTS, ROOT)}: {d}")
    print(f"{len(found & debts)} known includes against the order left in {os.path.relpath(DEBTS, ROOT)}")
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main())
