# The rider menu button, the rider cards, the item info and the menu's info
# cards in the sample game (build/sample-game), played headless with
# content/menu/inputs/play-menu-buttons.txt: the main menu's riders button (the game's
# rider menu button) opens the rider screen once, its row of rider cards
# shows each rider owned or locked, its info button opens the item info of
# the rider shown, whose close leaves the rider screen; the main menu's news
# opens the info cards (offline the countdown has no server time; the
# progress card shows the catalogue's second step with its reward); the main
# menu's board (the game's item preview button) opens the item preview with
# the selected board's model from its bundle. Once in English, once in
# German.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-menu-buttons.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuButtons.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(frames 860)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/sample-menu-buttons${suffix}.log)
  screenshot_arguments(shots sample-menu-buttons riders${suffix}:180 info${suffix}:280 info-closed${suffix}:340
                       cards${suffix}:500 menu${suffix}:590 board${suffix}:760)
  run_headless_player("the rider cards and info cards (${language})" ${GAME} ${frames} ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default"
    "sample-game riders clip press frame"
    "sample-game panel riders opened"
    "sample-game rider cards rider_default owned, rider_bolt locked, rider_mika locked"
    "sample-game rider info clip press frame"
    "sample-game panel item info opened"
    "sample-game item info close clip press frame"
    "sample-game close clip press frame"
    "sample-game news clip press frame"
    "sample-game panel menu cards opened"
    "CountdownCard: no server time"
    "sample-game info cards progress 0/3, reward 500, item 2"
    "sample-game cards close clip press frame"
    "sample-game board clip press frame"
    "sample-game panel item preview opened"
    "AssetBundleLoader: loaded [^\n]*boards/board_default_plain.bundle"
    "sample-game preview close clip press frame")
  if(output MATCHES "OrvexEngine.Debug:LogError|Exception")
    message(FATAL_ERROR "the rider cards and info cards logged an error; see ${log}")
  endif()
  foreach(name riders info info-closed cards menu board)
    check_picture(${WORK}/sample-menu-buttons-${name}${suffix}.png ${REFERENCES}/sample-menu-buttons-${name}${suffix}.png)
  endforeach()
endforeach()
