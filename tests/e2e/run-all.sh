#!/usr/bin/env bash
# Runs every end-to-end script against a build directory; prints a closing summary.
set -uo pipefail
build=$(cd "${1:?build directory}" && pwd)
passed=0
failed=0
for script in "$(dirname "$0")"/*_run.sh; do
  if timeout 300 bash "$script" "$build"; then
    passed=$((passed + 1))
  else
    echo "e2e: $(basename "$script") failed"
    failed=$((failed + 1))
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
