#!/usr/bin/env python3
"""Prints the functions the seam headers (every <folder>/TestSeams.h under
the source root) declare, one qualified name a line: what tests, tools and
benchmarks call and the shipped library must not hold. Functions at
namespace level and the members of the classes and structs declared there
(static or not, constructors and destructors) are read alike.
uses_in tells the lines of an engine source that name a seam, for
scripts/check_layers.py, which reads the engine's sources preprocessed: a
call the compiler inlined leaves no name for nm to find.
With --listed, checks instead that CONTRIBUTING.md's list of seam headers
names every name each header declares at its top level, under that header.
Usage: seam_names.py SOURCE_ROOT | seam_names.py --listed SOURCE_ROOT |
       seam_names.py --self-test"""
import functools
import os
import re
import sys

SKIPPED = {"build", ".git", "data", "docs", "tests", "tools", "bench"}
SPECIFIERS = r"(?:(?:static|virtual|explicit|inline|constexpr|friend)\s+)*"
# "Type Name(" or, for a member, "Name(" alone (a constructor): not a
# pointer type's "(*", not a using or a statement.
FUNCTION = re.compile(
    r"^\s*(?!using |typedef |return |if |while |for |switch |#)" + SPECIFIERS +
    r"(?:[A-Za-z_][\w:<>,*& ]*?[\s*&])?(~?[A-Za-z_]\w*)\s*\((?!\s*\*)")
SCOPE = re.compile(r"^\s*(namespace|struct|class)\s+(\w+)\s*(?::[^;{]*)?\{?\s*$")
NOT_FUNCTIONS = {"operator", "static_assert", "alignas", "decltype", "sizeof"}


def names_in(text):
    """The qualified names of the functions a header declares."""
    names = []
    # Each open brace: the scope's name, or None for a body (a function's,
    # an enum's, an initialiser's), inside which nothing is declared.
    scopes = []
    pending = None
    for line in text.splitlines():
        code = line.split("//", 1)[0]
        if not code.strip():
            continue
        in_body = any(scope is None for scope in scopes)
        scope = SCOPE.match(code)
        if scope and not in_body:
            pending = scope.group(2)
        elif not in_body:
            found = FUNCTION.match(code)
            if found and found.group(1) not in NOT_FUNCTIONS and not re.search(r"=\s*(delete|default)\s*;", code):
                names.append("::".join([s for s in scopes if s] + [found.group(1)]))
        for char in code:
            if char == "{":
                scopes.append(pending)
                pending = None
            elif char == "}" and scopes:
                scopes.pop()
        if code.rstrip().endswith(";"):
            pending = None
    return names


SELF_TEST = """
namespace outer
{
void Plain_Set(int value);
struct Seams
{
    // What the class keeps to itself.
    static CLevelEditor* OpenOver(CJWindow* parent, CBrickLayout* round);
    static void Reset();
};
class Clock : public ClockSource
{
public:
    explicit Clock(uint32_t start = 0);
    ~Clock() { Forget(this); }
    uint64_t GetCounter() override { return counter_; }
    Clock(const Clock&) = delete;

private:
    uint64_t counter_ = 0;
    void (*hook)(int id);
};
enum class Kind
{
    First,
};
inline int Helper(int x)
{
    return Inner(x);
}
} // namespace outer
class Forward;
using Pump = void (*)();
Pump Pump_Set(Pump pump);
"""

SELF_TEST_NAMES = [
    "outer::Plain_Set", "outer::Seams::OpenOver", "outer::Seams::Reset", "outer::Clock::Clock",
    "outer::Clock::~Clock", "outer::Clock::GetCounter", "outer::Helper", "Pump_Set",
]


def seam_headers(root):
    """(folder, header text) of every seam header under root."""
    for dirpath, dirs, files in os.walk(root):
        if dirpath == root:
            dirs[:] = [d for d in dirs if d not in SKIPPED]
        dirs.sort()
        if "TestSeams.h" in files:
            with open(os.path.join(dirpath, "TestSeams.h"), encoding="utf-8") as header:
                yield os.path.relpath(dirpath, root), header.read()


def top_level(name):
    """The name a reader looks for: a class's, or a free function's."""
    parts = name.split("::")
    return "::".join(parts[:-1]) if len(parts) > 1 and parts[-2][:1].isupper() and parts[-2] != "CheatCodes" else name


def unlisted(root):
    """Names a header declares that CONTRIBUTING.md's entry for it misses."""
    with open(os.path.join(root, "CONTRIBUTING.md"), encoding="utf-8") as doc:
        text = doc.read()
    missing = []
    for folder, header in seam_headers(root):
        entry = re.search(r"^  - `" + re.escape(folder) + r"/TestSeams\.h`:(.*?)(?=^  - |^\S|\Z)", text, re.M | re.S)
        listed = entry.group(1) if entry else ""
        for name in dict.fromkeys(top_level(n) for n in names_in(header)):
            if "`" + name + "`" not in listed:
                missing.append(f"{folder}/TestSeams.h: {name}")
    return missing


# What may stand before a definition's name at the start of its line: the
# return type, never a statement or a use (an assignment, a call, "&").
HEAD_PREFIX = re.compile(r"^(?!.*\b(?:return|co_return|new|delete|throw|using|typedef|case|else|do)\b)[\w:<>,*& ]*$")


def uses_in(text, names):
    """(line number, line) of each line of a source that names a seam: a
    call, a taken address, an alias (using, typedef, a pointer set to it),
    whatever its column. Left alone are what a seam's own folder needs to
    define it: a definition's head at the start of its line (the function's
    or member's name and "(", a return type before it, no ";"), a class
    befriending or declaring its seam struct, and a pointer to a seam class
    the product holds for a test to set (set to nullptr). The text is a
    source as the compiler reads it (scripts/check_layers.py preprocesses
    it): a macro's or a pasted name is there spelt out."""
    return use_finder(frozenset(names))(text)


@functools.lru_cache(maxsize=4)
def use_finder(names):
    classes = sorted({top_level(n) for n in names if top_level(n) != n})
    # A free function in a namespace is named qualified; a bare name there
    # would be every class's member of that name.
    functions = sorted({n for n in names if top_level(n) == n})
    words = [re.escape(c) for c in classes] + [re.escape(f) for f in functions]
    if not words:
        return lambda text: []
    # Not a member of another object ("m_clock.Name", "p->Name").
    use = re.compile(r"(?<![\w.>])(?:" + "|".join(words) + r")\b")
    defined = sorted(names) + classes
    head = re.compile(r"(?<![\w.>])(" + "|".join(re.escape(n) for n in defined) + r")\s*\(")
    declared = re.compile(r"^\s*(?:friend\s+)?(?:struct|class)\s+(?:" + "|".join(re.escape(c) for c in classes or ["@"]) +
                          r")\s*;\s*$")
    held = re.compile(r"^(?:static\s+)?(?:" + "|".join(re.escape(c) for c in classes or ["@"]) +
                      r")\s*\*\s*\w+\s*(?:=\s*nullptr\s*)?;\s*$")

    def find(text):
        found = []
        for number, line in enumerate(text.splitlines(), 1):
            code = line.split("//", 1)[0].rstrip()
            if code.lstrip().startswith("#") or not use.search(code):
                continue
            if declared.match(code) or held.match(code):
                continue
            start = head.search(code)
            if (start and not code[:1].isspace() and not code.endswith(";") and
                    HEAD_PREFIX.match(code[:start.start()]) and (start.start() > 0 or "::" in start.group(1))):
                continue
            found.append((number, line.strip()))
        return found

    return find


def main():
    if sys.argv[1:2] == ["--listed"]:
        missing = unlisted(sys.argv[2])
        for line in missing:
            print("CONTRIBUTING.md's list of seam headers misses " + line, file=sys.stderr)
        return 1 if missing else 0
    if sys.argv[1:] == ["--self-test"]:
        found = names_in(SELF_TEST)
        if found != SELF_TEST_NAMES:
            print("seam_names: read %s, expected %s" % (found, SELF_TEST_NAMES), file=sys.stderr)
            return 1
        # Each line is a use (True) or what a seam's own folder writes to
        # define it (False); the uses spelt every way a call can be.
        product = [
            ("CLevelEditor* LevelEditorSeams::OpenOver(CJWindow* parent)", False),
            ("{", False),
            ("    return nullptr;", False),
            ("}", False),
            ("FakeClock::FakeClock(uint32_t start) : m_tick(start)", False),
            ("TutorialRequestListener* SetTutorialRequestListener(TutorialRequestListener* listener)", False),
            ("TutorialRequestListener* g_requestListener = nullptr;", False),
            ("class CLevelEditor", False),
            ("{", False),
            ("    friend struct LevelEditorSeams;", False),
            ("};", False),
            ("struct LevelEditorSeams;", False),
            ('#include "platform/TestSeams.h"', False),
            ("void Open()", False),
            ("{", False),
            ("    LevelEditorSeams::OpenOver(nullptr);", True),
            ("    Clock_SetSource(nullptr);", True),
            ("    m_clock.Clock_SetSource(nullptr);", False),
            ("    clock->Clock_SetSource(nullptr);", False),
            ("    list.RemoveAll();", False),
            ("    CheatCodes::RemoveAll();", True),
            ("}", False),
            ("using ::Clock_SetSource;", True),
            ("using Seams = LevelEditorSeams;", True),
            ("typedef LevelEditorSeams Seams;", True),
            ("static auto* const s_set = &Clock_SetSource;", True),
            ("ClockSource* (*const s_pick)(ClockSource*) = Clock_SetSource;", True),
            ("    const auto set = &::Clock_SetSource;", True),
            ("    std::function<ClockSource*(ClockSource*)> f(Clock_SetSource);", True),
            ("Clock_SetSource(nullptr);", True),
            ("return Clock_SetSource(", True),
            ("static FakeClock s_clock;", True),
            ("void Clock_SetSource(ClockSource*);", True),
        ]
        expected = [n for n, (_, use) in enumerate(product, 1) if use]
        names = ["LevelEditorSeams::OpenOver", "Clock_SetSource", "FakeClock::FakeClock", "CheatCodes::RemoveAll",
                 "TutorialRequestListener::OnPageRequested", "SetTutorialRequestListener"]
        uses = [n for n, _ in uses_in("\n".join(line for line, _ in product), names)]
        if uses != expected:
            print("seam_names: uses on lines %s, expected %s" % (uses, expected), file=sys.stderr)
            return 1
        print("seam_names self-test: %d names read, %d uses found" % (len(found), len(uses)))
        return 0
    root = sys.argv[1]
    names = set()
    for _, header in seam_headers(root):
        names.update(names_in(header))
    for name in sorted(names):
        print(name)
    return 0 if names else 1


if __name__ == "__main__":
    sys.exit(main())
