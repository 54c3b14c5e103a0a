#!/usr/bin/env bash
# Starts the reference server with the sample hospital configuration on 127.0.0.1, then the
# program from the development build on a fresh demo data folder that already names that server.
# The server stops when the program ends. Without a display it says how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
program=$root/build/dev/app/oxlet
server=$root/build/dev/tools/refserver/oxlet-refserver
# A fixed port, so that the address the demo configuration names stays right.
port=${OXLET_DEMO_PORT:-8077}
address=http://127.0.0.1:$port
uploads=$root/build/dev/demo-uploads
log=$root/build/dev/demo-server.log
# The demo runs with a home folder of its own, so that the documents folder it keeps its data in
# is not the user's.
home=$root/build/dev/demo-home
data=$home/Documents/oxlet

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "oxlet needs a display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty)."
  echo "Run it on a desktop session, or under a virtual X server (the xvfb package):"
  echo "    xvfb-run -a -s \"-screen 0 1280x800x24\" make run"
  exit 1
fi

# Every run starts afresh: no configuration yet but the address of the demo server, so the first
# sign-in downloads the configuration from it.
rm -rf "$home"
mkdir -p "$data" "$home/.config" "$uploads"
# The configuration file is UTF-16 little-endian with a byte-order mark.
{
  printf '\xff\xfe'
  printf '[Appliance]\r\nRemoteURL=%s\r\n' "$address" | iconv -f UTF-8 -t UTF-16LE
} >"$data/oxlet.ini"

ready=$(mktemp)
"$server" --port "$port" --print-port --config tools/refserver/demo/hospital.ini \
  --data "$uploads" --user demo --password demo1234 --auth digest >"$ready" 2>"$log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$ready"' EXIT

# The server prints its port once it serves.
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "The reference server did not start (is port $port taken? set OXLET_DEMO_PORT):"
    cat "$log"
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$ready" ]; then
  echo "The reference server did not start within 5 seconds; its log: $log"
  exit 1
fi

cat <<EOF
Reference server: $address (its log: $log)
Sign in with user name  demo  and password  demo1234  (the address is filled in already).
Demo data folder: $data (started afresh on every make run)
Uploaded audits land in: $uploads
${OXLET_DEVICE_TYPE:+Device type: $OXLET_DEVICE_TYPE (from OXLET_DEVICE_TYPE)}
EOF
# Qt wants a private runtime folder; as root under xvfb-run none is set.
runtime=${XDG_RUNTIME_DIR:-$home/.runtime}
mkdir -p "$runtime" && chmod 700 "$runtime"
status=0
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$runtime "$program" || status=$?
if [ "$status" -ne 0 ]; then
  echo "oxlet ended with exit code $status."
  echo "If it could not open a window, run it under a virtual X server: xvfb-run -a -s \"-screen 0 1280x800x24\" make run"
fi
exit "$status"
