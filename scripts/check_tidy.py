#!/usr/bin/env python3
"""Runs .clang-tidy's checks on the engine sources a change touches.

scripts/check_tidy.py [--build DIR] [--base REV] [--max N] [FILE...]

Without FILEs, the change is what differs from REV, uncommitted edits and
new files included. By default REV is where a branch left main (the merge
base of HEAD and main), so every commit of the branch is checked; on main
itself it is where main left origin/main, so every commit not yet pushed is
checked, and where there is none of those (a fresh clone) HEAD~1: the last
commit, or for a merge everything it brought in. --self-test checks that
choice on a repository of its own. A touched header is checked
through its own .cpp (or the first engine source that includes it), as
clang-tidy reports a header only through a source. At most N sources are
checked (default 40, about 4 s each); the rest are named and left out, so a
large merge can not stall the test command.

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

ENGINE = ("platform", "foundation", "objects", "images", "blit", "shell", "ui", "sound", "game", "editors", "host")
TIDY = "clang-tidy-14"


def git(root, *args):
    result = subprocess.run(["git", *args], cwd=root, capture_output=True, text=True)
    return result.stdout.splitlines() if result.returncode == 0 else None


def default_base(root):
    """Where the branch left main; on main itself where it left origin/main
    (every commit not yet pushed), else HEAD~1."""
    head = git(root, "rev-parse", "HEAD")
    for main in ("main", "origin/main"):
        fork = git(root, "merge-base", "HEAD", main)
        if fork and head and fork != head:
            return fork[0]
    return "HEAD~1"


def self_test():
    """default_base on a repository of its own: a branch, main ahead of
    origin/main by several commits, and a fresh clone."""
    import tempfile

    with tempfile.TemporaryDirectory() as root:
        def run(*args):
            subprocess.run(["git", *args], cwd=root, check=True, capture_output=True)

        def commit(name):
            with open(os.path.join(root, name), "w") as f:
                f.write(name)
            run("add", name)
            run("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-m", name)
            return git(root, "rev-parse", "HEAD")[0]

        run("init", "-q", "-b", "main")
        commit("a")
        pushed = commit("b")
        run("update-ref", "refs/remotes/origin/main", pushed)
        cases = [("a fresh clone", "HEAD~1")]
        commit("c")
        commit("d")
        cases.append(("main two commits past origin/main", pushed))
        run("checkout", "-q", "-b", "topic")
        main_tip = git(root, "rev-parse", "main")[0]
        commit("e")
        cases.append(("a branch", main_tip))
        failed = 0
        for state, expected in cases:
            if state == "a fresh clone":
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
        return 1 if failed else 0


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
    parser.add_argument("--max", type=int, default=int(os.environ.get("PELLORIN_TIDY_MAX", "40")))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()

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
    if len(sources) > args.max:
        print(f"check_tidy: {len(sources)} sources touched; checking the first {args.max}, leaving out:")
        for source in sources[args.max:]:
            print("  " + source)
        sources = sources[: args.max]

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
