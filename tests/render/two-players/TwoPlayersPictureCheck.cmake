# One of TwoPlayersPictures.cmake's checks on a planted frame, for the
# checks' own cases: CHECK (compare_masked, compare_allowing or
# compare_part) compares SHOT with REFERENCE, given the part of the
# pictures named PART (a variable of TwoPlayersPictures.cmake). SHOT
# "black" plants a black frame of the reference's size.
#   cmake -DCHECK=<function> -DSHOT=<picture|black> -DREFERENCE=<picture> -DPART=<variable>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P TwoPlayersPictureCheck.cmake
set(MODE compare)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TwoPlayersPictures.cmake)

if(NOT DEFINED ${PART})
  message(FATAL_ERROR "TwoPlayersPictures.cmake defines no part \"${PART}\"")
endif()
if(SHOT STREQUAL "black")
  set(SHOT ${WORK}/black.png)
  execute_process(COMMAND ${CONVERT} ${REFERENCE} -fill black -colorize 100 ${SHOT} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "could not make a black frame the size of ${REFERENCE}")
  endif()
endif()
cmake_language(CALL ${CHECK} ${SHOT} ${REFERENCE} "${${PART}}" planted)
message(STATUS "${CHECK} took ${SHOT} for ${REFERENCE}")
