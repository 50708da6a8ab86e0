# play_line(<variable> [DISPLAY=:N] [make variables...]): the run
# `make play` would start, for the tests of make play (SOURCE and BUILD
# set by the caller).
# The last line `make -n play` prints (the run itself) for the variables in
# ARGN, with no display or, given DISPLAY=:N first, that one; a scripted
# run's starts by making its own save.
function(play_line out)
  set(display --unset=DISPLAY)
  if(ARGV1 MATCHES "^DISPLAY=")
    set(display ${ARGV1})
    list(POP_FRONT ARGN)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${display} --unset=WAYLAND_DISPLAY --unset=MAKEFLAGS
      --unset=MAKELEVEL make --no-print-directory -n -C ${SOURCE} play BUILD=${BUILD} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "make -n play ${ARGN} failed (${result}): ${errors}")
  endif()
  string(STRIP "${printed}" printed)
  string(REGEX REPLACE ".*\n" "" line "${printed}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()
