#!/usr/bin/env bash
# The graded run of graded_run.sh on Wayland: vorlen-k2 runs natively under a headless
# sway, keys come through wtype's virtual keyboard with Caps Lock on throughout.
for tool in sway wtype grim swaymsg; do
  command -v "$tool" >/dev/null || { echo "wayland run: $tool missing, skipped"; exit 0; }
done
exec bash "$(dirname "$0")/graded_run.sh" "$1" sway
