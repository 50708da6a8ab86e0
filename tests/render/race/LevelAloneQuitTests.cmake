# The pause menu's quit in a race level on its own: its question, whose no
# keeps the race and whose yes ends the run; included by
# tests/render/CMakeLists.txt.
#   level_alone_quit_test(<name> <folder> <input> <language> <pause frame> <yes frame>)
function(level_alone_quit_test name folder input language paused yes)
  add_test(NAME render.${name}
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DFOLDER=${folder} -DINPUT=${input}
      -DLANGUAGE=${language} -DPAUSED=${paused} -DYES=${yes} -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/race/LevelAloneQuit.cmake)
  set_tests_properties(render.${name} PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
endfunction()

level_alone_quit_test(RaceAloneQuitsFromThePauseMenu ${CMAKE_BINARY_DIR}/race
  ${PROJECT_SOURCE_DIR}/content/race/quit-alone.txt en 60 185)
level_alone_quit_test(SecondTrackAloneQuitsFromThePauseMenu ${CMAKE_BINARY_DIR}/track2
  ${PROJECT_SOURCE_DIR}/content/track2/play-ridge-quit.txt de 300 425)
