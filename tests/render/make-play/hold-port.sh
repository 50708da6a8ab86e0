#!/bin/sh
# Runs a command while a local cloud of its own (state in FOLDER) holds a
# port of 127.0.0.1, named to the command in HELD_PORT; the cloud stops when
# the command ends, however it ends.
#
#   hold-port.sh FAKE_CLOUD FOLDER COMMAND [ARGUMENTS...]
set -eu
cloud=$1 folder=$2
shift 2
mkdir -p "$folder"
"$cloud" --local "$folder" --port 0 >"$folder/out" 2>&1 &
holder=$!
# Signalled only while it is still this script's child: the number of a
# cloud that ended may be another process's by now.
trap 'if [ "$(ps -o ppid= -p "$holder" 2>/dev/null | tr -d " ")" = "$$" ]; then
  kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; fi' EXIT
tries=0
until head -n 1 "$folder/out" | grep -q '^https://'; do
  if ! kill -0 "$holder" 2>/dev/null || [ "$tries" -ge 400 ]; then
    echo "hold-port: the holding cloud did not start; see $folder/out" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
HELD_PORT=$(sed -n '1s|^https://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$folder/out")
export HELD_PORT
status=0
"$@" || status=$?
exit "$status"
