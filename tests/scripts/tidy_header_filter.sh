#!/usr/bin/env bash
# .clang-tidy reports a fault planted in a header of every engine folder,
# game/*/ ones too, and none in a header outside the engine (the tests'
# support): for each row a header with a missing `override` and a source
# including it are written to a folder of their own beside a copy of the
# repository's .clang-tidy, and clang-tidy runs on the source.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tidy=clang-tidy-14
if ! command -v "$tidy" >/dev/null; then
  echo "$tidy is missing (bash scripts/setup.sh installs it)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/.clang-tidy" "$work/"

# folder of the planted header, and whether tidy must report it
rows=(
  "platform yes"
  "ui yes"
  "game/play yes"
  "game/frontend yes"
  "game/bricks yes"
  "editors yes"
  "tests/support no"
)
failed=0
for row in "${rows[@]}"; do
  read -r folder expected <<<"$row"
  mkdir -p "$work/$folder"
  cat >"$work/$folder/Planted.h" <<'H'
#pragma once
struct PlantedBase
{
    virtual ~PlantedBase() = default;
    virtual void Run();
};
struct Planted : PlantedBase
{
    virtual void Run();
};
H
  printf '#include "%s/Planted.h"\nvoid PlantedBase::Run() {}\nvoid Planted::Run() {}\n' "$folder" >"$work/$folder/Planted.cpp"
  printf '[{"directory": "%s", "file": "%s", "command": "c++ -std=c++20 -I%s -c %s"}]\n' \
    "$work" "$work/$folder/Planted.cpp" "$work" "$work/$folder/Planted.cpp" >"$work/compile_commands.json"
  output="$("$tidy" -p "$work" --quiet "$work/$folder/Planted.cpp" 2>&1 || true)"
  if grep -q "$folder/Planted.h:[0-9]*:[0-9]*: warning: .*\[modernize-use-override\]" <<<"$output"; then found=yes; else found=no; fi
  if [ "$found" != "$expected" ]; then
    echo "FAIL $folder/Planted.h: reported=$found, expected=$expected" >&2
    echo "$output" >&2
    failed=1
  else
    echo "ok   $folder/Planted.h: reported=$found"
  fi
done
exit $failed
