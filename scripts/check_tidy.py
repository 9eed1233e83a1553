#!/usr/bin/env python3
"""Runs .clang-tidy's checks on the engine sources a change touches.

scripts/check_tidy.py [--build DIR] [--base REV] [FILE...]
scripts/check_tidy.py --record | --self-test

Without FILEs, the change is what differs from REV, uncommitted edits and
new files included. By default REV is where a branch left main (the merge
base of HEAD and main), so every commit of the branch is checked. On main
itself (a fresh clone of it too, where main and origin/main are HEAD) it is
the older of where main left origin/main and the commit .ci/tidy-base
names, the last one whose sources were checked when it landed: every commit
since, however many came in one push, is checked. --record writes HEAD
there (the lead commits it with what landed); a named commit that is not in
the history stops the check. --self-test checks that choice on repositories
of its own, and that a fresh clone of two commits finds a finding planted
in the first. A touched header is checked through its own .cpp (or the
first engine source that includes it), as clang-tidy reports a header only
through a source. Every touched source is checked, as many at a time as
there are cores.

The compile commands come from the build tree's compile_commands.json
(CMAKE_EXPORT_COMPILE_COMMANDS); where that tree compiles sources in
batches, each source gets its batch's command. Exits 1 on any finding.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ENGINE = ("platform", "foundation", "objects", "images", "blit", "shell", "ui", "sound", "game", "editors", "host")
TIDY = "clang-tidy-14"
# The last commit whose sources were checked as it landed on main.
RECORD = os.path.join(".ci", "tidy-base")


def git(root, *args):
    result = subprocess.run(["git", *args], cwd=root, capture_output=True, text=True)
    return result.stdout.splitlines() if result.returncode == 0 else None


def recorded_base(root):
    """The commit RECORD names, or None when there is no record."""
    try:
        with open(os.path.join(root, RECORD)) as f:
            lines = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    except OSError:
        return None
    return lines[0] if lines else None


def is_ancestor(root, older, newer):
    return subprocess.run(["git", "merge-base", "--is-ancestor", older, newer], cwd=root).returncode == 0


def default_base(root):
    """Where the branch left main; on main itself the older of where it
    left origin/main and the recorded base."""
    head = git(root, "rev-parse", "HEAD")
    fork = git(root, "merge-base", "HEAD", "main")
    if fork and head and fork != head:
        return fork[0]
    bases = []
    pushed = git(root, "merge-base", "HEAD", "origin/main")
    if pushed and head and pushed != head:
        bases.append(pushed[0])
    recorded = recorded_base(root)
    if recorded:
        commit = git(root, "rev-parse", "--verify", "--quiet", recorded + "^{commit}")
        if not commit or not is_ancestor(root, commit[0], "HEAD"):
            sys.exit(f"check_tidy: {RECORD} names {recorded}, which is not in this history "
                     "(a shallow clone, or a history rewritten): fetch it, or record a base with --record")
        bases.append(commit[0])
    if not bases:
        sys.exit(f"check_tidy: on main with no {RECORD} and nothing past origin/main: give --base")
    return min(bases, key=lambda b: 0 if all(is_ancestor(root, b, other) for other in bases) else 1)


def self_test():
    """default_base on a repository of its own: a branch, main ahead of
    origin/main by several commits, and a fresh clone; then a fresh clone
    of two commits past the recorded base, checked whole."""
    failed = 0
    with tempfile.TemporaryDirectory() as top:
        root = os.path.join(top, "origin")
        os.makedirs(root)

        def run(*args, cwd=root):
            subprocess.run(["git", *args], cwd=cwd, check=True, capture_output=True)

        def commit(name, text=None, cwd=root):
            os.makedirs(os.path.dirname(os.path.join(cwd, name)) or cwd, exist_ok=True)
            with open(os.path.join(cwd, name), "w") as f:
                f.write(text if text is not None else name)
            run("add", name, cwd=cwd)
            run("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-m", name, cwd=cwd)
            return git(cwd, "rev-parse", "HEAD")[0]

        run("init", "-q", "-b", "main")
        landed = commit("a")
        commit(RECORD, landed + "\n")
        pushed = commit("b")
        run("update-ref", "refs/remotes/origin/main", pushed)
        cases = [("main where origin/main is", landed)]
        commit("c")
        commit("d")
        cases.append(("main two commits past origin/main", landed))
        run("checkout", "-q", "-b", "topic")
        main_tip = git(root, "rev-parse", "main")[0]
        commit("e")
        cases.append(("a branch", main_tip))
        for state, expected in cases:
            if state == "main where origin/main is":
                run("checkout", "-q", "--detach", pushed)
                run("branch", "-q", "-f", "main", pushed)
                run("checkout", "-q", "main")
            elif state == "main two commits past origin/main":
                run("checkout", "-q", "topic")
                run("branch", "-q", "-f", "main", "topic~1")
                run("checkout", "-q", "main")
            else:
                run("checkout", "-q", "topic")
            got = default_base(root)
            if got != expected:
                failed += 1
                print(f"self-test: on {state} the base is {got}, not {expected}")
        print(f"self-test: {len(cases) - failed} of {len(cases)} base cases right")
        failed += fresh_clone_self_test(top, run, commit)
    return 1 if failed else 0


# A missing override: a finding of .clang-tidy's checks.
PLANTED_FINDING = "struct Base\n{\n    virtual ~Base() = default;\n    virtual int Run() { return 0; }\n};\n" \
                  "struct Derived : Base\n{\n    virtual int Run() { return 1; }\n};\n"


def fresh_clone_self_test(top, run, commit):
    """This script on a fresh clone of a main whose last two commits came
    in one push: a finding planted in the first of them is found."""
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    root = os.path.join(top, "pushed")
    os.makedirs(root)
    run("init", "-q", "-b", "main", cwd=root)
    for name in (".clang-tidy", "scripts/check_tidy.py"):
        os.makedirs(os.path.dirname(os.path.join(root, name)) or root, exist_ok=True)
        shutil.copy(os.path.join(here, name), os.path.join(root, name))
        run("add", name, cwd=root)
    landed = commit("game/Landed.cpp", "int Landed() { return 0; }\n", cwd=root)
    commit(RECORD, landed + "\n", cwd=root)
    commit("game/First.cpp", PLANTED_FINDING, cwd=root)
    commit("game/Second.cpp", "int Second() { return 2; }\n", cwd=root)
    clone = os.path.join(top, "clone")
    run("clone", "-q", root, clone, cwd=top)
    build = os.path.join(top, "build")
    os.makedirs(build)
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump([{"directory": build, "file": os.path.join(clone, "game", name),
                    "arguments": ["c++", "-std=c++20", "-c", os.path.join(clone, "game", name)]}
                   for name in ("Landed.cpp", "First.cpp", "Second.cpp")], f)
    result = subprocess.run([sys.executable, os.path.join(clone, "scripts", "check_tidy.py"), "--build", build],
                            cwd=clone, capture_output=True, text=True)
    output = result.stdout + result.stderr
    found = result.returncode == 1 and re.search(r"First\.cpp:\d+:\d+: .*\[modernize-use-override", output) is not None
    if not found:
        print(f"self-test: a fresh clone of two pushed commits did not report the first one's finding "
              f"(status {result.returncode}):\n{result.stdout}{result.stderr}")
    else:
        print("self-test: a fresh clone of two pushed commits reports the first one's finding")
    return 0 if found else 1


def touched_files(root, base):
    names = set()
    if git(root, "rev-parse", "--verify", "--quiet", base + "^{commit}"):
        names.update(git(root, "diff", "--name-only", "--diff-filter=d", base, "--") or [])
    else:
        print(f"check_tidy: no commit {base}; checking uncommitted changes only")
        names.update(git(root, "diff", "--name-only", "--diff-filter=d", "HEAD", "--") or [])
    names.update(git(root, "ls-files", "--others", "--exclude-standard") or [])
    return sorted(names)


def is_engine(name):
    return name.endswith((".cpp", ".h")) and name.split("/", 1)[0] in ENGINE


def source_for(root, name):
    """The engine source through which clang-tidy sees NAME."""
    if name.endswith(".cpp"):
        return name
    sibling = name[:-2] + ".cpp"
    if os.path.isfile(os.path.join(root, sibling)):
        return sibling
    users = git(root, "grep", "-l", "-F", f'#include "{name}"', "--", "*.cpp") or []
    users = [u for u in users if is_engine(u)]
    return users[0] if users else None


def compile_commands(root, build):
    """Each source's compile command, batches unfolded into their sources."""
    path = os.path.join(build, "compile_commands.json")
    try:
        with open(path) as f:
            entries = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"check_tidy: {path}: {e} (configure the tree first)")
    commands = {}
    for entry in entries:
        source = os.path.realpath(entry["file"])
        members = [source]
        if "/Unity/" in source:
            with open(source) as f:
                members = [os.path.realpath(m) for m in re.findall(r'#include "([^"]+)"', f.read())]
        for member in members:
            command = dict(entry)
            command["file"] = member
            if "command" in command:
                command["command"] = command["command"].replace(entry["file"], member)
            else:
                command["arguments"] = [member if a == entry["file"] else a for a in command["arguments"]]
            commands.setdefault(member, command)
    return commands


def main():
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(root, "build", "release"))
    parser.add_argument("--base", default=None)
    parser.add_argument("--record", action="store_true", help=f"write HEAD into {RECORD}")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()

    if args.record:
        head = git(root, "rev-parse", "HEAD")[0]
        with open(os.path.join(root, RECORD), "w") as f:
            f.write("# The last commit on main whose sources scripts/check_tidy.py checked.\n" + head + "\n")
        print(f"check_tidy: {RECORD} names {head}")
        return 0
    if not shutil.which(TIDY):
        print(f"check_tidy: {TIDY} is missing (bash scripts/setup.sh installs it)", file=sys.stderr)
        return 2
    names = args.files or touched_files(root, args.base or default_base(root))
    sources = []
    for name in names:
        if not is_engine(name) or not os.path.isfile(os.path.join(root, name)):
            continue
        source = source_for(root, name)
        if source and source not in sources:
            sources.append(source)
    if not sources:
        print("check_tidy: no engine source touched")
        return 0

    commands = compile_commands(root, args.build)
    database = []
    for source in sources:
        command = commands.get(os.path.realpath(os.path.join(root, source)))
        if command is None:
            print(f"check_tidy: {source} is not compiled in {args.build}; left out")
        else:
            database.append(command)
    folder = os.path.join(args.build, "tidy")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "compile_commands.json"), "w") as f:
        json.dump(database, f, indent=1)

    jobs = str(len(os.sched_getaffinity(0)))
    files = [c["file"] for c in database]
    print(f"check_tidy: {len(files)} source(s): " + " ".join(os.path.relpath(f, root) for f in files))
    result = subprocess.run(
        ["xargs", "-0", "-r", "-P", jobs, "-n", "1", TIDY, "-p", folder, "--quiet", "--warnings-as-errors=*"],
        input="\0".join(files),
        text=True,
        cwd=root,
        stderr=subprocess.PIPE,
    )
    # clang-tidy counts the warnings it suppressed in other headers: noise.
    for line in result.stderr.splitlines():
        if not re.fullmatch(r"\d*\s*(warnings? (and \d+ errors? )?generated\.)?", line):
            print(line, file=sys.stderr)
    if result.returncode != 0:
        print("check_tidy: findings above (fix them, or mark NOLINT(check) with the reason)", file=sys.stderr)
        return 1
    print("check_tidy: no finding")
    return 0


if __name__ == "__main__":
    sys.exit(self_test() if sys.argv[1:] == ["--self-test"] else main())
