# The two-player tests beyond the reference pictures' race.

# `make play-lan` headless, through the Makefile's own recipe.
add_test(NAME render.MakePlayLanRacesTwoPlayersHeadlessToTheResults
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/play-lan -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersPlayLan.cmake)
# Its players keep to the wall clock, two runs side by side (four players,
# four of ctest's jobs: tests/render/CMakeLists.txt): about a minute and a half.
set_tests_properties(render.MakePlayLanRacesTwoPlayersHeadlessToTheResults
  PROPERTIES LABELS "render;game;network" TIMEOUT 300 COST 100 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The two-device race is the game's: the content holds no multiplayer code
# and writes no racer's position.
foreach(check multiplayer racers)
  if(check STREQUAL "multiplayer")
    set(name render.SampleContentHoldsNoMultiplayerCode)
    set(labels "render;game;network")
  else()
    set(name render.SampleContentWritesNoRacersPosition)
    set(labels "render;game")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DCHECK=${check}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersContentCheck.cmake)
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
endforeach()
