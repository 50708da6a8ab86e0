# Runs the sample game (build/sample-game) headless through the smaller race
# start (content/menu/inputs/play-race-start.txt): the sample's key F9 opens the
# game's RaceStartPanel ("Popups/RaceStart", through the game's
# RaceStartPopupRequest) for the coast cup, with the selected rider's
# portrait (the game's briefing services name it, the game's TextureSprite
# shows it); its start, the selected rider being unlocked, accepts the
# panel. Shown again, its shop button opens the shop (the briefing services'
# shop request). In English and German; the frames must match
# sample-race-start-shown[-shop].png and their -de twins (MODE=compare) or
# become them (MODE=refresh). No run logs a warning or an error but the
# start-up loader's end. Then the run on a copy of the game whose portrait
# picture is missing: named once, the panel goes on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuRaceStart.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the race start")
set(broken_input play-race-start.txt)

set(frames 560)
set(allowed "start-up: loading complete")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-race-start shown:200 shop:520)
  set(log ${WORK}/race-start${suffix}.log)
  run_headless_player("the race start" ${GAME} ${frames} ${log} --input ${INPUTS}/play-race-start.txt ${shots})
  expect_none(${log} ${menu_complaints} "RaceStartPanel: " "race start closed declined")
  expect_matches(opened "${output}" "sample-game panel race start opened\n" 2 "the race start shown twice" ${log})
  expect_once_in_order("${output}" ${log} "sample-game panel race start closed accepted\n"
    "GameBriefingServices: the shop opens at riders\n" "sample-game variant shop: PartA on, PartB off, PartC off\n")
  expect_no_complaints_but("the race start" "${allowed}" ${log})
endforeach()

# Without the selected rider's portrait picture: named once, the panel
# opens both times, starts and opens the shop.
play_broken(portrait Game.description "= \"portraits/rider_nova_portrait\"\n" "= \"portraits/rider_nova_portrait-gone\"\n")
expect_named(portrait "RaceStartPanel: no portrait at Portraits/rider_nova_portrait\n")
expect_once_in_order("${output}" ${WORK}/portrait.log "sample-game panel race start closed accepted\n"
  "sample-game variant shop: PartA on, PartB off, PartC off\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the smaller race start opened for its definition and its start accepted it, in English and German")
