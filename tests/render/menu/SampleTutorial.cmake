# Runs the sample game (build/sample-game) headless on a fresh save, whose
# first race is the game's tutorial race: content/menu/inputs/play-tutorial.txt
# presses the featured button the menu's pointer is on and races from the
# featured screen; the pace setter rides ahead of the player, each step
# trigger moves the tutorial to its stage and holds the player's racer to
# its key (right, left, the jump), the race standing still until the player
# presses it, the pace setter performs each step's key before the player,
# the hints show each stage's text, and the last trigger
# ends the tutorial, which the save keeps; the pace setter, stopped for
# good, then leaves the race. The last hint goes a few seconds later, long
# before the finish. The hints' banner ends left of the HUD's meters,
# nothing drawn over it. The next race on that save is a regular one
# (play-race.txt): no pace setter, no hint. With the steps taken late the
# last computer racer runs into an obstacle as the race reaches the dusk
# road and rides on, its rider's health taking the hit. The map on a fresh
# save points at its first race while the tutorial runs. The step pictures
# and the map's are in English and German. The frames must match their
# stored references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleTutorial.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# These runs start on a save that has not finished the tutorial.
set(run_tutorial TRUE)
set(prefs ${WORK}/home/Preferences/UserDefaults.txt)

# One run; the frames "name:frame" become WORK/sample-tutorial-<name>.png.
function(run_visit name input frames)
  screenshot_arguments(shots sample-tutorial ${ARGN})
  run_headless_player("the sample game's ${name} run" ${GAME} ${frames} ${WORK}/${name}.log
                      --input ${INPUTS}/${input} ${shots})
  set(output "${output}" PARENT_SCOPE)
  # The only warning of a whole-game run is the loader's completion.
  expect_no_complaints_but("the game" "start-up: loading complete" ${WORK}/${name}.log)
  expect_none(${WORK}/${name}.log "HintPresenter: " "TutorialPointerRequests: " "TutorialPointer: "
              "sample-tutorial the track bundle" "\\[\\[[a-z_]+\\]\\]")
endfunction()

function(saved_stages out)
  file(STRINGS ${prefs} lines REGEX "^s\tPlayerPrefs\ttutorialStageNames\t")
  string(REGEX REPLACE "^s\tPlayerPrefs\ttutorialStageNames\t" "" value "${lines}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(check_stages)
  foreach(stage IN LISTS ARGN)
    string(REGEX REPLACE ":.*" "" name "${stage}")
    check_picture(${WORK}/sample-tutorial-${name}.png ${REFERENCES}/sample-tutorial-${name}.png)
  endforeach()
endfunction()

# The tutorial race, in English.
set(run_language LANGUAGE=en)
# The go protects the player for a second, and it blinks meanwhile: the
# start is shot in a frame where it shows. The first is shot as the cover
# the race comes up under lifts.
set(first_frame 252)
set(race_shots first:${first_frame} start:422 right:445 jump:599 done:635 finish:2187 results:2329)
run_visit(tutorial play-tutorial.txt 2933 ${race_shots})
set(log ${WORK}/tutorial.log)
# The race comes up covered, so that no frame shows its road before the
# racers stand on it: the HUD's first frame finds the cover on, and it lifts
# only once the level is up with every racer on it; the first picture shows
# the player's racer through the lifting cover.
string(REGEX MATCH "sample-hud fade overlay [a-z]+ frame [0-9]+\n" first_cover "${output}")
if(NOT first_cover MATCHES "overlay covered frame")
  message(FATAL_ERROR "the race's first frames were not covered (${first_cover}); see ${log}")
endif()
expect_once_in_order("${output}" ${log}
  "sample-hud fade overlay covered frame [0-9]+\n"
  "sample-race Racer_rider_mika's animators switched on frame"
  "sample-race Pace setter's animators switched on frame"
  "RaceLevelLoader: the level is up on the tile set tileset_race frame"
  "sample-hud fade overlay uncovering frame [0-9]+\n"
  "sample-hud fade overlay uncovered frame [0-9]+\n")
logged_frame(lifting "${output}" "sample-hud fade overlay uncovering" "the race's cover never lifted" ${log})
logged_frame(lifted "${output}" "sample-hud fade overlay uncovered" "the race's cover never came off" ${log})
if(NOT lifting LESS first_frame OR NOT first_frame LESS lifted)
  message(FATAL_ERROR "the cover lifted from frame ${lifting} to ${lifted}, not over the first picture's frame ${first_frame}; see ${log}")
endif()
expect_once_in_order("${output}" ${log}
  "start-up: step Tutorial succeeded"
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Tutorial: race at stage 50 with PaceSetter"
  "sample-tutorial pace setter ready frame"
  "sample-tutorial pace setter ahead by [0-9.]+ frame"
  # The pace setter shows each step before the player reaches it.
  "sample-tutorial pace setter lane 1 to 2 frame"
  "sample-tutorial pace setter lane 2 to 1 frame"
  "sample-tutorial stage 60 frame"
  "Tutorial: step 40 at stage 60\n"
  "Tutorial: the race waits for step 40 frame"
  "sample-race right frame [0-9]+ from lane 1\n"
  "sample-tutorial stage 70 frame"
  "Tutorial: step 20 at stage 70\n"
  "Tutorial: the race waits for step 20 frame"
  "sample-race left frame [0-9]+ from lane 2\n"
  "sample-tutorial pace setter leaves the road at 11[0-9] frame"
  # The jump's hint also points at the jump's button, until the next stage.
  "HintPointer: shown for Tutorial Jump Hint\n"
  "sample-tutorial stage 80 frame"
  "Tutorial: step 10 at stage 80\n"
  "Tutorial: the race waits for step 10 frame"
  "sample-race jump frame [0-9]+ from lane 1\n"
  "sample-tutorial pace setter lane 1 to 0 frame"
  # The last hint only announces: nothing is awaited.
  "sample-tutorial stage 90 frame"
  "Tutorial: step 80 at stage 90\n"
  "HintPointer: hidden\n"
  "Tutorial: race ends at stage 10000\n"
  # Stopped for good, the pace setter leaves the road to the racers.
  "Tutorial: pace setter Pace setter leaves the race\n"
  # The last hint, the one that sends the player on to the finish, shows for
  # a few seconds, not for the rest of the race.
  "Tutorial: hint hidden tutorial_done frame"
  "sample-race place 1 frame"
  "sample-race podium frame"
  "sample-race results frame [0-9]+ coins 3 saved 253\n")
# Held to the awaited key, the racer never hits the barrier the jump clears.
expect_none(${log} "sample-race hit " "the race does not start")
# Each step keeps the pace setter between 8 and 21 units ahead.
string(REGEX MATCHALL "sample-tutorial step [1-9][0-9]* gap -?[0-9.]+ " gaps "${output}")
list(LENGTH gaps count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "${count} steps with a gap, not four; see ${log}")
endif()
foreach(gap IN LISTS gaps)
  string(REGEX MATCH "gap (-?[0-9]+)" found "${gap}")
  if(CMAKE_MATCH_1 LESS 8 OR CMAKE_MATCH_1 GREATER 21)
    message(FATAL_ERROR "the pace setter was not a little ahead at a step (${gap}); see ${log}")
  endif()
endforeach()
saved_stages(stages)
if(NOT stages STREQUAL "[\"60\",\"70\",\"80\",\"90\",\"10000\"]")
  message(FATAL_ERROR "the save keeps the tutorial's stages as ${stages}; see ${prefs}")
endif()
check_stages(${race_shots})

# The next race on that save is a regular one.
run_visit(again play-race.txt 2933 again:430)
set(log ${WORK}/again.log)
expect_none(${log} "Tutorial: race at stage" "sample-tutorial ")
expect_once_in_order("${output}" ${log}
  "start-up: step Tutorial succeeded"
  "sample-race right frame [0-9]+ from lane 1\n"
  "sample-race left frame [0-9]+ from lane 2\n"
  "sample-race results frame [0-9]+ coins 3 saved 256\n")
saved_stages(stages)
if(NOT stages STREQUAL "[\"60\",\"70\",\"80\",\"90\",\"10000\"]")
  message(FATAL_ERROR "a regular race changed the tutorial's stages to ${stages}; see ${prefs}")
endif()
check_stages(again:430)

# The steps in German, on a fresh save.
file(REMOVE_RECURSE ${WORK}/home)
set(run_language --unset=LANGUAGE LANG=de_DE.UTF-8)
run_visit(german play-tutorial.txt 639 right-de:445 jump-de:599 done-de:635)
expect_once_in_order("${output}" ${WORK}/german.log "Tutorial: step 40 at stage 60\n" "HintPointer: shown for Tutorial Jump Hint\n"
  "Tutorial: step 10 at stage 80\n")
check_stages(right-de jump-de done-de)

# A player who presses nothing: the race stands at the first step, its hint
# on show, however long the player waits; no later stage comes.
file(REMOVE_RECURSE ${WORK}/home)
set(run_language LANGUAGE=en)
run_visit(waiting play-tutorial-waiting.txt 1339 waiting:1329)
set(log ${WORK}/waiting.log)
expect_once_in_order("${output}" ${log}
  "sample-tutorial stage 60 frame"
  "Tutorial: the race waits for step 40 frame")
expect_none(${log} "sample-tutorial stage 70" "sample-race hit ")
saved_stages(stages)
if(NOT stages STREQUAL "[\"60\"]")
  message(FATAL_ERROR "waiting at the first step, the save keeps the tutorial's stages as ${stages}; see ${prefs}")
endif()
check_stages(waiting)

# Steps taken late, in German: the last computer racer runs into an
# obstacle as the race reaches the dusk road; it rides Bolt, the race
# setup's rider in place of the player's own, whose health takes the hit,
# and the race, set up again on that road, rides on to the finish with all
# three computer racers.
file(REMOVE_RECURSE ${WORK}/home)
set(run_language --unset=LANGUAGE LANG=de_DE.UTF-8)
run_visit(late play-tutorial-late.txt 2389)
expect_once_in_order("${output}" ${WORK}/late.log
  "Tutorial: step 10 at stage 80\n"
  "sample-race hit Computer3 frame"
  "sample-race place 1 frame"
  "sample-race results frame")
expect_none(${WORK}/late.log "knocked out" "rides on with the")

# The map on a fresh save points at its first race, in both languages.
foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  if(language STREQUAL "en")
    set(run_language LANGUAGE=en)
    set(shot map:410)
  else()
    set(run_language --unset=LANGUAGE LANG=de_DE.UTF-8)
    set(shot map-de:410)
  endif()
  run_visit(map-${language} play-map.txt 415 ${shot})
  expect_once_in_order("${output}" ${WORK}/map-${language}.log
    "start-up: step Tutorial succeeded" "sample-game map clip press frame 10[0-9]\n")
  check_stages(${shot})
endforeach()
