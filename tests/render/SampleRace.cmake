# Runs the sample race (build/race) headless at a fixed step: the racers
# must set off on their frame, the player collect the three coins and the
# power-up of its lane, each racer cross the finish once, and the race end
# with a ranking of all four; the frames at the start, at the coins,
# mid-race and after the finish must match
# their stored references (MODE=compare), or become them (MODE=refresh).
# Then the race runs with its track bundle damaged and with it missing: each
# is reported by the file's name, the race does not start and the player
# does not crash.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleRace.cmake
set(step 0.0166666667)
set(size 320x240)
# The racers set off on frame 40 whatever the bundle's streaming took.
set(stages start:45 coins:100 racing:215 finished:435)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

function(run_race folder frames log)
  set(shots ${ARGN})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
            ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size} ${shots} ${folder}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(WRITE ${log} "${output}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the player did not run the sample race (${result}); see ${log}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(shots)
foreach(stage IN LISTS stages)
  string(REPLACE ":" ";" stage "${stage}")
  list(GET stage 0 name)
  list(GET stage 1 frame)
  list(APPEND shots --screenshot ${frame}:${WORK}/sample-race-${name}.png)
endforeach()
run_race(${RACE} 435 ${WORK}/sample-race.log ${shots})
if(NOT output MATCHES "sample-race released frame 40\n")
  message(FATAL_ERROR "the racers did not set off on frame 40; see ${WORK}/sample-race.log")
endif()

# The player's lane holds a row of three coin boxes and then a power-up box.
string(REGEX MATCHALL "sample-race collected [a-z_]+" collected "${output}")
if(NOT collected STREQUAL "sample-race collected coins;sample-race collected coins;sample-race collected coins;sample-race collected pickup_boost")
  message(FATAL_ERROR "the player collected \"${collected}\", not three coins and then a power-up; see ${WORK}/sample-race.log")
endif()
string(REGEX MATCHALL "sample-race finish [0-9] [A-Za-z0-9]+" crossings "${output}")
list(LENGTH crossings count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "${count} racers crossed the finish, not four: ${crossings}; see ${WORK}/sample-race.log")
endif()
string(REGEX MATCHALL "sample-race ranking [^\n]*" ranking "${output}")
list(LENGTH ranking count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the race ended ${count} times, not once; see ${WORK}/sample-race.log")
endif()
string(REPLACE "sample-race ranking " "" ranked "${ranking}")
string(REPLACE "," ";" ranked "${ranked}")
list(REMOVE_DUPLICATES ranked)
list(SORT ranked)
if(NOT ranked STREQUAL "Computer1;Computer2;Computer3;Player")
  message(FATAL_ERROR "the ranking \"${ranking}\" does not hold the four racers once each; see ${WORK}/sample-race.log")
endif()
message(STATUS "${ranking}")

foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  set(shot ${WORK}/sample-race-${name}.png)
  set(reference ${REFERENCES}/sample-race-${name}.png)
  if(MODE STREQUAL "refresh")
    file(COPY_FILE ${shot} ${reference})
    message(STATUS "stored ${reference}")
    continue()
  endif()
  execute_process(
    COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences-${name}.png ${reference} ${shot}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the race's ${name} frame ${shot} does not match ${reference}:\n${compared}")
  endif()
endforeach()
if(MODE STREQUAL "refresh")
  return()
endif()

# A damaged and a missing track bundle: a clear error naming the file.
set(broken ${WORK}/broken)
file(COPY ${RACE}/Data DESTINATION ${broken})
set(bundle ${broken}/Data/Raw/race.bundle)
foreach(case "damaged|is damaged" "missing|is missing")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 message)
  if(name STREQUAL "damaged")
    file(WRITE ${bundle} "not an asset bundle at all, only text where the bundle's header belongs")
  else()
    file(REMOVE ${bundle})
  endif()
  run_race(${broken} 60 ${WORK}/sample-race-${name}.log)
  if(NOT output MATCHES "sample-race the track bundle [^\n]*/Data/Raw/race.bundle ${message}")
    message(FATAL_ERROR "the ${name} bundle was not reported by name; see ${WORK}/sample-race-${name}.log")
  endif()
  if(output MATCHES "sample-race (racers|released|collected|finish|ranking)")
    message(FATAL_ERROR "the race started with its bundle ${name}; see ${WORK}/sample-race-${name}.log")
  endif()
endforeach()
