# `make play` online while another process holds the local cloud's port:
# the run stops, and the terminal names the port and the ways out
# (LOCAL_CLOUD_PORT=0, PLAY_OFFLINE=1), then where the log is.
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -P MakePlayBusyPort.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/MakePlayLine.cmake)
play_line(line LOCAL_CLOUD_STATE=${WORK}/cloud PLAY_LOG=${WORK}/play.log "PLAY_ARGS=--frames 5")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
    sh ${CMAKE_CURRENT_LIST_DIR}/hold-port.sh ${BUILD}/tests/fake_cloud/fake_cloud ${WORK}/holder
    sh -c "LOCAL_CLOUD_PORT=$HELD_PORT; export LOCAL_CLOUD_PORT; echo \"held port $LOCAL_CLOUD_PORT\"; ${line}"
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(WRITE ${WORK}/play.out "${said}")
if(result EQUAL 0)
  message(FATAL_ERROR "make play on a held port ended well; see ${WORK}/play.out")
endif()
string(REGEX MATCH "held port ([0-9]+)" held "${said}")
set(port ${CMAKE_MATCH_1})
set(output "${said}")
expect_once_in_order("${said}" ${WORK}/play.out
  "the local cloud cannot listen on 127\\.0\\.0\\.1 port ${port}: another process holds it"
  "play on a free port with LOCAL_CLOUD_PORT=0, or without the cloud with PLAY_OFFLINE=1"
  "play: the whole log is in ${WORK}/play.log\n$")
expect_none(${WORK}/play.out "did not start" "orvex-player: quit")
message(STATUS "make play on a held port names it and the ways out")
