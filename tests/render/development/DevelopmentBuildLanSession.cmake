# The development build's LAN panel in two headless players of
# build/game-dev, each on a loopback address of its own (the session's port
# is the same for all, so the pair of addresses is one no socket of this
# machine holds on it): the first shows the LAN panel and hosts, the second
# shows it, finds the first by discovery, joins it and sends a typed line,
# which the first's panel receives. Both logs show the panel, the session,
# the join, and the error marker's line as their only error; the pictures
# of both panels are kept in WORK to look at. The release folder's start
# scene holds no panel.
#   cmake -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DRELEASE=<build/sample-game>
#         -DINPUTS=<content/dev> -DWORK=<scratch folder> -P DevelopmentBuildLanSession.cmake
# Each step waits for its logged line, not for a frame: the guest joins
# once it lists the host and types once connected; each picture is taken 2
# frames after its line (the `after` lines of the role's script, counted
# from 1); the host ends 3 seconds (180 paced frames) after it received,
# the guest once the host's end reached it. The frame count is the bound
# for a run whose line never comes, not its length.
set(frames 3600)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# 127.77.N.2 and .3 for an N whose port 12783 is free on both, looked for
# from a random N; another run can take the same pair between the look and
# the bind, so a run whose player could not bind is played again on another.
set(port 12783)
function(free_block out)
  string(RANDOM LENGTH 3 ALPHABET 0123456789 start)
  math(EXPR start "${start} % 250")
  foreach(step RANGE 0 249)
    math(EXPR n "(${start} + ${step}) % 250 + 1")
    execute_process(COMMAND sh -c "ss -Haun 'sport = :${port}' | grep -E '127\\.77\\.${n}\\.[23]:'"
      OUTPUT_VARIABLE held ERROR_QUIET)
    if(held STREQUAL "")
      set(${out} ${n} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no pair of loopback addresses 127.77.N.2/3 has port ${port} free")
endfunction()

# The host's pictures follow its session's start and the line received,
# the guest's the host listed and the line sent.
set(found_after_host 1)
set(message_after_host 2)
set(found_after_guest 1)
set(message_after_guest 3)
function(player_line out role own other)
  set(${out} "ORVEX_DATA_HOME=${WORK}/${role} ORVEX_LAN_INTERFACE=${own} ORVEX_LAN_PEERS=${other} \
${PLAYER} --headless --offline --paced --frames ${frames} --size 640x480 --input ${INPUTS}/lan-${role}.txt \
--screenshot 2@${found_after_${role}}:${WORK}/${role}-found.png \
--screenshot 2@${message_after_${role}}:${WORK}/${role}-message.png ${GAME} \
> ${WORK}/${role}.log 2>&1; echo $? > ${WORK}/${role}.status" PARENT_SCOPE)
endfunction()

foreach(attempt RANGE 1 3)
  free_block(block)
  set(host_address 127.77.${block}.2)
  set(guest_address 127.77.${block}.3)
  file(REMOVE_RECURSE ${WORK}/host ${WORK}/guest)
  seed_finished_tutorial(${WORK}/host)
  seed_finished_tutorial(${WORK}/guest)
  player_line(host host ${host_address} ${guest_address})
  player_line(guest guest ${guest_address} ${host_address})
  execute_process(COMMAND sh -c "(${host}) & (${guest}); wait" RESULT_VARIABLE result)
  file(READ ${WORK}/host.log host_said)
  file(READ ${WORK}/guest.log guest_said)
  if(NOT "${host_said}${guest_said}" MATCHES "LAN: cannot use port ${port} on 127\\.77\\.${block}\\.[23]: Address already in use")
    break()
  endif()
  message(STATUS "attempt ${attempt}: another run held 127.77.${block}.2/3; trying another pair")
endforeach()

foreach(role host guest)
  file(READ ${WORK}/${role}.status status)
  string(STRIP "${status}" status)
  file(READ ${WORK}/${role}.log log_${role})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${role} ended with ${status}; see ${WORK}/${role}.log")
  endif()
  expect_run_reached_its_end("the ${role}" "${log_${role}}" ${WORK}/${role}.log)
  if(log_${role} MATCHES "the run ended before the log printed \"([^\n]*)\"")
    message(FATAL_ERROR "${role}: the run reached its bound before it logged \"${CMAKE_MATCH_1}\"; see ${WORK}/${role}.log")
  endif()
endforeach()

function(expect role pattern what)
  string(REGEX MATCHALL "${pattern}" found "${log_${role}}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${role}: ${what}: found ${count} times, not once; see ${WORK}/${role}.log")
  endif()
endfunction()

foreach(role host guest)
  expect(${role} "Developer panels: showing LAN session" "the LAN panel shown")
  expect(${role} "LAN: session started" "the session made")
  expect(${role} "Development build carries an error marker" "the error marker's line")
  expect(${role} "Debug:LogError" "one error, the marker's")
endforeach()
expect(host "LAN: approving ${guest_address}:${port}" "the guest's join approved")
expect(host "LAN: 1 connections" "one device joined")
expect(guest "LAN panel: listed ${host_address}:${port}" "the host listed")
expect(guest "LAN: role client" "the guest a client")
expect(guest "LAN: this device is player 2" "the guest's player number")
expect(guest "Peer chat: sent hello over the LAN" "the line sent")
expect(host "Peer chat: received hello over the LAN" "the line received")

# The release variant: none of the development objects in its start scene.
file(GLOB release_description ${RELEASE}/Game.description)
file(READ ${release_description} release)
foreach(marker "Developer panels" "DevPanelSwitcher" "ErrorMarker")
  string(FIND "${release}" "${marker}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the release game's description holds ${marker}")
  endif()
endforeach()
message(STATUS "LAN panel: ${guest_address} joined ${host_address} and its line arrived; pictures in ${WORK}")
