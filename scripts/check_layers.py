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

The rest reads the engine's sources as the compiler does: each unit the
tree compiles (a source, or a batch of them) is preprocessed with the
tree's own compile command (--build DIR; by default build/release or
build/dev, whichever is configured), so a name a macro or token pasting
makes, and a file included by any name, are read as written out.
- Numbers are read from text by foundation/ReadNumber.h alone: the C
  library's readers (sscanf and its kin however reached, __builtin_ and
  __isoc99_ ones too, atoi, atof, strtol, strtod and their kin, the _l ones
  too, from_chars, stoi and its kin, num_get) and the input streams whose
  ">>" reads a number (istringstream, stringstream, iostream, ifstream, cin,
  istream_iterator and their kin) are named by no line that comes from a
  file outside foundation/ (besides tests/, tools/ and bench/): a taken
  address or an alias is found as a call is.
- No engine line names a seam function or class (tests/host/seam_names.py,
  uses_in), but for what defines it; as a call the compiler inlined leaves
  no name in the library, this is what finds it.
No window is deleted outside ui/: CJWindow's destructor and the operator
every delete of a window calls are protected, and the compiler refuses it.

--self-test checks the seam include and number rules on tables of cases,
preprocesses planted sources as the engine's are and checks what each
gives, and compiles planted ends of a window, which must be refused.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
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
    r"\b(?:__builtin_|__isoc\d+_|__)?(?:v?(?:s|f|w|sw|fw)?scanf(?:_s|_chk)?|ato(?:i|l|ll|f|q)|"
    r"(?:str|wcs)to(?:l|ul|ll|ull|q|uq|d|f|ld|imax|umax|f\d+x?|d\d+)(?:_l|_internal)?|from_chars|"
    r"sto(?:i|l|ll|ul|ull|f|d|ld)|num_get|w?cin|\w*i(?:o|string|str)?stream\w*|(?:w|basic_)?(?:i?f|string|str)stream)\b"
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


# The checks below read each engine source as the compiler sees it, every
# macro expanded and every include read (whatever its name ends with), from
# the compile commands of a configured tree: a name made by a macro or by
# token pasting is found as a name written out is.
# The source tree is left as it was: no bytecode cache beside the module.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "host"))
import seam_names  # noqa: E402

LINE_MARKER = re.compile(r'^# (\d+) "((?:\\.|[^"\\])*)"', re.M)
# Flags of the compile commands that write files; -E writes to standard output.
WRITES = {"-o": 1, "-MF": 1, "-MT": 1, "-MQ": 1, "-MD": 0, "-MMD": 0, "-c": 0}


def preprocess_command(entry, source):
    """The entry's compile command turned into preprocessing source."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    kept, skip = [], 0
    for arg in args:
        if skip:
            skip -= 1
        elif arg in WRITES:
            skip = WRITES[arg]
        elif arg != entry["file"]:
            kept.append(arg)
    return kept + ["-E", source]


def project_lines(output, directory, root, pattern):
    """(source-root-relative file, line number, line) of each line of the
    preprocessed output that pattern matches and that comes from a file
    under root (not a system header)."""
    markers = list(LINE_MARKER.finditer(output)) + [None]
    origins = {}
    for marker, following in zip(markers, markers[1:]):
        name = marker.group(2)
        if name not in origins:
            path = os.path.realpath(os.path.join(directory, name.encode().decode("unicode_escape")))
            rel = os.path.relpath(path, root)
            outside = rel.startswith(("..", "build/")) or name.startswith("<")
            origins[name] = None if outside else rel
        if origins[name] is None:
            continue
        # The line after the marker is the one it numbers.
        start = marker.end() + 1
        segment = output[start : following.start() if following else len(output)]
        for found in pattern.finditer(segment):
            line_start = segment.rfind("\n", 0, found.start()) + 1
            line_end = segment.find("\n", found.end())
            number = int(marker.group(1)) + segment.count("\n", 0, line_start)
            yield origins[name], number, segment[line_start : line_end if line_end >= 0 else None]


def engine_translation_units(root, build):
    """(source, compile command) of every unit the tree compiles outside
    tests/, tools/ and bench/: a source, or a batch of them as compiled."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    units = []
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        members = [source]
        if "/Unity/" in source:
            with open(source) as f:
                members = [os.path.realpath(m) for m in re.findall(r'#include "([^"]+)"', f.read())]
        rels = [os.path.relpath(m, root) for m in members]
        if all(not r.startswith(("..", "build/")) and not r.startswith(SEAM_USERS) for r in rels):
            units.append((source, entry))
    return sorted(units, key=lambda unit: unit[0])


def preprocessed_wrong(root, units, seams):
    """The number readers and the seam uses the preprocessed units hold,
    outside foundation/ and outside what defines a seam."""
    words = [NUMBER_CALL.pattern] + [re.escape(n.split("::")[-1]) for n in seams]
    classes = {seam_names.top_level(n) for n in seams if seam_names.top_level(n) != n}
    words += [re.escape(c.split("::")[-1]) for c in classes]
    pattern = re.compile("|".join(f"(?:{w})" for w in words))

    def run(unit):
        source, entry = unit
        result = subprocess.run(
            preprocess_command(entry, source), cwd=entry["directory"], capture_output=True, text=True,
            encoding="latin-1")
        if result.returncode != 0:
            return [f"{os.path.relpath(source, root)}: does not preprocess: {result.stderr.strip()[:400]}"], set()
        return [], set(project_lines(result.stdout, entry["directory"], root, pattern))

    numbers, uses, errors = set(), set(), []
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for failed, lines in pool.map(run, units):
            errors += failed
            for rel, number, line in lines:
                for call in number_calls(rel, line):
                    numbers.add(f"{rel}:{number}: {call.split(': ', 1)[1]}")
                if rel.startswith(SEAM_USERS) or os.path.basename(rel) == SEAMS:
                    continue
                if seam_names.uses_in(line, seams):
                    uses.add(f"{rel}:{number}: {line.strip()}")
    return errors, sorted(numbers), sorted(uses)


def find_build(root, build):
    """The tree whose compile commands are read: the one given, else the
    release tree or the developer's, whichever is configured."""
    for tree in [build] if build else [os.path.join(root, "build", t) for t in ("release", "dev", "sanitize")]:
        if os.path.isfile(os.path.join(tree, "compile_commands.json")):
            return tree
    sys.exit("check_layers: no configured tree (cmake -S . -B build/release) to read the sources as compiled; "
             "give one with --build DIR")


def self_test(build):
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
        ("objects/Read.cpp", "std::iostream in(&buffer);", True),
        ("objects/Read.cpp", "std::istream_iterator<int> in(file);", True),
        ("objects/Read.cpp", '__builtin_sscanf(text, "%d", &n);', True),
        ("objects/Read.cpp", "strtod_l(text, nullptr, locale);", True),
        ("objects/Read.cpp", "n = __isoc99_sscanf(text, format, &n);", True),
        ("objects/Split.cpp", 'char* word = strtok(text, ",");', False),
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
    planted_failed = planted_self_test(find_build(ROOT, build))
    return 1 if failed or seam_failed or planted_failed else 0


# Each planted source is read as the checks read the engine's, and must give
# the findings named (a number reader, a seam use, or none).
PLANTED_SEAMS = {"game/play/TestSeams.h": "#pragma once\nvoid ResetScoreBoardFlashes();\nstruct LevelEditorSeams\n"
                 "{\n    static void Reopen();\n};\n"}
PLANTED = [
    ("game/app/Forget.cpp", '#include "game/play/TestSeams.h"\n#define FORGET ResetScoreBoardFlashes\n'
     "void Product()\n{\n    FORGET();\n}\n", "seam"),
    ("game/app/Joined.cpp", '#include "game/play/TestSeams.h"\n#define JOIN(a, b) a##b\n'
     "void Product()\n{\n    JOIN(ResetScore, BoardFlashes)();\n}\n", "seam"),
    ("game/app/Part.cpp", '#include "game/play/TestSeams.h"\n#include "game/app/Part.inl"\n', "seam",
     {"game/app/Part.inl": "inline void Part()\n{\n    ResetScoreBoardFlashes();\n}\n"}),
    ("game/app/Alias.cpp", '#include "game/play/TestSeams.h"\n#define SEAMS LevelEditorSeams\nusing Seams = SEAMS;\n',
     "seam"),
    ("game/play/ScoreBoard.cpp", '#include "game/play/TestSeams.h"\nvoid ResetScoreBoardFlashes()\n{\n}\n'
     "void LevelEditorSeams::Reopen()\n{\n}\n", None),
    ("objects/Stream.cpp", "#include <sstream>\n#include <string>\nint Read(const std::string& text)\n{\n"
     "    std::stringbuf buffer(text);\n    std::iostream in(&buffer);\n    int n = 0;\n    in >> n;\n"
     "    return n;\n}\n", "number"),
    ("objects/Builtin.cpp", 'int Read(const char* text)\n{\n    int n = 0;\n    __builtin_sscanf(text, "%d", &n);\n'
     "    return n;\n}\n", "number"),
    ("objects/Joined.cpp", "#include <cstdlib>\n#define JOIN(a, b) a##b\nlong Read(const char* text)\n{\n"
     "    return JOIN(str, tol)(text, nullptr, 10);\n}\n", "number"),
    ("objects/Locale.cpp", "#include <cstdlib>\n#include <locale.h>\ndouble Read(const char* text, locale_t l)\n{\n"
     "    return strtod_l(text, nullptr, l);\n}\n", "number"),
    ("objects/Part.cpp", '#include "objects/Part.inl"\n', "number",
     {"objects/Part.inl": "#include <cstdlib>\ninline int Part(const char* text)\n{\n    return std::atoi(text);\n}\n"}),
    ("foundation/ReadNumber.cpp", "#include <cstdlib>\nlong Read(const char* text)\n{\n"
     "    return std::strtol(text, nullptr, 10);\n}\n", None),
    ("objects/Write.cpp", "#include <sstream>\n#include <string>\n#define NOTE \"atoi(x)\"\n"
     "std::string Write(int value)\n{\n    std::ostringstream out;\n    out << value << NOTE;\n"
     "    return out.str();\n}\n", None),
]
# Each planted end of a window but the last must not compile: the compiler
# refuses a delete of a window outside the toolkit, however it is spelt.
PLANTED_WINDOW = ('#include <memory>\n#include "ui/CJWindow.h"\n#include "ui/WindowHandle.h"\n'
                  "class CPanel : public CJWindow\n{\npublic:\n    using CJWindow::CJWindow;\n"
                  "    void Drop(CJWindow* other) { @MEMBER@ }\n};\nvoid End(void* p, CJWindow* parent)\n{\n"
                  "    int window = 0;\n    (void)window;\n    @END@\n}\n")
WINDOW_ENDS = [
    ("", "delete static_cast<CJWindow*>(p);", True),
    ("", "auto* w = new CPanel(parent);\n    delete w;", True),
    ("", "std::unique_ptr<CJWindow> w(parent);", True),
    ("", "std::unique_ptr<CPanel> w(new CPanel(parent));", True),
    ("", "{\n        CPanel* window = new CPanel(parent);\n        delete window;\n    }", True),
    ("delete other;", "", True),
    ("", "auto* w = new CPanel(parent);\n    w->Destroy();\n    JWindow_DeleteClosedWindows();", False),
]


def planted_self_test(build):
    """The planted sources above, preprocessed and compiled with the tree's
    compile command for an engine source."""
    import tempfile

    source, entry = engine_translation_units(ROOT, build)[0]
    failed = 0
    with tempfile.TemporaryDirectory() as top:
        root = os.path.join(top, "src")
        for rel, text in list(PLANTED_SEAMS.items()) + [f for case in PLANTED for f in (case[3:] or [{}])[0].items()] + [
                (case[0], case[1]) for case in PLANTED]:
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        # The tree's command with the planted root in place of the source root.
        planted = dict(entry)
        if "arguments" in planted:
            planted["arguments"] = [a.replace(ROOT, root) if a.startswith("-I") else a for a in planted["arguments"]]
        else:
            planted["command"] = " ".join(a.replace(ROOT, root) if a.startswith("-I") else shlex.quote(a)
                                          for a in shlex.split(planted["command"]))
        seams = set(seam_names.names_in(PLANTED_SEAMS["game/play/TestSeams.h"]))
        for rel, _, expected, *_ in PLANTED:
            errors, numbers, uses = preprocessed_wrong(root, [(os.path.join(root, rel), planted)], seams)
            got = "number" if numbers else "seam" if uses else None
            if errors or got != expected or (numbers and uses):
                print(f"self-test: {rel} gave {errors or numbers + uses or 'nothing'}, expected {expected or 'nothing'}")
                failed += 1
        print(f"self-test: {len(PLANTED) - failed} of {len(PLANTED)} planted sources read right")

        def compiles(case):
            member, end, _ = case
            path = os.path.join(top, f"window{WINDOW_ENDS.index(case)}.cpp")
            with open(path, "w") as f:
                f.write(PLANTED_WINDOW.replace("@MEMBER@", member).replace("@END@", end))
            args = preprocess_command(entry, source)[:-2] + ["-fsyntax-only", path]
            result = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
            return result.returncode == 0, result.stderr

        window_failed = 0
        with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
            for case, (built, errors) in zip(WINDOW_ENDS, pool.map(compiles, WINDOW_ENDS)):
                refused = not built and "protected" in errors
                if refused != case[2] or (not built and not refused):
                    print(f"self-test: a window ended by {(case[0] or case[1])!r} should be "
                          f"{'refused' if case[2] else 'compiled'}:\n{errors[:2000]}")
                    window_failed += 1
        print(f"self-test: {len(WINDOW_ENDS) - window_failed} of {len(WINDOW_ENDS)} window ends right")
    return failed + window_failed


def main(build):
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
    seam_includes = seam_includes_wrong(mods)
    for w in seam_includes:
        print(f"seam header included outside tests: {w}")
    for m in misspelt:
        print(f"hooks setter spelling: {m}")
    seams = set()
    for _, header in seam_names.seam_headers(ROOT):
        seams.update(seam_names.names_in(header))
    build = find_build(ROOT, build)
    errors, numbers, uses = preprocessed_wrong(ROOT, engine_translation_units(ROOT, build), seams)
    for e in errors:
        print(f"check_layers: {e}")
    for n in numbers:
        print(f"a number read outside foundation/ReadNumber.h: {n}")
    for u in uses:
        print(f"a seam (for tests, tools and benchmarks only) used by engine code: {u}")
    print(f"{len(found & debts)} known includes against the order left in {os.path.relpath(DEBTS, ROOT)}")
    return 1 if new or seam_includes or misspelt or numbers or uses or errors else 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", help="a configured tree whose compile commands are read")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    sys.exit(self_test(args.build) if args.self_test else main(args.build))
