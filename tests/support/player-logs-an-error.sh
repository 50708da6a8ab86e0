#!/bin/sh
# Stands in for a player that plays to its end and exits 0 but logs a
# script error on the way, as the script runtime writes one (the entry's
# line, then the log call's stack): the planted fault of the shared runs'
# error check. LOGGED_ERROR is the entry's line, LOGGED_RUN_END the end
# it names ("time up" unless set).
echo "${LOGGED_ERROR:-the stand-in's error}"
echo "OrvexEngine.Debug:Internal_Log(Int32, String, Object)"
echo "OrvexEngine.Debug:LogError(Object)"
echo "StandIn:Start()"
echo " "
echo "(Filename: DebugBindings Line: 66)"
echo "orvex-player: quit after 0.33 s of game time (0.1 s wall time): ${LOGGED_RUN_END:-time up}"
