#!/usr/bin/env bash
# The graded run of graded_run.sh under Xvfb with a window manager (openbox) that places,
# decorates and focuses windows by its own rules.
exec bash "$(dirname "$0")/graded_run.sh" "$1" x11-wm
