# The sample race's rival: the game's rival racer pool builds the rival of
# the save's rider (the replacements document's rider for it), the piece the
# road lays after the ramp takes it, hides it below itself and, with the
# player within reach, plays its move: the rival rises beside the road on
# the game's "RivalDefault" controller; the encounter's picture board turns
# toward the race camera, hidden with no friend's picture. A picture of it.
# Then the rival's model bundle missing: the pool names the model in one
# error, the piece shows no rival and the player still wins.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<scripted keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRaceRivals.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1934)
set(tolerance 8)
set(stages encounter:404)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "AssetBundleLoader: (download of file://[^\n]*/broken/|no prefab loaded for rider_bolt#default)|RivalRacerPool: no model for rider_bolt")

screenshot_arguments(shots sample-race-rival ${stages})
list(PREPEND shots --input ${INPUT})
run_headless_player("the race with its rival" ${RACE} ${frames} ${WORK}/sample-race-rival.log ${shots})

# A fresh save owns the default rider only: one rival, its replacement.
expect_once_in_order("${output}" ${WORK}/sample-race-rival.log
  "RivalRacerPool: built rider_bolt_default_rival \\(1 of 1\\)\n"
  "sample-race released frame [0-9]+\n"
  "RivalRacerAnimator: rider_bolt_default_rival is character rider_bolt on RivalDefault\n"
  "RivalEncounter: rider_bolt_default_rival plays MoveA at Rival Spot frame [0-9]+\n"
  "sample-race finish 1 Player frame [0-9]+\n")
# The encounter keeps its picture board turned toward the race camera; with
# no player logged in there is no friend's picture, and the board is hidden.
expect_once_in_order("${output}" ${WORK}/sample-race-rival.log
  "LookAtTarget: Picture Board turns toward the race camera\n"
  "RivalEncounter: rider_bolt_default_rival plays MoveA at Rival Spot frame [0-9]+\n")
expect_none(${WORK}/sample-race-rival.log
  "RivalRacerPool: (the player|no )" "RivalRacerAnimator: no character" "AnimatorControllerCache: "
  "Owned items: ")
foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  check_picture(${WORK}/sample-race-rival-${name}.png ${REFERENCES}/sample-race-rival-${name}.png)
endforeach()

# The rival's model missing: named by the pool, no rival shown, the race won.
set(broken ${WORK}/broken)
file(COPY ${RACE}/Data DESTINATION ${broken})
spoil_file(${broken}/Data/Raw/characters/rider_bolt_default.bundle missing)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
run_headless_player("the race without its rival's model" ${broken} ${frames}
  ${WORK}/sample-race-rival-missing.log --input ${INPUT})
string(REGEX MATCHALL "RivalRacerPool: [^\n]*" errors "${output}")
if(NOT errors STREQUAL "RivalRacerPool: no model for rider_bolt")
  message(FATAL_ERROR "the missing rival model was not named in one error (${errors}); see ${WORK}/sample-race-rival-missing.log")
endif()
expect_none(${WORK}/sample-race-rival-missing.log "RivalEncounter: " "RivalRacerAnimator: ")
if(NOT output MATCHES "sample-race place 1 frame")
  message(FATAL_ERROR "the player did not win the race without its rival; see ${WORK}/sample-race-rival-missing.log")
endif()
