# The race's content scripts checked for the game's work (RaceScripts.cmake).
add_test(NAME render.RaceScriptsLeaveBundlesAndTheCameraToTheGame
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${PROJECT_SOURCE_DIR}/content/race/scripts -P ${CMAKE_CURRENT_SOURCE_DIR}/RaceScripts.cmake)
set_tests_properties(render.RaceScriptsLeaveBundlesAndTheCameraToTheGame PROPERTIES LABELS render)
