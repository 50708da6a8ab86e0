#!/bin/sh
# Runs a play command on the display DISPLAY names and, once its log shows
# the menu, ends the game as its player would: "window" closes its window
# as a window manager does (CLOSER, tests/support/windowclose), "destroy"
# destroys it outright (CLOSER --destroy) as a session ending does, "interrupt"
# sends SIGINT to the command's process group as Ctrl-C in its terminal
# does. Then the command must end by itself. Prints the command's output and
# ends with its status; fails when the menu never came, the window was not
# there to close, or the command did not end within a minute.
#
#   close-window.sh window|destroy|interrupt CLOSER LOG COMMAND...
set -u
how=$1 closer=$2 log=$3
shift 3
out="$log.said"
rm -f "$log" "$out"
# A session of its own: its process group stands for the terminal's
# foreground group of a player's shell, and a game left running goes with
# it.
setsid "$@" >"$out" 2>&1 &
run=$!
trap 'kill -TERM "-$run" 2>/dev/null || true' EXIT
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
# CLOSE_AFTER: seconds more of the menu before the game is ended (none by default).
sleep "${CLOSE_AFTER:-0}"
case $how in
  window) "$closer" || fail "the game's window could not be closed" ;;
  destroy) "$closer" --destroy || fail "the game's window could not be destroyed" ;;
  interrupt) kill -INT "-$run" || fail "the game's process group took no SIGINT" ;;
  *) fail "\"$how\" is none of window, destroy and interrupt" ;;
esac
tries=0
while kill -0 "$run" 2>/dev/null; do
  [ "$tries" -lt 1200 ] || fail "the game did not end within a minute of its $how; see $log"
  tries=$((tries + 1))
  sleep 0.05
done
status=0
wait "$run" || status=$?
trap - EXIT
cat "$out"
exit "$status"
