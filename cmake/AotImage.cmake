# cmake -DMONO=<mono-sgen> -DASSEMBLY=<dll> -DIMAGE=<out.so> -DTEMP=<folder> -P AotImage.cmake
# Makes the ahead-of-time image of one assembly; the compiler's listing is
# shown only when it fails. Its assembly's folder is searched for references.
get_filename_component(assembly_dir ${ASSEMBLY} DIRECTORY)
file(REMOVE_RECURSE ${TEMP})
file(MAKE_DIRECTORY ${TEMP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${assembly_dir} ${MONO} --aot=outfile=${IMAGE},temp-path=${TEMP} ${ASSEMBLY}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${TEMP})
if(NOT result EQUAL 0 OR NOT EXISTS ${IMAGE})
  file(REMOVE ${IMAGE})
  message(FATAL_ERROR "compiling ${ASSEMBLY} ahead of time failed (${result}):\n${output}")
endif()
