# The sample race's timed events: the race (build/race) headless at a fixed
# step reads the timed-event document it ships into the game's catalogue and
# lists its events, and the player wins; with the text pack's copy damaged
# in the preferences the document is named in one error and the race still
# runs to the player's win. The first run also pictures the computer
# racers' abilities just after the release: the projectiles their uses
# fire beside them. The picture must match its stored reference
# (MODE=compare) or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<scripted keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P SampleRaceEvents.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(frames 2034)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

function(run_race name)
  set(WORK ${WORK}/${name})
  file(MAKE_DIRECTORY ${WORK}/home)
  if(DEFINED stored_document)
    file(WRITE ${WORK}/home/Preferences/UserDefaults.txt
      "orvex-user-defaults 1\ns\tPlayerPrefs\tgu_timed_events\t${stored_document}\n")
  endif()
  run_headless_player("the race ${name}" ${RACE} ${frames} ${WORK}/race.log --input ${INPUT} ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The go protects the player, which blinks: shot in a frame where it shows.
screenshot_arguments(shots sample-race-events ability:195)
run_race(shipped ${shots})
set(log ${WORK}/shipped/race.log)
# The computer racers' abilities are used once the gate releases them, and
# the power-ups those uses fire are out before the picture.
if(NOT output MATCHES "sample-race released frame 190\n.*OpponentAbilityUser: Computer[0-9] uses its ability, 0 left\n")
  message(FATAL_ERROR "no computer racer used its ability after the release; see ${log}")
endif()
logged_frame(fired "${output}" "sample-powerups Computer[0-9] fires its power-up" "no computer racer fired its power-up" ${log})
if(fired GREATER 195)
  message(FATAL_ERROR "the first computer racer fired on frame ${fired}, too late for the picture of frame 196; see ${log}")
endif()
check_picture(${WORK}/sample-race-events-ability.png ${REFERENCES}/sample-race-events-ability.png)
expect_once_in_order("${output}" ${log}
  "Timed events: document timed_events\n"
  "Timed events: the race holds 3 events, from the document of the level\n"
  "Timed events: event autumn_cup \\(Autumn cup\\) from 2025-09-01 00:00:00 to 2025-10-01 00:00:00, ended\n"
  "Timed events: event winter_sprint \\(Winter sprint\\) from 2026-12-01 00:00:00 to 2030-01-01 00:00:00, (running|to come|ended)\n"
  "Timed events: event harbour_dash \\(Harbour dash\\) from 2026-12-20 00:00:00 to 2029-06-01 00:00:00, (running|to come|ended)\n"
  "sample-race place 1 frame ")
expect_none(${log} "Timed events: [^\n]*(error|no |twice|does not|is no|is empty)")
# The player who keeps to its lanes never rides into the anchored box spot:
# no box is spawned on its road.
expect_none(${log} "AnchoredBoxSpot:" "PowerupBox: [^\n]* takes the box")

set(stored_document "{ \"windows\": { \"broken\": ")
set(run_errors "Timed events: the document does not parse")
run_race(damaged)
unset(run_errors)
set(log ${WORK}/damaged/race.log)
string(REGEX MATCHALL "Timed events: the document does not parse" errors "${output}")
list(LENGTH errors count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the damaged document was named ${count} times, not once; see ${log}")
endif()
expect_once_in_order("${output}" ${log} "Timed events: the document does not parse" "sample-race place 1 frame ")
expect_none(${log} "Timed events: the race holds")
