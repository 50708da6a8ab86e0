# Runs the sample game (build/sample-game) headless with content/menu/inputs/play-pause.txt:
# a race from the menu paused past the power-up; the pause menu's quit asks
# in the race (the game's question over the pause menu, a picture), its yes
# ends the race and the game returns to the menu (a picture) with the coins
# won so far; the race again from the menu, paused, and the pause menu's
# again leaves it through the menu, whose launch panel races it again.
# Neither way shows the results or waits.
# The pictures must match their stored references (MODE=compare), or become
# them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys> -DWORK=<scratch folder> -P SampleGamePause.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(pictures confirm:683 menu:743)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-game-pause ${pictures})
run_headless_player("the sample game with the pause menu" ${GAME} 1234 ${WORK}/game.log --input ${INPUT} ${shots})
set(log ${WORK}/game.log)
# The first race up to the menu it returns to (its coins shown), then the
# second, each once in order.
string(FIND "${output}" ", 253 coins" back)
if(back EQUAL -1)
  message(FATAL_ERROR "the game did not return to the menu with the coins won; see ${log}")
endif()
string(SUBSTRING "${output}" 0 ${back} first_race)
string(SUBSTRING "${output}" ${back} -1 second_race)
string(FIND "${second_race}" "RaceLaunchPanel: the race left to retry starts again" retried)
if(retried EQUAL -1)
  message(FATAL_ERROR "the pause menu's again did not race again from the menu; see ${log}")
endif()
string(SUBSTRING "${second_race}" ${retried} -1 third_race)
string(SUBSTRING "${second_race}" 0 ${retried} second_race)
expect_once_in_order("${first_race}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race coins 3 balance 253 "
  "RacePauseOpener: the race is paused\n"
  "sample-race pause menu shown frame [0-9]+\n"
  "sample-game panel question opened\n"
  "RacePauseOpener: the pause menu is gone\n"
  "RaceSession: quitting to the menu\n"
  "sample-game menu shown in frame [0-9]+$")
expect_once_in_order("${second_race}" ${log}
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race saved coins 253 at the start"
  "sample-race released frame [0-9]+"
  "RacePauseOpener: the race is paused\n"
  "sample-race pause menu shown frame [0-9]+\n"
  "RaceSession: quitting to the menu\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_once_in_order("${third_race}" ${log}
  "RaceLaunchPanel: the race left to retry starts again\n"
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race saved coins 253 at the start")
# The quit ends the race for the menu: no results screen, nobody over the
# line, and the track's bundle streams again for the second race.
foreach(unwanted "results screen shown" "sample-race finish " "the race does not start"
    "quit confirmation cannot be shown" "to confirm the quit" "Localization: no replacement")
  if(output MATCHES "${unwanted}")
    message(FATAL_ERROR "\"${unwanted}\" in ${log}")
  endif()
endforeach()

foreach(picture IN LISTS pictures)
  string(REGEX REPLACE ":.*" "" name "${picture}")
  set(shot ${WORK}/sample-game-pause-${name}.png)
  set(reference ${REFERENCES}/sample-game-pause-${name}.png)
  check_picture(${shot} ${reference})
endforeach()
