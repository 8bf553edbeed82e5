#!/usr/bin/env bash
# Checks every name in src/ against Qt's naming convention, as .clang-tidy spells it; fails on
# the first file that breaks it. Needs a configured build (compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
# Every source is compiled once per edition; the names are the same in both, so one compile
# command per file is enough.
python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PY'
import json, sys
commands = {}
for entry in json.load(open(sys.argv[1])):
    commands.setdefault(entry["file"], entry)
json.dump(list(commands.values()), open(sys.argv[2], "w"))
PY
run-clang-tidy -p "$db" -quiet -j "$(nproc)" -header-filter="$PWD/src/" "^$PWD/src/" >"$db/log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$db/log" | grep -E "error:|^ " >&2 || cat "$db/log" >&2
  echo "lint-names: names in src/ break the convention (.clang-tidy)" >&2
  exit 1
}
echo "lint-names: every name in src/ follows the convention"
