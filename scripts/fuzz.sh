#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets (clang's libFuzzer with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for SECONDS on a copy of its seed corpus
# tests/fuzz/corpus/TARGET. Fails on a crash, a leak, a broken property, a time-out or any
# sanitizer report; the log and the input that did it are kept in build/fuzz/findings/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 20 seconds, every target
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 1
fi
[ $# -gt 0 ] && shift

corpora=tests/fuzz/corpus
[ $# -eq 0 ] && set -- $(ls "$corpora")

bash scripts/setup-debian.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

bin=$PWD/build/fuzz/tests/fuzz
findings=$PWD/build/fuzz/findings
mkdir -p "$findings"
# The targets' scratch folders go to memory where it can: on disk, emptying a folder for every
# input costs more than the input's own work.
work=$(mktemp -d -p /dev/shm vorlen-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT

# The classroom settings of whoever runs this must not steer the targets.
while read -r name; do unset "$name"; done < <(compgen -e | grep '^VORLEN_' || true)

passed=0
failed=0
for target in "$@"; do
  if [ ! -x "$bin/$target" ] || [ ! -d "$corpora/$target" ]; then
    echo "fuzz $target: FAILED, no such target (the targets are: $(ls "$corpora" | xargs))"
    failed=$((failed + 1))
    continue
  fi
  run=$work/$target
  mkdir -p "$run/corpus" "$run/tmp"
  cp "$corpora/$target"/* "$run/corpus/"
  log=$findings/$target.log
  rm -f "$log" "$findings/$target"-*
  # -max_len covers the largest files the program reads whole (test text 31000 bytes,
  # information file 36000); -timeout is per input.
  status=0
  (cd "$run" && TMPDIR=$run/tmp \
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout --kill-after=10 $((seconds + 300)) "$bin/$target" \
    -max_total_time="$seconds" -max_len=40000 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/$target-" corpus >"$log" 2>&1) || status=$?
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
  if [ "$status" -eq 0 ] && ! grep -qE '(Address|Leak|UndefinedBehavior)Sanitizer|runtime error:' "$log"; then
    echo "fuzz $target: ok, ${runs:-?} inputs in $seconds s," \
      "corpus $(ls "$corpora/$target" | wc -l) -> $(ls "$run/corpus" | wc -l) files"
    passed=$((passed + 1))
  else
    echo "fuzz $target: FAILED (exit $status), log $log"
    ls "$findings/$target"-* 2>/dev/null | sed 's/^/  input: /'
    grep -E 'property broken|ERROR:|runtime error:|SUMMARY:' "$log" | head -n 5 | sed 's/^/  /'
    failed=$((failed + 1))
  fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
