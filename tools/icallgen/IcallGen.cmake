# Internal-call registration tables, generated from the engine assembly's
# [MethodImpl(InternalCall)] declarations by tools/icallgen.
#
#   orvex_generate_internal_calls(OUTPUT file.cpp ASSEMBLY path TARGET managed_target)
#     The scripting module's table: every internal call except those of the
#     types a module claims (below).
#
#   orvex_module_internal_calls(MODULE engine_audio FUNCTION GetAudioInternalCalls
#                               API_FOLDER ${PROJECT_SOURCE_DIR}/api/audio [more folders])
#     A module's own table: the calls of the types declared in its api/
#     folders (one public type per file, named after the file). The module defines
#     their native bodies and registers the table at its start
#     (AddInternalCallTable); the scripting module's table leaves them out.
find_program(MONO_EXECUTABLE mono REQUIRED)
set(ORVEX_ICALLGEN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/IcallGen.cs)
# Written once every folder is added (orvex_write_claimed_internal_call_types),
# read by the scripting module's generation.
set(ORVEX_CLAIMED_INTERNAL_CALL_TYPES ${CMAKE_BINARY_DIR}/tools/icallgen/claimed-types.txt)

function(orvex_icallgen_target)
  if(NOT TARGET managed_icallgen)
    orvex_managed_assembly(NAME icallgen EXECUTABLE
      SOURCES ${ORVEX_ICALLGEN_SOURCE}
      OUTPUT_DIR ${CMAKE_BINARY_DIR}/tools/icallgen)
  endif()
endfunction()

function(orvex_generate_internal_calls)
  cmake_parse_arguments(G "" "OUTPUT;ASSEMBLY;TARGET" "" ${ARGN})
  orvex_icallgen_target()
  get_target_property(generator managed_icallgen ORVEX_ASSEMBLY)
  add_custom_command(
    OUTPUT ${G_OUTPUT}
    COMMAND ${MONO_EXECUTABLE} ${generator} ${G_ASSEMBLY} ${G_OUTPUT} --except ${ORVEX_CLAIMED_INTERNAL_CALL_TYPES}
    DEPENDS ${generator} managed_icallgen ${G_ASSEMBLY} ${G_TARGET} ${ORVEX_CLAIMED_INTERNAL_CALL_TYPES}
    COMMENT "Generating the internal-call table of ${G_ASSEMBLY}"
    VERBATIM)
endfunction()

function(orvex_module_internal_calls)
  cmake_parse_arguments(G "" "MODULE;FUNCTION" "API_FOLDER" ${ARGN})
  orvex_icallgen_target()
  get_target_property(generator managed_icallgen ORVEX_ASSEMBLY)
  set(api_sources "")
  foreach(folder IN LISTS G_API_FOLDER)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cs)
    list(APPEND api_sources ${folder_sources})
  endforeach()
  set(types "")
  foreach(source IN LISTS api_sources)
    get_filename_component(type ${source} NAME_WE)
    string(APPEND types "${type}\n")
    set_property(GLOBAL APPEND PROPERTY ORVEX_CLAIMED_TYPES ${type})
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${G_MODULE}-internal-call-types.txt)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${types}")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${G_MODULE}InternalCalls.gen.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${MONO_EXECUTABLE} ${generator} ${OrvexEngine_ASSEMBLY} ${output} --function ${G_FUNCTION} --only ${list_file}
    DEPENDS ${generator} managed_icallgen ${OrvexEngine_ASSEMBLY} managed_OrvexEngine ${list_file}
    COMMENT "Generating the internal-call table of ${G_MODULE}"
    VERBATIM)
  target_sources(${G_MODULE} PRIVATE ${output})
  add_dependencies(${G_MODULE} managed_OrvexEngine)
endfunction()

# Called once every folder has been added: writes the claimed types for the
# scripting module's table.
function(orvex_write_claimed_internal_call_types)
  get_property(claimed GLOBAL PROPERTY ORVEX_CLAIMED_TYPES)
  list(SORT claimed)
  string(REPLACE ";" "\n" claimed "${claimed}")
  file(CONFIGURE OUTPUT ${ORVEX_CLAIMED_INTERNAL_CALL_TYPES} CONTENT "${claimed}\n")
endfunction()
