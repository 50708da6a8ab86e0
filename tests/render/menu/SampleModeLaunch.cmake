# Runs the sample game (build/sample-game) headless with the mode launch of
# content/menu/inputs/play-modelaunch.txt: the main menu's extras button opens the
# extras panel, its special race button the game's mode launch screen; its
# launch button marks the race settings and hands the screen's transition
# to the track's mode service, which runs it once on the next frame, and
# asks the launch panel for the special race: its notice, then the race
# level with its countdown. In German
# (LANGUAGE=de) the same screen shows the German texts. The frames must
# match their stored references (MODE=compare) or become them
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-modelaunch.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleModeLaunch.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run from a fresh data home; the frames "name:frame" become
# WORK/sample-modelaunch-<name>.png.
function(run_visit name)
  file(REMOVE_RECURSE ${WORK}/home)
  screenshot_arguments(shots sample-modelaunch ${ARGN})
  run_headless_player("the sample game's mode launch" ${GAME} 419 ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  set(log ${WORK}/${name}.log)
  expect_none(${log} "gives no popup with a panel" "PopupManager: " "Localization: no " "\\[\\[[a-z_]+\\]\\]"
              "ModeLaunchScreen: no mode service" "Singleton " "has no screen to show")
  # One tap, one launch: the mode is prepared, and its transition runs once,
  # a frame after the tap.
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "sample-game panel extras opened\n"
    "sample-game panel mode launch opened\n"
    "ModeLaunchScreen: launching the special mode\n"
    "ModeService: preparing mode 3\n"
    "ModeService: mode 3 is ready\n"
    "sample-game transition 0 frame 26[0-9]\n"
    "LevelRaceLaunch: race starts: SampleRace\n"
    "LevelRaceLaunch: level SampleRace loaded\n")
  string(REGEX MATCHALL "sample-game transition " transitions "${output}")
  list(LENGTH transitions count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} transitions, not the one launch's; see ${log}")
  endif()
endfunction()

function(check_pictures)
  foreach(picture IN LISTS ARGN)
    check_picture(${WORK}/sample-modelaunch-${picture}.png ${REFERENCES}/sample-modelaunch-${picture}.png)
  endforeach()
endfunction()

run_visit(english extras:170 screen:250 launched:320 race:399)
check_pictures(extras screen launched race)

set(run_language LANGUAGE=de)
run_visit(german extras-de:170 screen-de:250)
check_pictures(extras-de screen-de)

message(STATUS "the extras opened the mode launch screen, whose launch ran its transition once through the track's mode service and started the special race, in English and German")
