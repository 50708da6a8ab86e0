# Runs the sample game (build/sample-game) headless through the settings
# screen (content/menu/inputs/play-visit-8.txt): the options, whose title opens
# "Popups/Settings", the game's SettingsScreen; its Facebook toggle, offline,
# runs the game's connection check, whose failure shows the game's
# connection-failed message and, once it is closed, the screen's failure
# event; the website link asks first and, answered no, opens nothing; the
# reset asks first, answered yes; the game's TilesetOptionItem row of the
# classic tile set shows its name, its states hidden while the tile set's
# bundle is missing (offline it never comes); the screen closed, then the
# options. In English and German (LANGUAGE=de); the screen's frame and the
# reset's question must match sample-visit-settings*.png and
# sample-visit-settings-reset*.png (MODE=compare) or become them
# (MODE=refresh). No run logs a warning or an error but the start-up
# loader's end.
# Then the run on copies of the game with the screen's prefab missing, its
# title's text missing and the game's connection-failed text missing, each
# named in one error, the visit going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuVisitSettings.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the settings screen")
set(broken_input play-visit-8.txt)

set(frames 1100)
set(complaints ${menu_complaints})

set(visit
  "sample-game panel settings opened\n"
  "sample-game title clip press frame 16[0-9]\n"
  "sample-game panel settings screen opened\n"
  "sample-game facebook clip press frame 24[0-9]\n"
  "sample-game panel message opened\n"
  "sample-game close clip press frame 60[0-9]\n"
  "sample-game settings connection failed frame 60[0-9]\n"
  "sample-game website clip press frame 66[0-9]\n"
  "sample-game no clip press frame 76[0-9]\n"
  "sample-game reset clip press frame 82[0-9]\n"
  "sample-game yes clip press frame 92[0-9]\n"
  "sample-game close clip press frame 98[0-9]\n"
  "sample-game panel settings screen closed dismissed\n"
  "sample-game close clip press frame 104[0-9]\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/settings${suffix}.log)
  play_visit(${log}
    --screenshot 220:${WORK}/sample-visit-settings${suffix}.png
    --screenshot 880:${WORK}/sample-visit-settings-reset${suffix}.png)
  list(APPEND pictures sample-visit-settings${suffix} sample-visit-settings-reset${suffix})
  expect_none(${log} "sample-game settings tile set ")
  # The link and the reset each ask; their yes and no are the question's.
  string(REGEX MATCHALL "sample-game panel question opened\n" asked "${output}")
  list(LENGTH asked asked)
  if(NOT asked EQUAL 2)
    message(FATAL_ERROR "the link and the reset asked ${asked} questions, not 2; see ${log}")
  endif()
endforeach()

play_broken(prefab Game.description "= \"popups/settings\"\n" "= \"popups/settings-gone\"\n")
expect_named(prefab "PopupManager: Popups/Settings gives no popup with a panel\n")
expect_none(${WORK}/prefab.log "sample-game panel settings screen opened")
# Without the screen the options stay, the later touches reach them and
# their close closes them.
expect_once_in_order("${output}" ${WORK}/prefab.log "sample-game title clip press frame 16[0-9]\n"
  "sample-game close clip press frame 104[0-9]\n")

foreach(case "title-key;settings_screen_title;Account and links" "failed-key;settings_connection_failed;No connection. Try again later.")
  list(GET case 0 name)
  list(GET case 1 key)
  list(GET case 2 text)
  play_broken_text(${name} ${key} "${text}")
  expect_once_in_order("${output}" ${WORK}/${name}.log "sample-game panel settings screen opened\n"
    "sample-game settings connection failed frame 60[0-9]\n"
    "sample-game panel settings screen closed dismissed\n" "sample-game close clip press frame 104[0-9]\n")
endforeach()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the settings screen asked before its link and its reset, in English and German")
