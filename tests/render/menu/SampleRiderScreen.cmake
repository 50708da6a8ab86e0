# The rider screen of the sample game (build/sample-game), played headless
# with content/menu/inputs/play-riders.txt: the screen opens on the selected rider's
# model, loaded from its bundle through the game's model loader and shown on
# the turntable; the carousel's drag brings the next rider's model, which is
# bought; the game's rider-unlocked popup shows that rider's model; both
# close. Pictures: the first rider, the rider on sale, the unlocked popup.
# Then that rider's model bundle is missing, then damaged: one error names
# it, the screen shows without the model and the purchase still goes through.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-riders.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRiderScreen.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(frames 360)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "AssetBundleLoader: (download of )?file://[^\n]*/broken/Data/Raw/characters/rider_bolt_default.bundle")

# Errors the log holds, one list entry each.
function(logged_errors output out)
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log\\(Int32, String, Object\\)\nOrvexEngine.Debug:LogError" errors "${output}")
  set(${out} "${errors}" PARENT_SCOPE)
endfunction()

set(stages default:140 bolt:240 unlocked:290)
screenshot_arguments(shots sample-rider-screen ${stages})

set(characters "/Data/Raw/characters")
run_headless_player("the rider screen" ${GAME} ${frames} ${WORK}/sample-rider-screen.log --input ${INPUT} ${shots})
expect_once_in_order("${output}" ${WORK}/sample-rider-screen.log
  "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default"
  "sample-game panel riders opened"
  "AssetBundleLoader: loaded [^\n]*${characters}/rider_nova_default.bundle version 1\n"
  "sample-game rider shown rider_bolt"
  "sample-game panel unlocked opened")
# The next rider's model streams in while the carousel turns to it, so its
# load may come before or after the rider is named shown.
expect_once_in_order("${output}" ${WORK}/sample-rider-screen.log
  "sample-game panel riders opened"
  "AssetBundleLoader: loaded [^\n]*${characters}/rider_bolt_default.bundle version 1\n"
  "sample-game panel unlocked opened")
logged_errors("${output}" errors)
if(errors)
  message(FATAL_ERROR "the rider screen logged errors: ${errors}; see ${WORK}/sample-rider-screen.log")
endif()
foreach(name default bolt unlocked)
  check_picture(${WORK}/sample-rider-screen-${name}.png ${REFERENCES}/sample-rider-screen-${name}.png)
endforeach()
# The purchase was kept.
file(WRITE ${WORK}/idle.txt "# no touches\n")
run_headless_player("the rider screen again" ${GAME} 90 ${WORK}/sample-rider-screen-again.log --input ${WORK}/idle.txt)
expect_once_in_order("${output}" ${WORK}/sample-rider-screen-again.log
  "sample-game menu shown in frame [0-9]+, 50 coins, rider rider_bolt")

# The bought rider's model bundle missing, then damaged.
set(broken ${WORK}/broken)
file(COPY ${GAME}/Data DESTINATION ${broken})
set(bundle ${broken}${characters}/rider_bolt_default.bundle)
foreach(name missing damaged)
  spoil_file(${bundle} ${name})
  file(REMOVE_RECURSE ${WORK}/home)
  set(shot ${WORK}/sample-rider-screen-${name}.png)
  run_headless_player("the rider screen without a model" ${broken} ${frames} ${WORK}/sample-rider-screen-${name}.log
    --input ${INPUT} --screenshot 240:${shot})
  logged_errors("${output}" errors)
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${characters}/rider_bolt_default.bundle")
    message(FATAL_ERROR "the ${name} model bundle was not named in one error (${count}: ${errors}); see ${WORK}/sample-rider-screen-${name}.log")
  endif()
  expect_once_in_order("${output}" ${WORK}/sample-rider-screen-${name}.log
    "sample-game rider shown rider_bolt"
    "sample-game panel unlocked opened")
  check_picture(${shot} ${REFERENCES}/sample-rider-screen-missing.png)
  if(MODE STREQUAL "refresh")
    break()
  endif()
endforeach()
message(STATUS "the rider screen showed the riders' models, sold one and went on without a broken model")
