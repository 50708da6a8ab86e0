# Runs the sample game (build/sample-game) headless with the main menu's
# entries of content/menu/inputs/play-menu-entries.txt: the missions, the
# daily bonus, the map, the extras and the news each open their panel
# through the main menu's own buttons (the screen's panels A, D, C, E and
# F), each closed again; the share button, a sixth entry for the five
# panels, opens its popup by its name. Each panel shows with its texts once
# in English, once in German; the frames must match their stored
# references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-menu-entries.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMainMenuEntries.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(frames 960)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# A save whose race entered the day's missions, which the missions show.
foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  seed_days_missions(${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/sample-menu-entries${suffix}.log)
  screenshot_arguments(shots sample-menu-entries missions${suffix}:140 bonus${suffix}:260 map${suffix}:500
                       extras${suffix}:640 news${suffix}:760 share${suffix}:880 menu${suffix}:950)
  run_headless_player("the main menu's entries (${language})" ${GAME} ${frames} ${log} --input ${INPUT} ${shots})
  # Each press is the screen's: it asks for its panel, which then opens.
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "MainMenuScreen: PanelA asked for\n"
    "sample-game panel missions opened"
    "MainMenuScreen: PanelD asked for\n"
    "sample-game panel daily bonus opened"
    "MainMenuScreen: PanelC asked for\n"
    "WorldGlobe: loading bundle [^\n]*globe_shared"
    "MainMenuScreen: PanelE asked for\n"
    "sample-game panel extras opened"
    "MainMenuScreen: PanelF asked for\n"
    "sample-game panel menu cards opened"
    "sample-game panel share opened")
  expect_none(${log} "MainMenuScreen: PanelB" "gives no popup with a panel" "OrvexEngine.Debug:LogError")
  foreach(name missions bonus map extras news share menu)
    check_picture(${WORK}/sample-menu-entries-${name}${suffix}.png ${REFERENCES}/sample-menu-entries-${name}${suffix}.png)
  endforeach()
endforeach()

message(STATUS "the main menu's entries opened their panels through the screen's own buttons, in English and German")
