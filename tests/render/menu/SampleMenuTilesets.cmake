# The tileset list in the sample game (build/sample-game), played headless
# with content/menu/inputs/play-tilesets.txt in a home of its own: the main menu's
# news opens the info cards, the track statistics card opens the tileset
# list with one slot view per tile set, the default one marked selected;
# pressing the dusk slot selects it (saved, announced, the marker moves).
# A second start in the same home opens the list again (the visit's first
# two presses) and finds dusk still selected. Once in English, once in
# German.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-tilesets.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuTilesets.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/sample-menu-tilesets${suffix}.log)
  screenshot_arguments(shots sample-menu-tilesets list${suffix}:280 selected${suffix}:400)
  run_headless_player("the tileset list (${language})" ${GAME} 560 ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game news clip press frame"
    "sample-game panel menu cards opened"
    "sample-game panel tilesets opened"
    "Tilesets: classic unlocked, dusk unlocked"
    "Tilesets: selected dusk"
    "sample-game tilesets close clip press frame"
    "sample-game cards close clip press frame")
  if(output MATCHES "OrvexEngine.Debug:LogError|Exception|ToolkitSprite: no sprite")
    message(FATAL_ERROR "the tileset list logged an error; see ${log}")
  endif()

  # The selection outlives the process: the next start shows it.
  set(log ${WORK}/sample-menu-tilesets-kept${suffix}.log)
  screenshot_arguments(shots sample-menu-tilesets kept${suffix}:280)
  run_headless_player("the tileset list after a restart (${language})" ${GAME} 300 ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game panel tilesets opened"
    "Tilesets: classic unlocked, dusk unlocked")
  if(output MATCHES "Tilesets: selected")
    message(FATAL_ERROR "the restarted list selected a tile set without a press; see ${log}")
  endif()
  foreach(name list selected kept)
    check_picture(${WORK}/sample-menu-tilesets-${name}${suffix}.png ${REFERENCES}/sample-menu-tilesets-${name}${suffix}.png)
  endforeach()
endforeach()
