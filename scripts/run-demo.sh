#!/usr/bin/env bash
# Starts the program from the development build. Without a display it says how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/dev/app/oxlet

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "oxlet needs a display. Without one, run it under a virtual X server:"
  echo "    xvfb-run -a make run"
  exit 1
fi

exec "$program"
