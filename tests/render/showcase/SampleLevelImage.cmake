# Draws the sample level headless and compares the last frame with the
# stored reference (MODE=compare), or stores it as the new reference
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DAPPLICATION=<folder holding Data>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCE=<png> -DWORK=<scratch folder> [-DQUALITY=<level>]
#         -P SampleLevelImage.cmake
# QUALITY, when given, is the quality level the player starts at (its stored
# preference "OrvexGraphicsQuality").
#
# Ten frames on the headless front end's fixed clock (a refresh of a thirtieth
# of a second; the level keeps the default 30 frames a second, two refreshes
# a frame), so the turning box stands at the same angle in every run.
set(frames 10)
set(step 0.0333333333)
set(size 320x240)
# Each channel of each pixel within this many levels of the reference's (of
# 255): room for rounding differences between drivers, far below what a
# moved edge or a wrong colour gives.
set(tolerance 8)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
if(NOT "${QUALITY}" STREQUAL "")
  file(WRITE ${WORK}/home/Preferences/UserDefaults.txt
       "orvex-user-defaults 1\ni\tPlayerPrefs\tOrvexGraphicsQuality\t${QUALITY}\n")
endif()
set(shot ${WORK}/sample-level.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --screenshot ${frames}:${shot} ${APPLICATION}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/sample-level.log "${output}")
expect_run_ended_well("the sample level" "${result}" "${output}" ${WORK}/sample-level.log)
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "the player did not draw the sample level; see ${WORK}/sample-level.log")
endif()

if(MODE STREQUAL "refresh")
  file(COPY_FILE ${shot} ${REFERENCE})
  message(STATUS "stored ${REFERENCE}")
  return()
endif()
if(NOT MODE STREQUAL "compare")
  message(FATAL_ERROR "MODE is compare or refresh")
endif()

# The boot warns of nothing but, once, the 3.0 device's conversion of the textures made as
# ARGB32 (terrain, camera effects).
string(REGEX MATCHALL "[^\n]*WARNING[^\n]*" warnings "${output}")
list(FILTER warnings EXCLUDE REGEX "^WARNING: no native support for texture format 5, converting to 4!$")
string(REGEX MATCHALL "no native support for texture format 5" conversions "${output}")
list(LENGTH conversions conversion_count)
if(warnings OR conversion_count GREATER 1)
  message(FATAL_ERROR "the boot warned:\n${warnings}\n(${conversion_count} conversion lines)\n${output}")
endif()

execute_process(
  COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences.png ${REFERENCE} ${shot}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sample level does not match ${REFERENCE}; the frame is ${shot}. "
                      "After a deliberate change of the picture, refresh it with `make reference-images`.")
endif()
