#!/bin/sh
# Runs a command with DISPLAY set to an X screen of its own: Xvfb, 1280x800,
# on the first display number free now, its state in FOLDER; the screen
# stops when the command ends, however it ends. Fails when Xvfb cannot start.
#
#   with-xvfb.sh FOLDER COMMAND [ARGUMENTS...]
set -eu
folder=$1
shift
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is not installed (tools/setup-deps installs it)" >&2; exit 1; }
mkdir -p "$folder"
rm -f "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$folder/display" >"$folder/xvfb.out" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
tries=0
until grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "with-xvfb: Xvfb did not start; see $folder/xvfb.out" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=:$(cat "$folder/display")
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
