# Runs orvex-sample-audio as the build does: twice into two folders, which
# must hold the same files with the same bytes; then with an unknown clip
# name and with a folder it cannot write to, each of which must fail naming
# what is wrong.
#   cmake -DGENERATOR=<orvex-sample-audio> -DWORK=<scratch folder> -P GeneratorRuns.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(generate expected_result)
  execute_process(COMMAND ${GENERATOR} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL expected_result)
    message(FATAL_ERROR "orvex-sample-audio ${ARGN} ended with ${result}, not ${expected_result}:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

generate(0 --list)
string(REGEX MATCHALL "[a-z_]+\\.(wav|ogg)" listed "${output}")
# Two empty folders are the same bytes too: a generator that lists and
# writes no clip must not pass.
if(NOT listed)
  message(FATAL_ERROR "orvex-sample-audio --list named no clip:\n${output}")
endif()
generate(0 ${WORK}/first)
generate(0 ${WORK}/second)
file(GLOB written RELATIVE ${WORK}/first ${WORK}/first/*)
list(SORT listed)
list(SORT written)
if(NOT listed STREQUAL written)
  message(FATAL_ERROR "the generator wrote \"${written}\", not the clips it lists: \"${listed}\"")
endif()
foreach(name IN LISTS written)
  file(SHA256 ${WORK}/first/${name} first)
  file(SHA256 ${WORK}/second/${name} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${name} differs between two runs")
  endif()
endforeach()

generate(1 ${WORK}/third coin no_such_clip)
if(NOT output MATCHES "no clip named 'no_such_clip'" OR EXISTS ${WORK}/third/coin.wav)
  message(FATAL_ERROR "an unknown clip name was not refused before writing anything:\n${output}")
endif()
file(WRITE ${WORK}/taken "a file where the folder should be")
generate(1 ${WORK}/taken coin)
if(NOT output MATCHES "cannot write ${WORK}/taken/coin.wav")
  message(FATAL_ERROR "writing into a file did not fail naming the clip's path:\n${output}")
endif()
list(LENGTH written count)
message(STATUS "${count} clips, the same bytes twice")
