# Checks of the second track's fence chain, for the scripts that race it;
# included, it defines functions only.
# The chase's fence chain, the game's chain spawner, on each chase piece
# laid: its first piece the post at its start, then pieces from its list a
# piece length on each time, never the same name twice in a row, at most
# four standing once it drops its oldest, none past its piece's end (120);
# each copy's name cleaned back to its prefab's by the game's name cleaner
# on it as it is made, by which the track finds its first piece. The first
# chain goes all the way along its piece.
function(expect_fence_chain output log)
  string(REGEX MATCHALL "second-track the fence chain lays [^\n]*" lays "${output}")
  set(along 0)
  set(previous "")
  set(first_chain_pieces 0)
  set(chains 0)
  foreach(line IN LISTS lays)
    if(NOT line MATCHES "lays (Fence [A-Za-z]+) at ([0-9]+), ([0-9]+) standing frame")
      message(FATAL_ERROR "the fence chain laid \"${line}\"; see ${log}")
    endif()
    set(name ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 EQUAL 0)
      set(along 0)
      math(EXPR chains "${chains} + 1")
    endif()
    if(along EQUAL 0)
      set(expected_names "Fence Post")
    else()
      set(expected_names "Fence Rail" "Fence Lamp")
    endif()
    list(FIND expected_names "${name}" known)
    if(NOT CMAKE_MATCH_2 EQUAL along OR along GREATER 100 OR known LESS 0 OR CMAKE_MATCH_3 GREATER 4
       OR name STREQUAL previous)
      message(FATAL_ERROR "the fence chain's piece at ${along} is \"${line}\"; see ${log}")
    endif()
    if(chains EQUAL 1)
      math(EXPR first_chain_pieces "${first_chain_pieces} + 1")
    endif()
    set(previous ${name})
    math(EXPR along "${along} + 20")
  endforeach()
  string(REGEX MATCHALL "ObjectNameCleaner: Fence [A-Za-z]+\\(Clone\\) is named [^\n]*" cleaned "${output}")
  foreach(line IN LISTS cleaned)
    if(NOT line MATCHES "^ObjectNameCleaner: (Fence [A-Za-z]+)\\(Clone\\) is named (.*)$" OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      message(FATAL_ERROR "the name cleaner gave a fence piece \"${line}\"; see ${log}")
    endif()
  endforeach()
  list(LENGTH lays laid)
  list(LENGTH cleaned cleaned_count)
  if(NOT cleaned_count EQUAL laid)
    message(FATAL_ERROR "the name cleaner named ${cleaned_count} of the ${laid} fence pieces laid; see ${log}")
  endif()
  if(NOT first_chain_pieces EQUAL 6)
    message(FATAL_ERROR "the first fence chain laid ${first_chain_pieces} pieces, not 6 along its piece; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log}
    "second-track the fence chain lays Fence Post at 0, "
    "second-track the fence chain finds its first piece by its name: Fence Post frame"
    "second-track the fence chain drops Fence Post at 0, 4 standing frame"
    "second-track the fence chain lays Fence [A-Za-z]+ at 80, 4 standing frame"
    "second-track the fence chain drops Fence [A-Za-z]+ at 20, 4 standing frame"
    "second-track the fence chain lays Fence [A-Za-z]+ at 100, 4 standing frame")
endfunction()
