# Managed (C#) assemblies compiled with mcs, and NUnit runs hosted in-process.

find_program(MCS_EXECUTABLE mcs REQUIRED)
find_file(NUNIT_CONSOLE_EXE nunit-console.exe PATHS /usr/lib/nunit REQUIRED NO_DEFAULT_PATH)

# The player's data folder in the build tree; assemblies go to Data/Managed.
set(ORVEX_PLAYER_DATA_DIR ${CMAKE_BINARY_DIR}/Data)
set(ORVEX_MANAGED_DIR ${ORVEX_PLAYER_DATA_DIR}/Managed)
# The engine assembly (api/), known to every folder whatever the order they are added in.
set(OrvexEngine_ASSEMBLY ${ORVEX_MANAGED_DIR}/OrvexEngine.dll)

#   orvex_managed_assembly(NAME OrvexEngine
#     SOURCES a.cs b.cs
#     REFERENCES OtherAssembly System.Core /abs/path/Lib.dll PKG:nunit
#     [OUTPUT_DIR dir]   # default: the player's Data/Managed
#     [EXECUTABLE])
# A reference naming another orvex_managed_assembly is resolved to its output
# and built first; "PKG:x" uses mcs -pkg:x; anything else is passed as -r:.
# Defines the target managed_<NAME> and sets <NAME>_ASSEMBLY in the caller.
function(orvex_managed_assembly)
  cmake_parse_arguments(A "EXECUTABLE" "NAME;OUTPUT_DIR" "SOURCES;REFERENCES;FLAGS" ${ARGN})
  if(NOT A_OUTPUT_DIR)
    set(A_OUTPUT_DIR ${ORVEX_MANAGED_DIR})
  endif()
  if(A_EXECUTABLE)
    set(out ${A_OUTPUT_DIR}/${A_NAME}.exe)
    set(kind exe)
  else()
    set(out ${A_OUTPUT_DIR}/${A_NAME}.dll)
    set(kind library)
  endif()

  set(ref_flags)
  set(ref_deps)
  foreach(ref IN LISTS A_REFERENCES)
    if(TARGET managed_${ref})
      get_target_property(ref_path managed_${ref} ORVEX_ASSEMBLY)
      list(APPEND ref_flags -r:${ref_path})
      list(APPEND ref_deps managed_${ref} ${ref_path})
    elseif(ref MATCHES "^PKG:(.*)$")
      list(APPEND ref_flags -pkg:${CMAKE_MATCH_1})
    else()
      list(APPEND ref_flags -r:${ref})
    endif()
  endforeach()

  set(abs_sources)
  foreach(src IN LISTS A_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE)
    list(APPEND abs_sources ${abs})
  endforeach()

  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${A_OUTPUT_DIR}
    COMMAND ${MCS_EXECUTABLE} -nologo -debug -warn:4 -target:${kind}
            -out:${out} ${ref_flags} ${A_FLAGS} ${abs_sources}
    DEPENDS ${abs_sources} ${ref_deps}
    COMMENT "Compiling managed assembly ${A_NAME}"
    VERBATIM)
  add_custom_target(managed_${A_NAME} ALL DEPENDS ${out})
  set_target_properties(managed_${A_NAME} PROPERTIES ORVEX_ASSEMBLY ${out})
  set(${A_NAME}_ASSEMBLY ${out} PARENT_SCOPE)
  if(A_OUTPUT_DIR STREQUAL ORVEX_MANAGED_DIR)
    set_property(GLOBAL APPEND PROPERTY ORVEX_SHIPPED_ASSEMBLIES ${out})
    set_property(GLOBAL APPEND PROPERTY ORVEX_SHIPPED_ASSEMBLY_TARGETS managed_${A_NAME})
  endif()
endfunction()

# The digest list of the player's assemblies (Data/Managed/assemblies.sha256),
# which the player checks before loading each one; written again whenever one
# of them changes. Defined once every folder has declared its assemblies.
function(orvex_managed_digest_list)
  get_property(assemblies GLOBAL PROPERTY ORVEX_SHIPPED_ASSEMBLIES)
  get_property(assembly_targets GLOBAL PROPERTY ORVEX_SHIPPED_ASSEMBLY_TARGETS)
  set(digest_list ${ORVEX_MANAGED_DIR}/assemblies.sha256)
  add_custom_command(
    OUTPUT ${digest_list}
    COMMAND ${ORVEX_SCRIPT_RUNTIME_LAUNCHER} $<TARGET_FILE:orvex-databuilder> digests ${ORVEX_MANAGED_DIR}
    DEPENDS orvex-databuilder ${assemblies} ${assembly_targets}
    COMMENT "Writing the digest list of the player's assemblies"
    VERBATIM)
  add_custom_target(managed_digests ALL DEPENDS ${digest_list})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orvex_managed_digest_list)

#   orvex_managed_test(NAME HarnessTests
#     SOURCES tests/Foo.cs
#     REFERENCES OrvexEngine
#     HOST monotest_host_target
#     LABELS base
#     [SHARDS n])
# Compiles an NUnit test assembly beside the current build folder and
# registers a CTest test that runs it inside HOST, an executable that embeds
# the runtime with the module's internal calls (see tests/support/monotest).
# With SHARDS, n tests managed.<NAME>.Part<k> (k from 1) that run side by
# side, each the fixtures of one shard: together every case once.
function(orvex_managed_test)
  cmake_parse_arguments(T "" "NAME;HOST;SHARDS" "SOURCES;REFERENCES;LABELS" ${ARGN})
  orvex_managed_assembly(NAME ${T_NAME}
    SOURCES ${T_SOURCES}
    REFERENCES ${T_REFERENCES} PKG:nunit
    OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  if(T_SHARDS)
    set(names)
    math(EXPR last "${T_SHARDS} - 1")
    foreach(shard RANGE ${last})
      math(EXPR part "${shard} + 1")
      add_test(NAME managed.${T_NAME}.Part${part}
        COMMAND $<TARGET_FILE:${T_HOST}> ${${T_NAME}_ASSEMBLY} --shard=${shard}/${T_SHARDS}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      list(APPEND names managed.${T_NAME}.Part${part})
    endforeach()
  else()
    set(names managed.${T_NAME})
    add_test(NAME managed.${T_NAME}
      COMMAND $<TARGET_FILE:${T_HOST}> ${${T_NAME}_ASSEMBLY}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_tests_properties(${names} PROPERTIES LABELS "managed;${T_LABELS}"
    ENVIRONMENT_MODIFICATION ${ORVEX_TEST_DRIVER_CACHE} ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
  add_dependencies(${T_HOST} managed_${T_NAME})
endfunction()

# The embedded runtime: Mono's Boehm-collector build, which never moves
# objects. Headers are shared with the default build.
find_library(MONO_BOEHM_LIBRARY monoboehm-2.0 REQUIRED)
find_path(MONO_INCLUDE_DIR mono/jit/jit.h PATH_SUFFIXES mono-2.0 REQUIRED)
if(NOT TARGET orvex::mono)
  add_library(orvex::mono INTERFACE IMPORTED)
  target_include_directories(orvex::mono SYSTEM INTERFACE ${MONO_INCLUDE_DIR})
  target_link_libraries(orvex::mono INTERFACE ${MONO_BOEHM_LIBRARY} pthread m)
  target_compile_definitions(orvex::mono INTERFACE _REENTRANT)
endif()
