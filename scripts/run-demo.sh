#!/usr/bin/env bash
# Installs what is missing, builds the program and the course kit's tool, writes the demo
# working directories demo/k2 and demo/k1 from the sources under kit/, and starts the
# course-2 program there as the demo student 01.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target vorlen-k2 vorlen-kit

kit_tool=build/release/kit/tool/vorlen-kit
# A demo directory is rebuilt when a source or the tool is newer than its last build.
for edition in 2 1; do
  out=demo/k$edition
  stamp=$out/.built
  if [ -f "$stamp" ] && [ -z "$(find kit "$kit_tool" -newer "$stamp" -print -quit)" ]; then
    echo "demo/k$edition is up to date"
    continue
  fi
  rm -f "$stamp"
  "$kit_tool" kit "$out" --edition "$edition"
  touch "$stamp"
done

# Everything is ready; the program itself needs a screen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it under a virtual display:" >&2
  echo "  xvfb-run -s \"-screen 0 1024x768x24\" bash scripts/run-demo.sh" >&2
  exit 1
fi

cd demo/k2
exec ../../build/release/vorlen-k2 "$PWD/trida/" 01
