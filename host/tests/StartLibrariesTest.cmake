# cmake -DBINARY=<player> -P StartLibrariesTest.cmake
# Fails when the player loads at its start a library it opens on demand:
# FFmpeg's (the decoders open them with the first media file) and SDL2 (the
# desktop front end, the sound device and the alerts open it).
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
foreach(name libavformat libavcodec libswscale libavutil libSDL2)
  if(libraries MATCHES "${name}\\.so")
    message(FATAL_ERROR "${BINARY} loads ${name} at its start:\n${libraries}")
  endif()
endforeach()
message(STATUS "${BINARY}: no library it opens on demand at the start")
