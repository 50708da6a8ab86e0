# cmake -DBINARY=<player> -P StartLibrariesTest.cmake
# Fails when the player loads FFmpeg's libraries at its start: the decoders
# open them with the first media file.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
foreach(name libavformat libavcodec libswscale libavutil)
  if(libraries MATCHES "${name}\\.so")
    message(FATAL_ERROR "${BINARY} loads ${name} at its start:\n${libraries}")
  endif()
endforeach()
message(STATUS "${BINARY}: no media library at the start")
