#!/bin/sh
# Stands in for a player whose run stopped before its end and still exited
# 0: it prints only the line such a player ends with. STOPPED_RUN_END names
# the end ("the game quit" unless set).
echo "orvex-player: quit after 0.10 s of game time (0.1 s wall time): ${STOPPED_RUN_END:-the game quit}"
