# Runs the sample game (build/sample-game) headless from the menu's race
# button into the race (content/menu/inputs/play-race.txt): once the race
# level is in, the HUD's fade overlay keeps the race covered while its
# track and racers come up, then uncovers it. No frame from the notice's
# close to the uncovered race is pure black: the cover is the screen
# fader's dark colour; none is that colour alone (the level loader's cover,
# with its "Loading..." line, stays up until the race's own cover lifts);
# and none shows the menu again. The covered frame and one halfway through the
# uncovering must match sample-game-race-cover-covered.png and
# sample-game-race-cover-uncovering.png (MODE=compare) or become them
# (MODE=refresh). The run logs no warning or error but the start-up
# loader's end.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleGameRaceCover.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
# Frames after the menu's first: the race button is pressed at 106, the
# notice closes at 171; the race level is in at 174 and its racers come up
# under the loader's cover; uncovered from 200 to 216. The menu as it stood is taken at 100.
set(menu 100)
set(first 160)
set(last 220)
set(covered 186)
set(uncovering 206)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/frames)
set(shots --screenshot ${menu}@1:${WORK}/menu.png)
foreach(frame RANGE ${first} ${last})
  list(APPEND shots --screenshot ${frame}@1:${WORK}/frames/${frame}.png)
endforeach()
set(log ${WORK}/race-cover.log)
set(run_input_may_stop_short "its frames end at the race's start, which the cover is checked up to")
run_headless_player("the race's start from the menu" ${GAME} 300 ${log} --input ${INPUTS}/play-race.txt ${shots})
unset(run_input_may_stop_short)
expect_once_in_order("${output}" ${log} "sample-game menu shown in frame" "LevelRaceLaunch: race starts: SampleRace\n"
  "sample-hud fade overlay covered frame" "sample-hud fade overlay uncovering frame"
  "sample-hud fade overlay uncovered frame")
expect_no_complaints_but("the race's start from the menu" "start-up: loading complete" ${log})

expect_no_pure_black_frames("between the menu and the race" ${WORK}/frames ${first} ${last})
set(frames)
foreach(frame RANGE ${first} ${last})
  list(APPEND frames ${WORK}/frames/${frame}.png)
endforeach()
expect_none_like(${WORK}/menu.png ${tolerance} "the menu shows again" "between the notice and the race's cover"
  ${frames})
expect_none_like(${REFERENCES}/plain-cover-320x240.png 0 "plain dark frames" "between the notice and the race"
  ${frames})

foreach(stage covered uncovering)
  file(COPY_FILE ${WORK}/frames/${${stage}}.png ${WORK}/sample-game-race-cover-${stage}.png)
  check_picture(${WORK}/sample-game-race-cover-${stage}.png ${REFERENCES}/sample-game-race-cover-${stage}.png)
endforeach()
message(STATUS "the race's start from the menu is covered in the fader's dark colour with its loading line, never pure black")
