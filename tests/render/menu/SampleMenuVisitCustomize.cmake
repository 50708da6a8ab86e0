# Runs the sample game (build/sample-game) headless through the customize
# screen (content/menu/inputs/play-visit-9.txt): the menu's riders open the rider
# screen, whose customize button opens "Popups/Customize", the game's
# CustomizeScreen; shown, it loads the saved rider (the rider screen's
# bundle already) and then the saved board from their bundles and stands
# each on its mount in its pose; its close, then the rider screen's. In English and German (LANGUAGE=de); the rider screen's
# frame with its customize button and the screen's frame with both models
# must match sample-visit-customize-riders*.png and
# sample-visit-customize*.png (MODE=compare) or become them (MODE=refresh).
# No run logs a warning or an error but the start-up loader's end.
# Then the run on copies of the game with the screen's prefab missing, its
# title's text missing, the button's text missing and the rider's pose
# missing, each named in one error, the visit going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuVisitCustomize.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the customize screen")
set(broken_input play-visit-9.txt)

set(frames 520)
set(complaints ${menu_complaints} "AnimatorControllerCache: " "AssetBundleLoader: no ")

# The rider's model is the rider screen's bundle again; the board's comes
# once the screen opened.
set(visit
  "sample-game panel riders opened\n"
  "sample-game customize clip press frame 20[0-9]\n"
  "sample-game panel customize opened\n"
  "AssetBundleLoader: model [^\n]*/boards/board_default_plain.bundle\n"
  "sample-game close clip press frame 40[0-9]\n"
  "sample-game panel customize closed dismissed\n"
  "sample-game close clip press frame 46[0-9]\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/customize${suffix}.log)
  play_visit(${log}
    --screenshot 190:${WORK}/sample-visit-customize-riders${suffix}.png
    --screenshot 380:${WORK}/sample-visit-customize${suffix}.png)
  list(APPEND pictures sample-visit-customize-riders${suffix} sample-visit-customize${suffix})
endforeach()

play_broken(prefab Game.description "= \"popups/customize\"\n" "= \"popups/customize-gone\"\n")
expect_named(prefab "PopupManager: Popups/Customize gives no popup with a panel\n")
expect_none(${WORK}/prefab.log "sample-game panel customize opened")
# Without the screen the rider screen stays, and the screen's close
# reaches the rider screen's close under it.
expect_once_in_order("${output}" ${WORK}/prefab.log "sample-game customize clip press frame 20[0-9]\n"
  "sample-game close clip press frame 40[0-9]\n")

foreach(case "title-key;customize_title;Your rider and board" "button-key;riders_customize;Customize")
  list(GET case 0 name)
  list(GET case 1 key)
  list(GET case 2 text)
  play_broken_text(${name} ${key} "${text}")
  expect_once_in_order("${output}" ${WORK}/${name}.log "sample-game panel customize opened\n"
    "AssetBundleLoader: model [^\n]*/boards/board_default_plain.bundle\n"
    "sample-game panel customize closed dismissed\n" "sample-game close clip press frame 46[0-9]\n")
endforeach()

# Without the rider's pose the rider stands in its own, and the board
# still comes.
play_broken(pose Game.description "= \"previewidle\"\n" "= \"previewidle-gone\"\n")
expect_named(pose "AnimatorControllerCache: no animator controller named PreviewIdle\n")
expect_once_in_order("${output}" ${WORK}/pose.log "sample-game panel customize opened\n"
  "AssetBundleLoader: model [^\n]*/boards/board_default_plain.bundle\n"
  "sample-game panel customize closed dismissed\n" "sample-game close clip press frame 46[0-9]\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the customize screen stood the saved rider and board on their mounts, in English and German")
