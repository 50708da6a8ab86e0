# Runs the sample game (build/sample-game) headless with the map visit of
# content/menu/inputs/play-map.txt: the menu's map button opens the game's world
# map, a globe whose face comes from the coast world's bundle and whose
# nodes are the content catalogue's three races (the first open, the others
# locked behind it); the locked node does nothing when pressed; close ends
# the map and its globe lets its bundles go. Opened again, the open node's
# briefing shows the race's name, details and its mission's objective, and
# its race button enters the race through the menu's race launch. In German
# the map and the briefing show the German texts. The frames must match
# their stored references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-map.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMap.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run on a fresh data home; the frames "name:frame" become
# WORK/sample-map-<name>.png.
function(run_visit name frames)
  file(REMOVE_RECURSE ${WORK}/home)
  screenshot_arguments(shots sample-map ${ARGN})
  run_headless_player("the sample game's map" ${GAME} ${frames} ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  # The map's screen, globe, nodes, briefing and texts start without a complaint.
  expect_none(${WORK}/${name}.log "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]"
              "WorldMapSetup: " "WorldMapScreen: " "WorldGlobe: bundle " "WorldGlobe: refused " "ContentMapMarker: "
              "ContentMapNode: no " "RaceBriefingPanel: no " "GameWorldMapServices: " "GameConfig: no value "
              "ContentCatalog: " "TutorialPointer: " "Singleton ")
endfunction()

run_visit(english 1050 map:410 briefing:900)
set(log ${WORK}/english.log)
# The bundles load once per opening of the map: closing it let them go.
string(REGEX MATCHALL "WorldGlobe: loading bundle [^\n]*/world_coast\n" loads "${output}")
list(LENGTH loads count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the coast world's bundle loaded ${count} times, not once per opening of the map; see ${log}")
endif()
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-game map clip press frame 10[0-9]\n"
  "sample-game map clip press frame 48[0-9]\n"
  "ContentMapNode: race mode 8\n"
  "RaceBriefingPanel: objectives of mission 'map_coast'\n"
  "ContentMapNode: entering coast_sprint \\(races\\)\n"
  "ContentMapNode: level SampleRace, training False\n"
  "sample-game panel notice opened\n"
  "sample-game panel notice closed accepted\n"
  "LevelRaceLaunch: race starts: SampleRace\n")
check_picture(${WORK}/sample-map-map.png ${REFERENCES}/sample-map-map.png)
check_picture(${WORK}/sample-map-briefing.png ${REFERENCES}/sample-map-briefing.png)

# In German: the map and the briefing in German; the briefing's close
# declines it, back to the map without a race.
set(run_language LANGUAGE=de)
get_filename_component(inputs ${INPUT} DIRECTORY)
set(INPUT ${inputs}/play-map-briefing-close.txt)
run_visit(german 950 map-de:410 briefing-de:900 declined-de:940)
set(log ${WORK}/german.log)
expect_once_in_order("${output}" ${log} "ContentMapNode: race mode 8\n"
                     "RaceBriefingPanel: objectives of mission 'map_coast'\n")
expect_none(${log} "ContentMapNode: entering" "LevelRaceLaunch: ")
check_picture(${WORK}/sample-map-map-de.png ${REFERENCES}/sample-map-map-de.png)
check_picture(${WORK}/sample-map-briefing-de.png ${REFERENCES}/sample-map-briefing-de.png)
check_picture(${WORK}/sample-map-declined-de.png ${REFERENCES}/sample-map-declined-de.png)
message(STATUS "the map showed its globe and nodes, a locked node stayed shut, the map closed, and the open node's briefing started the race, in English and German; in German its close went back to the map")
