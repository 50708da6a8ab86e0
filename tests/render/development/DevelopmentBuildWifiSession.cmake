# The development build's peer-to-peer Wi-Fi panel in two headless players
# of build/game-dev, on 127.0.0.2 and 127.0.0.3 and a discovery port of
# this run: the first shows the panel and advertises, the second shows it
# and browses, takes the first advertiser it hears, and once connected
# sends a typed line, which the first's panel receives. Both logs show the
# panel, the connection, the network object both panels send through, and
# the error marker's line as their only error. The last frame of each
# panel, the line sent and the line received, matches its reference
# (MODE=compare) or becomes it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P DevelopmentBuildWifiSession.cmake
# Each step waits for its logged line, not for a frame: the guest sends once
# it logs the connection; each picture is taken 2 frames after its player
# logs the line sent or received; the host ends 3 seconds (180 paced frames)
# after it received, and the guest once the host's end reached it, so
# neither leaves its peer before the peer's picture. The frame count is the
# bound for a run whose line never comes, not its length.
set(frames 3600)
set(tolerance 8)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
seed_finished_tutorial(${WORK}/host)
seed_finished_tutorial(${WORK}/guest)

free_udp_port(port)

# picture_after: the `after` line of the role's script the picture follows.
function(player_line out role address peer_id picture_after)
  set(${out} "ORVEX_DATA_HOME=${WORK}/${role} ORVEX_NEARBY_INTERFACE=${address} ORVEX_NEARBY_PORT=${port} \
ORVEX_PEER_ID=${peer_id} ORVEX_PEER_NAME=${role} \
${PLAYER} --headless --offline --paced --frames ${frames} --size 640x480 --input ${INPUTS}/wifi-${role}.txt \
--screenshot 2@${picture_after}:${WORK}/${role}.png ${GAME} \
> ${WORK}/${role}.log 2>&1; echo $? > ${WORK}/${role}.status" PARENT_SCOPE)
endfunction()
player_line(host host 127.0.0.2 2 1)
player_line(guest guest 127.0.0.3 1 2)
execute_process(COMMAND sh -c "(${host}) & (${guest}); wait")

foreach(role host guest)
  file(READ ${WORK}/${role}.status status)
  string(STRIP "${status}" status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${role} ended with ${status}; see ${WORK}/${role}.log")
  endif()
  file(READ ${WORK}/${role}.log log_${role})
  expect_run_reached_its_end("the ${role}" "${log_${role}}" ${WORK}/${role}.log)
endforeach()

foreach(role host guest)
  expect_once_in_order("${log_${role}}" ${WORK}/${role}.log
    "Development build carries an error marker"
    "Developer panels: showing Peer-to-peer Wi-Fi"
    "Network object Peer-to-peer Wi-Fi registered as 140042\n"
    "Multipeer test: [^\n]+ connected\n")
  expect_once_in_order("${log_${role}}" ${WORK}/${role}.log "Debug:LogError")
  if(log_${role} MATCHES "Exception[:\n]|Multipeer: sessions do not start|playerConnectedCallback is nil")
    message(FATAL_ERROR "${role}: the session did not start or run cleanly; see ${WORK}/${role}.log")
  endif()
  if(log_${role} MATCHES "the run ended before the log printed \"([^\n]*)\"")
    message(FATAL_ERROR "${role}: the run reached its bound before it logged \"${CMAKE_MATCH_1}\"; see ${WORK}/${role}.log")
  endif()
endforeach()
expect_once_in_order("${log_guest}" ${WORK}/guest.log
  "Multipeer test: [^\n]+ connected\n" "Peer chat: sent hello over peer-to-peer Wi-Fi\n")
expect_once_in_order("${log_host}" ${WORK}/host.log
  "Multipeer test: [^\n]+ connected\n" "Peer chat: received hello over peer-to-peer Wi-Fi\n")
foreach(role host guest)
  check_picture(${WORK}/${role}.png ${REFERENCES}/development-build-wifi-${role}.png)
endforeach()
message(STATUS "peer-to-peer Wi-Fi panel: the guest's line reached the host over port ${port}; pictures in ${WORK}")
