# The second track on its own (build/track2) headless at a fixed step with
# content/track2/play-ridge-pause.txt: the spectator's sparkler, its puppet
# racer's looping effect, pauses while the race waits for its start and
# plays from the start on, pauses again with the pause menu and plays again
# once the menu's resume has counted down; the loose cart beside the
# straight rolls forward under its steering and the lane change's key
# pushes it right in the frame the player steers; the camera nudges push
# the camera rig's inner part once each, the one on the first section by
# the curve's whole height before the race starts; the player's racer
# rides through the straight's mirror gate, which hands its lane to the
# mirror drones (no duel holds them here); the race finishes. It runs in
# German (LANGUAGE=de): the level's start-up loads the German strings. No
# warning or error.
#   cmake -DPLAYER=<orvex-player> -DTRACK=<second track's folder> -DINPUT=<scripted input>
#         -DWORK=<scratch folder> -P SecondTrackPauseRace.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/pause.log)
set(run_language LANGUAGE=de)
run_headless_player("the second track with a pause" ${TRACK} 3000 ${log} --input ${INPUT})
expect_none(${log} "\\[\\[[a-z_]+\\]\\]")
# The race on its own has no banner service: its pause menu says so.
expect_no_complaints_but("the race" "" ${log})
set(sparkler "second-track the spectator's Spectator Sparkler")
expect_once_in_order("${output}" ${log}
  "LevelAloneStartup: [A-Za-z]+ runs on its own: 12 texts stored, the strings in de, "
  "second-track the camera nudge 75 from the rig pushed its Rig by 1\\.0 to 1\\.0 frame [0-9]+\n"
  "RaceSession: race started\n"
  "second-track started frame [0-9]+\n"
  "RacePauseOpener: the race is paused\n"
  "RacePauseOpener: the pause menu is gone\n"
  "second-track right frame [0-9]+ from lane 1\n"
  "second-track the loose cart is pushed right by a steering key frame [0-9]+\n"
  "PlayerMirrorTrigger: Mirror Gate hands Player's Lane[0-9] to Mirror Drone A and Mirror Drone B\n"
  "second-track the camera nudge 1035 from the rig pushed its Rig by 11\\.8 to 11\\.8 frame [0-9]+\n"
  "second-track finish 1 Player frame"
  "second-track results frame")
if(NOT output MATCHES "RaceSession: race started\n.*second-track the loose cart rolls forward under its steering frame [0-9]+\n")
  message(FATAL_ERROR "the loose cart did not roll in the race; see ${log}")
endif()
# The cart is pushed as the key steers the player: its body takes the
# steering's step at its next physics steps.
string(REGEX MATCH "second-track right frame ([0-9]+) " _ "${output}")
set(steered ${CMAKE_MATCH_1})
logged_frame(pushed "${output}" "second-track the loose cart is pushed right by a steering key" "the cart was not pushed" ${log})
math(EXPR lag "${pushed} - ${steered}")
if(lag LESS 0 OR lag GREATER 2)
  message(FATAL_ERROR "the cart was pushed in frame ${pushed}, the player steered in ${steered}; see ${log}")
endif()
# The sparkler: paused before the start, playing from the start, paused
# with the menu and playing again once the race resumes.
string(REGEX MATCHALL "${sparkler} (pauses with the race|plays again as the race resumes) frame [0-9]+" turns "${output}")
list(TRANSFORM turns REPLACE ".* (pauses|plays) .* frame ([0-9]+)" "\\1 \\2")
list(LENGTH turns count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the sparkler turned \"${turns}\", not paused and played twice; see ${log}")
endif()
logged_frame(started "${output}" "second-track started" "the race did not start" ${log})
string(REGEX MATCH "RacePauseOpener: the race is paused\n(.*)" _ "${output}")
logged_frame(menu_paused "${CMAKE_MATCH_1}" "${sparkler} pauses with the race" "the sparkler did not pause with the menu" ${log})
string(REGEX MATCH "RacePauseOpener: the pause menu is gone\n(.*)" _ "${output}")
logged_frame(resumed "${CMAKE_MATCH_1}" "${sparkler} plays again as the race resumes" "the sparkler did not play again after the menu" ${log})
list(GET turns 0 first)
list(GET turns 1 second)
list(GET turns 2 third)
list(GET turns 3 fourth)
math(EXPR start_lag "${started} - ${second}")
if(NOT first MATCHES "^pauses " OR NOT second MATCHES "^plays " OR start_lag LESS -2 OR start_lag GREATER 2
   OR NOT third STREQUAL "pauses ${menu_paused}" OR NOT fourth STREQUAL "plays ${resumed}")
  message(FATAL_ERROR "the sparkler turned \"${turns}\": not paused until the start (${started}), then with the menu; see ${log}")
endif()
