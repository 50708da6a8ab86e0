#!/bin/sh
# Runs a command with DISPLAY set to an X screen of its own: Xvfb, 1280x800,
# on the first display number from 300 on that is free now (the low ones
# are people's), its state in FOLDER; the screen stops when the command
# ends, however it ends. Fails when Xvfb cannot start. The command's runtime
# folder (XDG_RUNTIME_DIR) is FOLDER/runtime too: the sound client of a
# window's game would otherwise leave a folder of its own in /tmp.
#
#   with-xvfb.sh FOLDER COMMAND [ARGUMENTS...]
set -eu
folder=$1
shift
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is not installed (tools/setup-deps installs it)" >&2; exit 1; }
mkdir -p "$folder"
xvfb=""
# The screen is signalled only while it is still this script's child: the
# number of one that ended may be another process's by now.
trap 'if [ -n "$xvfb" ] && [ "$(ps -o ppid= -p "$xvfb" 2>/dev/null | tr -d " ")" = "$$" ]; then
  kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi' EXIT
trap 'exit 130' INT TERM
# A number another server takes first makes this one stop at once: the next.
# Two runs may try one number at once: the screen is this run's only when
# the number's lock names this run's server, whose socket is up.
ours() {
  [ "$({ tr -d ' \n' <"/tmp/.X$number-lock"; } 2>/dev/null)" = "$xvfb" ] && [ -e "/tmp/.X11-unix/X$number" ]
}
number=300
while [ -z "$xvfb" ]; do
  if [ "$number" -ge 400 ]; then
    echo "with-xvfb: Xvfb did not start on any display from :300 to :399; see $folder/xvfb.out" >&2
    exit 1
  fi
  if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
    Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >"$folder/xvfb.out" 2>&1 &
    xvfb=$!
    tries=0
    while ! ours && kill -0 "$xvfb" 2>/dev/null && [ "$tries" -lt 200 ]; do
      tries=$((tries + 1))
      sleep 0.05
    done
    if ! kill -0 "$xvfb" 2>/dev/null || ! ours; then
      kill "$xvfb" 2>/dev/null || true
      wait "$xvfb" 2>/dev/null || true
      xvfb=""
    fi
  fi
  [ -n "$xvfb" ] || number=$((number + 1))
done
DISPLAY=:$number
XDG_RUNTIME_DIR=$(cd "$folder" && pwd)/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export DISPLAY XDG_RUNTIME_DIR
status=0
"$@" || status=$?
exit "$status"
