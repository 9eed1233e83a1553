#!/usr/bin/env python3
"""Checks that engine folders include only folders below them.

The order is PELLORIN_MODULES in the root CMakeLists.txt; the folders of a
group below share one level and may include each other one way, never both.
An include against the order fails unless the debts file lists it (those are
older than the check); a listed one that is gone or no longer against it is named, to take it off.

It also fails on a hooks setter of another spelling in an engine header: a
table is set with <Subject>_SetHooks (added to a list with <Subject>_AddHooks),
filled by an argument-less Install<Name>Hooks(), and read through a const
reference, never changed in place.

A folder's TestSeams.h (what only tests, tools and benchmarks call) is
included from tests/, tools/ and bench/ alone, besides its own folder's
sources that define what it declares and other seam headers.
Numbers are read from text by foundation/ReadNumber.h alone: the C
library's readers (sscanf, atoi, atof, strtol, strtod and their kin,
from_chars, stoi and its kin, num_get) and the input streams whose ">>"
reads a number (istringstream, stringstream, ifstream, cin and their kin)
are named in no source of another folder but tests/, tools/ and bench/:
the names are looked for, not the calls, so a taken address or an alias
is found as a call is.

No window is deleted outside ui/: a delete in another engine folder of a
pointer declared as CJWindow or a class deriving from it fails (a window
ends through Close or Destroy, deleted once the passes are over).

--self-test checks the seam, number and window-delete rules on tables of
cases."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Folders that share a level.
GROUPS = [("shell", "ui")]
DEBTS = os.path.join(ROOT, "scripts", "layer_debts.txt")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SEAMS = "TestSeams.h"
# Where a seam header may be included from anywhere below.
SEAM_USERS = ("tests/", "tools/", "bench/")
SKIPPED = {"build", ".git", "data", "docs"}
# The one folder whose sources read numbers with the C library.
NUMBER_READER = "foundation/"
# Named, however they are reached: a call, a taken address ("&std::sscanf"),
# an alias; and the input streams, whose ">>" reads a number as sscanf does.
NUMBER_CALL = re.compile(
    r"\b(?:v?[sfw]?scanf(?:_s)?|ato(?:i|l|ll|f)|strto(?:l|ul|ll|ull|d|f|ld|imax|umax)|wcsto\w+|from_chars|"
    r"sto(?:i|l|ll|ul|ull|f|d|ld)|num_get|w?cin|\w*i(?:string|str)?stream|(?:w|basic_)?(?:i?f|string|str)stream)\b"
)
# Comments, and string and character literals, hold no calls.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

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


def seam_include_allowed(rel, inc, mods):
    """May the file rel include inc (a path from the source root)?"""
    if os.path.basename(inc) != SEAMS:
        return True
    if rel.startswith(SEAM_USERS) or os.path.basename(rel) == SEAMS:
        return True
    folder = folder_of(inc, mods)
    return rel.endswith((".cpp", ".c")) and folder is not None and folder_of(rel, mods) == folder


def seam_includes_wrong(mods):
    wrong = []
    for dirpath, dirs, files in os.walk(ROOT):
        if dirpath == ROOT:
            dirs[:] = [d for d in dirs if d not in SKIPPED]
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".c", ".hpp")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
            text = open(os.path.join(ROOT, rel), encoding="latin-1").read()
            for inc in INCLUDE.findall(text):
                if not seam_include_allowed(rel, inc, mods):
                    wrong.append(f"{rel}: {inc} (a seam header, for tests, tools and benchmarks only)")
    return sorted(wrong)


def number_calls(rel, text):
    """The C library's number readers called by the source rel, where none may be."""
    if rel.startswith(SEAM_USERS) or rel.startswith(NUMBER_READER):
        return []
    code = NOT_CODE.sub(" ", text)
    return [f"{rel}: {m.group(0)}" for m in NUMBER_CALL.finditer(code)]


def number_calls_wrong():
    wrong = []
    for dirpath, dirs, files in os.walk(ROOT):
        if dirpath == ROOT:
            dirs[:] = [d for d in dirs if d not in SKIPPED]
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".c", ".hpp")):
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                wrong += number_calls(rel, open(os.path.join(ROOT, rel), encoding="latin-1").read())
    return sorted(wrong)


# Window classes: CJWindow and every class deriving from one (by any base).
CLASS_BASES = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{")
DELETE = re.compile(r"\bdelete\s+(?:\[\]\s*)?(?:std::exchange\(\s*)?([\w.>-]+)")
# Where windows may be deleted: the toolkit's closing queue and its owners.
WINDOW_DELETERS = ("ui/",)


def window_classes(texts):
    """CJWindow and the classes of the given sources that derive from it."""
    bases = {}
    for text in texts:
        for m in CLASS_BASES.finditer(NOT_CODE.sub(" ", text)):
            names = re.findall(r"(?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)", m.group(2))
            bases.setdefault(m.group(1), set()).update(n.split("::")[-1] for n in names)
    windows = {"CJWindow"}
    grew = True
    while grew:
        grew = False
        for name, of in bases.items():
            if name not in windows and of & windows:
                windows.add(name)
                grew = True
    return windows


def declared_type(code, name):
    """The class a pointer named name is declared (or made) as in code, or None."""
    name = re.escape(name)
    for pattern in (
        rf"\bauto\s*\*?\s*{name}\s*=\s*new\s+([\w:]+)",
        rf"\bauto\s*\*?\s*{name}\s*=\s*(?:dynamic|static)_cast<\s*([\w:]+)\s*\*",
        rf"\bWindowHandleOf<\s*([\w:]+)\s*>\s*{name}\b",
        rf"\b([\w:]+)\s*\*\s*(?:const\s+)?{name}\s*[=;,)\[{{]",
    ):
        m = re.search(pattern, code)
        if m and m.group(1) != "auto":
            return m.group(1).split("::")[-1]
    return None


def window_deletes(rel, text, windows, header=""):
    """The deletes of a window in the source rel, where only the toolkit may delete one."""
    if rel.startswith(SEAM_USERS) or rel.startswith(WINDOW_DELETERS):
        return []
    code = NOT_CODE.sub(" ", text)
    both = code + "\n" + NOT_CODE.sub(" ", header)
    wrong = []
    for m in DELETE.finditer(code):
        operand = re.split(r"->|\.", m.group(1))[-1]
        kind = declared_type(both, operand)
        if kind in windows:
            wrong.append(f"{rel}: delete {m.group(1)} ({kind})")
    return wrong


def window_deletes_wrong(mods):
    texts = {}
    for mod in mods:
        for dirpath, _, files in os.walk(os.path.join(ROOT, mod)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                    if folder_of(rel, mods) == mod:
                        texts[rel] = open(os.path.join(ROOT, rel), encoding="latin-1").read()
    windows = window_classes(texts.values())
    wrong = []
    for rel, text in sorted(texts.items()):
        if rel.endswith(".cpp"):
            wrong += window_deletes(rel, text, windows, texts.get(rel[:-4] + ".h", ""))
    return wrong


def self_test():
    failed = 0
    number_cases = [
        ("objects/ColorProperty.cpp", 'std::sscanf(text, "%d", &x);', True),
        ("game/app/CBrickGame.cpp", "int n = atoi(text);", True),
        ("platform/FileSystem.cpp", "long pid = std::strtol(s, nullptr, 10);", True),
        ("objects/CNumberProperty.cpp", "double d = strtod (s, &end);", True),
        ("editors/Row.cpp", "std::from_chars(a, b, v);", True),
        ("ui/Entry.cpp", "int v = std::stoi(text);", True),
        ("host/Main.cpp", "float f = std::atof(argv[1]);", True),
        ("foundation/ReadNumber.cpp", "std::from_chars(a, b, v);", False),
        ("tests/objects/ColorTest.cpp", "sscanf(text, \"%d\", &x);", False),
        ("tools/make_game_data.cpp", "std::strtoul(s, nullptr, 10);", False),
        ("objects/CNumberProperty.cpp", "// strtod never scans far past the field", False),
        ("objects/Note.cpp", 'report("atoi(x) was here");', False),
        ("objects/Names.cpp", "int Restore(int); bool IsAtom(int);", False),
        ("objects/ColorProperty.cpp", "auto* const read = &std::sscanf;", True),
        ("game/rounds/Reader.cpp", "int (*const parse)(const char*) = atoi;", True),
        ("objects/Read.cpp", "using std::strtol;", True),
        ("objects/Read.cpp", "std::istringstream in(text);\nin >> value;", True),
        ("editors/Row.cpp", "std::stringstream(text) >> value;", True),
        ("shell/Settings.cpp", "std::ifstream file(path); file >> count;", True),
        ("ui/Entry.cpp", "std::wistringstream in(text);", True),
        ("objects/Read.cpp", "std::cin >> n;", True),
        ("game/Load.cpp", "std::use_facet<std::num_get<char>>(loc)", True),
        ("objects/Write.cpp", "std::ostringstream out; out << value;", False),
        ("objects/Names.cpp", "int RestoreCount(); bool IsStreamed();", False),
    ]
    for rel, text, refused in number_cases:
        if bool(number_calls(rel, text)) != refused:
            print(f"self-test: {rel} with {text!r} should be {'refused' if refused else 'allowed'}")
            failed += 1
    print(f"self-test: {len(number_cases) - failed} of {len(number_cases)} number-reader cases right")
    mods = ["foundation", "platform", "sound", "game/play", "game"]
    cases = [
        ("tests/sound/StreamPlayerTest.cpp", "sound/TestSeams.h", True),
        ("tools/playtest/GameSession.cpp", "platform/TestSeams.h", True),
        ("bench/Sound.cpp", "platform/TestSeams.h", True),
        ("sound/StreamPlayer.cpp", "sound/TestSeams.h", True),
        ("game/play/CSprite.cpp", "game/play/TestSeams.h", True),
        ("sound/TestSeams.h", "platform/TestSeams.h", True),
        ("sound/StreamPlayer.h", "sound/TestSeams.h", False),
        ("sound/MusicMixer.cpp", "platform/TestSeams.h", False),
        ("game/CGame.cpp", "game/play/TestSeams.h", False),
        ("host/Main.cpp", "platform/TestSeams.h", False),
        ("platform/AudioDevice.cpp", "platform/AudioDevice.h", True),
    ]
    seam_failed = 0
    for rel, inc, allowed in cases:
        if seam_include_allowed(rel, inc, mods) != allowed:
            print(f"self-test: {rel} including {inc} should be {'allowed' if allowed else 'refused'}")
            seam_failed += 1
    print(f"self-test: {len(cases) - seam_failed} of {len(cases)} seam cases right")
    windows = window_classes(["class CJDialog : public CJWindow {", "class CPanel final : public CJDialog, Other {"])
    delete_cases = [
        ("editors/Panel.cpp", "CPanel* panel = Make(); delete panel;", True),
        ("editors/Panel.cpp", "auto* box = new CJDialog(p); delete box;", True),
        ("editors/Panel.cpp", "delete std::exchange(m_dialog, nullptr);", True, "CJDialog* m_dialog = nullptr;"),
        ("game/app/Game.cpp", "CJWindow* w = Get(); delete w;", True),
        ("editors/Panel.cpp", "CObject* object = Make(); delete object;", False),
        ("ui/CJMenuEntry.cpp", "CJWindow* w = Get(); delete w;", False),
        ("tests/ui/MenuTest.cpp", "CJWindow* w = Get(); delete w;", False),
        ("editors/Panel.cpp", "// delete panel; CPanel* panel;", False),
    ]
    delete_failed = 0
    for rel, text, refused, *header in delete_cases:
        if bool(window_deletes(rel, text, windows, header[0] if header else "")) != refused:
            print(f"self-test: {rel} with {text!r} should be {'refused' if refused else 'allowed'}")
            delete_failed += 1
    print(f"self-test: {len(delete_cases) - delete_failed} of {len(delete_cases)} window-delete cases right")
    return 1 if failed or seam_failed or delete_failed else 0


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
    seams = seam_includes_wrong(mods)
    for w in seams:
        print(f"seam header included outside tests: {w}")
    for m in misspelt:
        print(f"hooks setter spelling: {m}")
    numbers = number_calls_wrong()
    for n in numbers:
        print(f"a number read outside foundation/ReadNumber.h: {n}")
    deletes = window_deletes_wrong(mods)
    for d in deletes:
        print(f"a window deleted outside ui/ (close it: Close or Destroy): {d}")
    print(f"{len(found & debts)} known includes against the order left in {os.path.relpath(DEBTS, ROOT)}")
    return 1 if new or seams or misspelt or numbers or deletes else 0


if __name__ == "__main__":
    sys.exit(self_test() if sys.argv[1:] == ["--self-test"] else main())
