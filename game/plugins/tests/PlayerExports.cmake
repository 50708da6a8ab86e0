# The player exports every function of the game's plug-ins, so scripts'
# calls by name resolve.
#   cmake -DPLAYER=<orvex-player> -DNAMES=<a;b;...> -P PlayerExports.cmake
execute_process(COMMAND nm -D --defined-only ${PLAYER} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${PLAYER}")
endif()
if(NOT NAMES)
  message(FATAL_ERROR "no exported names were given to look for in ${PLAYER}")
endif()
foreach(name IN LISTS NAMES)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "the player does not export ${name}")
  endif()
endforeach()
