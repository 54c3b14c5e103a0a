#!/usr/bin/env bash
# Starts the reference server with the sample hospital configuration on 127.0.0.1, then the
# program from the development build; the server stops when the program ends. Without a display
# it says how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/dev/app/oxlet
server=build/dev/tools/refserver/oxlet-refserver
# A fixed port, so that the address the program remembers stays right from one run to the next.
port=${OXLET_DEMO_PORT:-8077}
uploads=build/dev/demo-uploads
log=build/dev/demo-server.log

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "oxlet needs a display. Without one, run it under a virtual X server:"
  echo "    xvfb-run -a make run"
  exit 1
fi

ready=$(mktemp)
"$server" --port "$port" --print-port --config tools/refserver/demo/hospital.ini \
  --data "$uploads" --user demo --password demo1234 --auth digest >"$ready" 2>"$log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$ready"' EXIT

# The server prints its port once it serves.
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "The reference server did not start:"
    cat "$log"
    exit 1
  fi
  sleep 0.05
done

echo "Reference server: http://127.0.0.1:$port (sign in as demo / demo1234)"
echo "Its log: $log; uploaded audits: $uploads"
"$program"
