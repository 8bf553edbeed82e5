#!/usr/bin/env bash
# Installs what is missing, builds both editions (plain and with the sanitizers), checks the
# names of src/ and runs every test headless: unit and window tests through CTest, then the
# end-to-end runs, then the Debian package (built, checked, installed, started from its
# desktop entry, purged), then every fuzz target for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
jobs=$(nproc)

for preset in release sanitize; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
bash scripts/lint-names.sh build/release || status=1
ctest --preset sanitize -j "$jobs" || status=1
if [ -x tests/e2e/run-all.sh ]; then
  tests/e2e/run-all.sh build/release || status=1
fi
ctest --preset release -j "$jobs" || status=1
bash scripts/package-test.sh || status=1
bash scripts/fuzz.sh 20 || status=1
exit $status
