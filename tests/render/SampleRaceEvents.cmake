# The sample race's timed events: the race (build/race) headless at a fixed
# step reads the timed-event document it ships into the game's catalogue and
# lists its events, and the player wins; with the text pack's copy damaged in the preferences the
# document is named in one error and the race still runs to the player's win.
#   cmake -DPLAYER=<orvex-player> -DRACE=<race folder> -DINPUT=<scripted keys>
#         -DWORK=<scratch folder> -P SampleRaceEvents.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1900)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunLog.cmake)

function(run_race name)
  set(WORK ${WORK}/${name})
  file(MAKE_DIRECTORY ${WORK}/home)
  if(DEFINED stored_document)
    file(WRITE ${WORK}/home/Preferences/UserDefaults.txt
      "orvex-user-defaults 1\ns\tPlayerPrefs\tgu_timed_events\t${stored_document}\n")
  endif()
  run_headless_player("the race ${name}" ${RACE} ${frames} ${WORK}/race.log --input ${INPUT})
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_race(shipped)
set(log ${WORK}/shipped/race.log)
expect_once_in_order("${output}" ${log}
  "Timed events: document timed_events\n"
  "Timed events: the race holds 2 events\n"
  "Timed events: event autumn_cup \\(Autumn cup\\) from 2025-09-01 00:00:00 to 2025-10-01 00:00:00, ended\n"
  "Timed events: event winter_sprint \\(Winter sprint\\) from 2026-12-01 00:00:00 to 2030-01-01 00:00:00, (running|to come|ended)\n"
  "sample-race place 1 frame ")
expect_none(${log} "Timed events: [^\n]*(error|no |twice|does not|is no|is empty)")
# The player who keeps to its lanes never rides into the anchored box spot:
# no box is spawned on its road.
expect_none(${log} "AnchoredBoxSpot:" "PowerupBox: [^\n]* takes the box")

set(stored_document "{ \"windows\": { \"broken\": ")
run_race(damaged)
set(log ${WORK}/damaged/race.log)
string(REGEX MATCHALL "Timed events: the document does not parse" errors "${output}")
list(LENGTH errors count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the damaged document was named ${count} times, not once; see ${log}")
endif()
expect_once_in_order("${output}" ${log} "Timed events: the document does not parse" "sample-race place 1 frame ")
expect_none(${log} "Timed events: the race holds")
