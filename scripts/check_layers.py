#!/usr/bin/env python3
"""Checks that engine folders include only folders below them.

The order is PELLORIN_MODULES in the root CMakeLists.txt; the folders of a
group below share one level and may include each other one way, never both.
An include against the order fails unless the debts file lists it (those are
older than the check); a listed one that is gone or no longer against it is named, to take it off.
It also fails on a hooks setter of another spelling in an engine header: a
table is set with <Subject>_SetHooks (added to a list with <Subject>_AddHooks),
filled by an argument-less Install<Name>Hooks(), and read through a const
reference, never changed in place."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Folders that share a level.
GROUPS = [("shell", "ui")]
DEBTS = os.path.join(ROOT, "scripts", "layer_debts.txt")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# A function declaration on one line: const, return type, pointer or
# reference, name, parameters.
DECLARATION = re.compile(r"^[ \t]*(?:static\s+|inline\s+)*(const\s+)?([\w:]+)\s*([*&]?)\s*(\w+)\s*\(([^()]*)\)\s*;", re.M)
SETTER = re.compile(r"^\w+_(Set|Add)Hooks$")
FILLER = re.compile(r"^Install\w+Hooks$")
# Names that set hooks in the older spellings too (X_SetYHook, SetXHooks,
# XHooks_Install); a function that takes a hooks table sets it.
SETS_HOOKS = re.compile(r"(?:^|_)(Set|Install|Add)\w*Hook|Hooks_(Set|Install|Add)")


def hooks_spelling(rel, text):
    """The hooks setters of a header that are not spelt the one way."""
    wrong = []
    for const, result, ref, name, params in DECLARATION.findall(text):
        if result.endswith("Hooks") and ref == "&" and not const:
            wrong.append(f"{rel}: {name} hands out its hooks table to change in place")
        elif SETS_HOOKS.search(name) or re.search(r"Hooks\s*[*&]", params):
            if SETTER.match(name):
                continue
            if not FILLER.match(name):
                wrong.append(f"{rel}: {name} sets hooks; spell it <Subject>_SetHooks")
            elif params.strip() not in ("", "void"):
                wrong.append(f"{rel}: {name} takes what it installs; a setter is <Subject>_SetHooks")
    return wrong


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
    misspelt = []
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
                if name.endswith(".h"):
                    misspelt += hooks_spelling(rel, text)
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
    for m in misspelt:
        print(f"hooks setter spelling: {m}")
    print(f"{len(found & debts)} known includes against the order left in {os.path.relpath(DEBTS, ROOT)}")
    return 1 if new or misspelt else 0


if __name__ == "__main__":
    sys.exit(main())
