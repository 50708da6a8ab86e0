# The race's content scripts, the first track's and the second track's,
# checked for the game's work (RaceScripts.cmake).
add_test(NAME render.RaceScriptsLeaveBundlesAndTheCameraToTheGame
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${PROJECT_SOURCE_DIR}/content/race/scripts -P ${CMAKE_CURRENT_SOURCE_DIR}/RaceScripts.cmake)
set_tests_properties(render.RaceScriptsLeaveBundlesAndTheCameraToTheGame PROPERTIES LABELS render)
add_test(NAME render.RaceScriptsOfTheSecondTrackLeaveBundlesTheCameraAndTheStartToTheGame
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${PROJECT_SOURCE_DIR}/content/track2/scripts -P ${CMAKE_CURRENT_SOURCE_DIR}/RaceScripts.cmake)
set_tests_properties(render.RaceScriptsOfTheSecondTrackLeaveBundlesTheCameraAndTheStartToTheGame PROPERTIES LABELS render)

# A script that starts the race itself, or on a frame of its own, fails it.
foreach(case "start|        SingletonBehaviour<RaceSession>.Instance.StartRace();|Planted.cs:3 starts the race"
    "frame|        public int launchFrame = 40;|Planted.cs:3 launches the race on a frame of its own")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 line)
  list(GET case 2 named)
  set(planted ${CMAKE_CURRENT_BINARY_DIR}/race-scripts-${name})
  file(WRITE ${planted}/Planted.cs "public class Planted\n{\n${line}\n}\n")
  add_test(NAME render.RaceScriptsRefuseAScriptThatStartsTheRace.${name}
    COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${planted} -P ${CMAKE_CURRENT_SOURCE_DIR}/RaceScripts.cmake)
  set_tests_properties(render.RaceScriptsRefuseAScriptThatStartsTheRace.${name} PROPERTIES LABELS render
    PASS_REGULAR_EXPRESSION "the race's scripts do the game's work:[^\n]*\n *${named}")
endforeach()
