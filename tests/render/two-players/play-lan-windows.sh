#!/bin/sh
# `make play-lan` in windows, as a player runs it on one screen (run under
# tests/support/with-xvfb.sh): the Makefile's play-lan-run recipe with the
# display set, LAN_HOME in WORK. Once both menus are up it presses "Two
# players" in the left window (the host's) and then in the right one,
# whose click takes the focus from the first; takes the other player in
# each peer chooser that opens, at once (a game whose chooser is open
# sends nothing: the one that took its peer drops it after five seconds of
# silence) until both games are in the lobby, waits for both results screens (a race plays itself
# to the finish without keys), pictures the screen in WORK/screen.png and
# ends both players by SIGTERM. Its output and both logs stay in WORK.
#
#   play-lan-windows.sh SOURCE BUILD WORK
set -eu
source=$1 build=$2 work=$3
lan=$work/lan
rm -rf "$lan"
mkdir -p "$work"
make -C "$source" --no-print-directory play-lan-run BUILD="$build" LAN_HOME="$lan" >"$work/play-lan.out" 2>&1 &
run=$!

# wait_for WHAT COMMAND...: until the command succeeds, a generous bound of
# the wall clock that only a broken run reaches.
wait_for() {
  what=$1
  shift
  tries=0
  until "$@" >/dev/null 2>&1; do
    if [ "$tries" -ge 1200 ] || ! kill -0 "$run" 2>/dev/null; then
      echo "play-lan-windows: no $what; see $work" >&2
      exit 1
    fi
    tries=$((tries + 1))
    sleep 0.25
  done
}
logged() { grep -q "$2" "$lan/$1.log"; }
# The peer choosers (message boxes) on the screen, as "ID X Y" lines.
choosers() {
  xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Choose a peer": .* [0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\) .*/\1 \2 \3/p'
}
# take_chooser OTHER_THAN: presses the first button (the other player's
# name) of a chooser whose ID is not OTHER_THAN; prints its ID.
take_chooser() {
  set -- "$1" $(choosers | grep -v "^$1 " | head -n 1)
  [ $# -eq 4 ] || return 1
  xdotool mousemove $(($3 + 54)) $(($4 + 73)) click 1 >/dev/null
  echo "$2"
}

for role in host guest; do
  wait_for "menu in the $role's window" logged "$role" "^sample-game menu shown in frame"
done
# The windows' "Two players" button, 640x480 each, side by side.
xdotool mousemove 320 400 click 1
wait_for "search in the host's window" logged host "^TwoDeviceRaceMenu: looking for the other player"
xdotool mousemove 960 400 click 1
wait_for "peer chooser" sh -c "xwininfo -root -children | grep -q '\"Choose a peer\"'"
import -window root "$work/chooser.png"
taken=none
tries=0
until logged host "^TwoDeviceRaceMenu: lobby as player" && logged guest "^TwoDeviceRaceMenu: lobby as player"; do
  if [ "$tries" -ge 1200 ] || ! kill -0 "$run" 2>/dev/null; then
    echo "play-lan-windows: the games did not meet in the lobby; see $work" >&2
    exit 1
  fi
  taken=$(take_chooser "$taken") || taken=none
  tries=$((tries + 1))
  sleep 0.25
done
for role in host guest; do
  wait_for "results screen in the $role's window" logged "$role" "^sample-race results screen shown frame"
done
import -window root "$work/screen.png"
for window in $(xdotool search --name '^Orvex$'); do
  kill -TERM "$(xdotool getwindowpid "$window")"
done
wait "$run" || true
cat "$work/play-lan.out"
