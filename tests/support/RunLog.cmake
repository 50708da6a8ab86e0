# Checks the headless runs' scripts share; included, it defines functions only.

# Each pattern must match the run's output exactly once, in the order given;
# log names the file that keeps the output for the message.
function(expect_once_in_order output log)
  set(rest "${output}")
  foreach(pattern IN LISTS ARGN)
    string(REGEX MATCHALL "${pattern}" seen "${output}")
    list(LENGTH seen count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "\"${pattern}\" appears ${count} times, not once; see ${log}")
    endif()
    string(REGEX MATCH "${pattern}.*" rest "${rest}")
    if(rest STREQUAL "")
      message(FATAL_ERROR "\"${pattern}\" is out of order; see ${log}")
    endif()
  endforeach()
endfunction()

# Spoils a content file the way the error cases need: "damaged" leaves text
# where the file's header belongs, "missing" removes it.
function(spoil_file path how)
  if(how STREQUAL "damaged")
    file(WRITE ${path} "not the file it should be, only text where its header belongs")
  elseif(how STREQUAL "missing")
    file(REMOVE ${path})
  else()
    message(FATAL_ERROR "spoil_file: \"${how}\" is neither damaged nor missing")
  endif()
endfunction()
