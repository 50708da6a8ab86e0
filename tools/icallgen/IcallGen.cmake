# orvex_generate_internal_calls(OUTPUT file.cpp ASSEMBLY path TARGET managed_target)
# Builds the generator (once) and adds the command that writes the
# internal-call registration table of ASSEMBLY into OUTPUT.
find_program(MONO_EXECUTABLE mono REQUIRED)
set(ORVEX_ICALLGEN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/IcallGen.cs)

function(orvex_generate_internal_calls)
  cmake_parse_arguments(G "" "OUTPUT;ASSEMBLY;TARGET" "" ${ARGN})
  if(NOT TARGET managed_icallgen)
    orvex_managed_assembly(NAME icallgen EXECUTABLE
      SOURCES ${ORVEX_ICALLGEN_SOURCE}
      OUTPUT_DIR ${CMAKE_BINARY_DIR}/tools/icallgen)
  endif()
  get_target_property(generator managed_icallgen ORVEX_ASSEMBLY)
  add_custom_command(
    OUTPUT ${G_OUTPUT}
    COMMAND ${MONO_EXECUTABLE} ${generator} ${G_ASSEMBLY} ${G_OUTPUT}
    DEPENDS ${generator} managed_icallgen ${G_ASSEMBLY} ${G_TARGET}
    COMMENT "Generating the internal-call table of ${G_ASSEMBLY}"
    VERBATIM)
endfunction()
