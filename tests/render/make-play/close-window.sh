#!/bin/sh
# Runs a play command on the display DISPLAY names and, once its log shows
# the menu, closes the game's window as a window manager would
# (orvex-close-window); then the command must end by itself. Prints the
# command's output and ends with its status; fails when the menu never
# came, the window was not there to close, or the command did not end
# within a minute of the close.
#
#   close-window.sh CLOSER LOG COMMAND...
set -u
closer=$1 log=$2
shift 2
out="$log.said"
rm -f "$log" "$out"
# A session of its own, so that a game left running goes with its launcher.
setsid "$@" >"$out" 2>&1 &
run=$!
trap 'kill -TERM -- "-$run" 2>/dev/null || true' EXIT
fail() {
  echo "close-window: $1" >&2
  cat "$out"
  exit 1
}
tries=0
until [ -f "$log" ] && grep -q "^sample-game menu shown in frame" "$log"; do
  kill -0 "$run" 2>/dev/null || fail "the game ended before its menu showed"
  [ "$tries" -lt 2400 ] || fail "no menu in two minutes; see $log"
  tries=$((tries + 1))
  sleep 0.05
done
"$closer" || fail "the game's window could not be closed"
tries=0
while kill -0 "$run" 2>/dev/null; do
  [ "$tries" -lt 1200 ] || fail "the game did not end within a minute of its window's close; see $log"
  tries=$((tries + 1))
  sleep 0.05
done
status=0
wait "$run" || status=$?
trap - EXIT
cat "$out"
exit "$status"
