#!/bin/sh
# Stands in for a player that plays to its end and exits 0 but whose engine
# logged an error on the way: the entry as the reporter prints it, which
# looks like any log line, then the player's account of the run's errors
# (the digest of the entry's first line) before its last line. The planted
# fault of the shared runs' engine error check. LOGGED_ERROR is the entry's
# text, LOGGED_RUN_END the end it names ("time up" unless set).
error="${LOGGED_ERROR:-the stand-in's engine error}"
digest=$(printf '%s' "$error" | md5sum | cut -d' ' -f1)
echo "$error"
echo " "
echo "(Filename:  Line: 311)"
echo
echo "orvex-player: logged at level 0 (2 times) the entry whose first line has the MD5 digest $digest"
echo "orvex-player: quit after 0.33 s of game time (0.1 s wall time): ${LOGGED_RUN_END:-time up}"
