#!/bin/sh
# `make play-lan` in windows, as a player runs it on one screen (run under
# tests/support/with-xvfb.sh): the Makefile's play-lan-run recipe with the
# display set, LAN_HOME in WORK. Once both menus are up it presses "Two
# players" in the left window (the host's) and then in the right one,
# whose click takes the focus from the first; takes the other player in
# each peer chooser that opens, at once, until both games are in the
# lobby (a game back on its menu before that fails the run), waits for both results screens (a race plays itself
# to the finish without keys), pictures the screen in WORK/screen.png,
# presses Continue in each window until its game races again alone,
# pictures that in WORK/again.png and ends both players by SIGTERM. Its output and both logs stay in WORK; what
# it waits for is in WORK/waiting, for a run the test's time limit ends.
# With "quit-at-chooser" it ends instead, by SIGTERM, the game whose peer
# chooser is open once it shows, and fails unless that game ends with 0
# and takes its chooser with it; then it ends the other one. With
# "late-chooser" the first chooser is taken two seconds after it shows and
# the second seven seconds after that, as players who read them a while
# do, and the run ends by SIGTERM once
# both games are in the lobby, pictured in WORK/lobby.png.
#
#   play-lan-windows.sh SOURCE BUILD WORK [quit-at-chooser|late-chooser]
set -eu
source=$1 build=$2 work=$3 mode=${4:-race}
lan=$work/lan
rm -rf "$lan"
mkdir -p "$work"
make -C "$source" --no-print-directory play-lan-run BUILD="$build" LAN_HOME="$lan" >"$work/play-lan.out" 2>&1 &
run=$!

# running WHAT: fails unless both players still run. The waits have no
# bound of their own: a slow machine takes longer, and a run that hangs is
# ended by the test's time limit.
running() {
  echo "$1" >"$work/waiting"
  if ! kill -0 "$run" 2>/dev/null; then
    echo "play-lan-windows: no $1; see $work" >&2
    exit 1
  fi
}
# wait_for WHAT COMMAND...: until the command succeeds.
wait_for() {
  what=$1
  shift
  until "$@" >/dev/null 2>&1; do
    running "$what"
    sleep 0.25
  done
}
logged() { grep -q "$2" "$lan/$1.log"; }
# press_two_players ROLE X: clicks the "Two players" button of the role's
# window until its game looks for the other player. A screen takes no
# touches in its first frames, so a click right after the menu shows is
# lost, and on a busy machine those frames last longer; a click more once
# the search runs starts nothing new.
press_two_players() {
  until logged "$1" "^TwoDeviceRaceMenu: looking for the other player"; do
    running "search in the $1's window"
    xdotool mousemove "$2" 400 click 1
    waited=0
    until [ "$waited" -ge 8 ] || logged "$1" "^TwoDeviceRaceMenu: looking for the other player"; do
      waited=$((waited + 1))
      sleep 0.25
    done
  done
}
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

# The games' windows, by their class: a game with a UTF-8 character type
# titles its window in that encoding, which xdotool's name search in the
# plain C locale does not read.
game_windows() { xdotool search --class '^orvex-player$'; }
# Both games end by SIGTERM, which a window takes as its close.
end_games() {
  for window in $(game_windows); do
    kill -TERM "$(xdotool getwindowpid "$window")"
  done
  wait "$run" || true
}

for role in host guest; do
  wait_for "menu in the $role's window" logged "$role" "^sample-game menu shown in frame"
done
# The windows' "Two players" button, 640x480 each, side by side.
press_two_players host 320
press_two_players guest 960
wait_for "peer chooser" sh -c "xwininfo -root -children | grep -q '\"Choose a peer\"'"
import -window root "$work/chooser.png"
if [ "$mode" = quit-at-chooser ]; then
  # The chooser is a message box in a process of its own, the game's child.
  asking="" other="" box=""
  for window in $(game_windows); do
    game=$(xdotool getwindowpid "$window")
    children=$(ps -o pid= --ppid "$game" | tr -d ' ')
    if [ -n "$children" ] && [ -z "$asking" ]; then asking=$game box=$children; else other=$game; fi
  done
  [ -n "$asking" ] && [ -n "$other" ] || { echo "play-lan-windows: no game owns the chooser" >&2; exit 1; }
  asker=$(tr '\0' '\n' <"/proc/$asking/environ" | sed -n 's/^ORVEX_PEER_NAME=//p')
  echo "play-lan-windows: the $asker's game shows the chooser; SIGTERM"
  kill -TERM "$asking"
  wait_for "the $asker's game to end" test -s "$lan/$asker.status"
  status=$(cat "$lan/$asker.status")
  if [ "$status" != 0 ] || kill -0 $box 2>/dev/null; then
    echo "play-lan-windows: the $asker's game ended with $status; its chooser: $(ps -o pid=,args= -p $box)" >&2
    exit 1
  fi
  kill -TERM "$other"
  wait "$run"
  cat "$work/play-lan.out"
  exit 0
fi
taken=none
takes=0
until logged host "^TwoDeviceRaceMenu: lobby as player" && logged guest "^TwoDeviceRaceMenu: lobby as player"; do
  running "meeting of the games in the lobby"
  for role in host guest; do
    if logged "$role" "^TwoDeviceRaceMenu: lobby closed, back to the menu"; then
      echo "play-lan-windows: the $role's game went back to its menu before the lobby; see $work" >&2
      end_games
      exit 1
    fi
  done
  # A player who reads the chooser first: an answer within the second
  # between two announcements connects the other game without asking it.
  if [ "$mode" = late-chooser ] && [ "$takes" = 0 ]; then sleep 2; fi
  if taken=$(take_chooser "$taken"); then
    takes=$((takes + 1))
    if [ "$mode" = late-chooser ] && [ "$takes" = 1 ]; then sleep 7; fi
  else
    taken=none
  fi
  sleep 0.25
done
if [ "$mode" = late-chooser ]; then
  import -window root "$work/lobby.png"
  end_games
  cat "$work/play-lan.out"
  exit 0
fi
for role in host guest; do
  wait_for "results screen in the $role's window" logged "$role" "^sample-race results screen shown frame"
done
import -window root "$work/screen.png"
# press_continue ROLE X: clicks the results' Continue of the role's window
# until its game leaves the two-player race (the record popup over the
# results takes the first clicks).
press_continue() {
  until logged "$1" "^RaceSession: two players race over"; do
    running "continue in the $1's window"
    xdotool mousemove "$2" 380 click 1
    sleep 1
  done
}
for role in host guest; do
  wait_for "results counted in the $role's window" logged "$role" "^sample-race results counted out"
done
press_continue host 320
press_continue guest 960
for role in host guest; do
  wait_for "race again in the $role's window" sh -c "sed -n '/^RaceSession: two players race over/,\$p' '$lan/$role.log' | grep -q '^CountdownPanel: 3 '"
done
import -window root "$work/again.png"
for window in $(game_windows); do
  kill -TERM "$(xdotool getwindowpid "$window")"
done
wait "$run" || true
cat "$work/play-lan.out"
