# The whole game's race (content/menu/inputs/play-race.txt) through its switch to
# the second tile set, every frame shot: the gate past the ramp covers the
# race, the new set's road is laid ahead of the racers and the cover comes
# off while the player rides on. No run of frames all of one colour (the
# covered screen) lasts longer than the cover's own move in; the race is
# uncovered before the shots end.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUT=<play-race.txt>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P SampleGameTilesetSwitch.cmake
set(step 0.0166666667)
set(size 320x240)
# The frames shot, counted from the race's start (the input's second
# `after` line): the gate lies some 230 frames into the race.
set(first_shot 200)
set(last_shot 330)
# The cover's move in, 0.5 s of the fixed step (the gate's cover time).
set(longest_cover 30)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/frames)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(shots)
set(pictures)
foreach(frame RANGE ${first_shot} ${last_shot})
  list(APPEND shots --screenshot ${frame}@2:${WORK}/frames/${frame}.png)
  list(APPEND pictures ${WORK}/frames/${frame}.png)
endforeach()
set(log ${WORK}/race.log)
run_headless_player("the whole game's race" ${GAME} 1200 ${log} --input ${INPUT} ${shots})
expect_once_in_order("${output}" ${log}
  "RaceSession: race started\n"
  "TilesetGate: the player passed Dusk Gate at [0-9.]+; the race's cover is asked for, frame [0-9]+\n"
  "TilesetGate: covered; the next tile set goes on, frame [0-9]+\n"
  "TilesetTransitionManager: the road of tileset_dusk stands, frame [0-9]+\n"
  "sample-tileset uncovered frame [0-9]+ on tileset_dusk\n")
logged_frame(started "${output}" "sample-race started" "the race did not start" ${log})
logged_frame(asked "${output}" "the race's cover is asked for," "the gate asked for no cover" ${log})
string(REGEX MATCH "sample-tileset uncovered frame ([0-9]+)" _ "${output}")
set(uncovered ${CMAKE_MATCH_1})
math(EXPR asked "${asked} - ${started}")
math(EXPR uncovered "${uncovered} - ${started}")
if(asked LESS first_shot OR uncovered GREATER last_shot)
  message(FATAL_ERROR "the switch ran from ${asked} to ${uncovered} frames into the race, "
                      "not within the shots' ${first_shot} to ${last_shot}; see ${log}")
endif()

foreach(picture IN LISTS pictures)
  if(NOT EXISTS ${picture})
    message(FATAL_ERROR "the player wrote no picture ${picture}; see ${log}")
  endif()
endforeach()
execute_process(COMMAND ${COMPARE} --not-one-colour ${pictures}
  RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
if(result GREATER 1)
  message(FATAL_ERROR "the switch's pictures could not be read: ${compared}")
endif()
# The longest run of consecutive frames all of one colour.
set(run 0)
set(longest 0)
foreach(frame RANGE ${first_shot} ${last_shot})
  if(compared MATCHES "frames/${frame}\\.png")
    math(EXPR run "${run} + 1")
    if(run GREATER longest)
      set(longest ${run})
      set(longest_end ${frame})
    endif()
  else()
    set(run 0)
  endif()
endforeach()
if(longest GREATER longest_cover)
  message(FATAL_ERROR "${longest} frames in a row, up to ${longest_end} frames into the race, show one colour only: "
                      "the race rides on blind under the tile-set switch's cover; see ${WORK}/frames")
endif()
message(STATUS "the switch's cover stood ${longest} frames whole; uncovered ${uncovered} frames into the race")
