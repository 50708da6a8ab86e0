#!/bin/sh
# Stands in for a player whose input waited in vain for a line: it prints
# the note the player gives of the unseen line AWAITED, a moment later its
# last word on a run whose frames ran out, and exits 0. A check that takes
# the note for the line itself passes a run that never printed it. With
# SHOWN_LINE it prints that line first, as a game's log line.
if [ -n "${SHOWN_LINE:-}" ]; then
  echo "$SHOWN_LINE"
fi
echo "orvex-player: --input: the run ended before the log printed \"${AWAITED:?}\""
sleep 1
echo "orvex-player: quit after 10 frames (0.17 s of game time, 1.0 s wall time): time up"
