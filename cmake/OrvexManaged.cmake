# Managed (C#) assemblies compiled with mcs, and NUnit runs hosted in-process.

find_program(MCS_EXECUTABLE mcs REQUIRED)
find_file(NUNIT_CONSOLE_EXE nunit-console.exe PATHS /usr/lib/nunit REQUIRED NO_DEFAULT_PATH)
# The runtime's generational build as a program: it makes the ahead-of-time
# images the embedded runtime (the same build) loads; an image made by another
# collector's build lacks the write barriers this one needs and is refused.
find_program(MONO_AOT_EXECUTABLE mono-sgen REQUIRED)
find_path(MONO_CLASS_LIBRARY_DIR mscorlib.dll PATHS /usr/lib/mono/4.5 REQUIRED NO_DEFAULT_PATH)
set(ORVEX_AOT_IMAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/AotImage.cmake)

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
    if(NOT A_EXECUTABLE)
      # An image names the exact builds of the assemblies it references and is
      # refused beside any other: it is made again when one of them changes.
      set(ref_images)
      foreach(ref IN LISTS A_REFERENCES)
        if(ref MATCHES "^${ORVEX_MANAGED_DIR}/.*[.]dll$")
          list(APPEND ref_images ${ref})
        endif()
      endforeach()
      orvex_aot_image(${out} ${out}.so ${out} ${ref_deps} ${ref_images})
      add_custom_target(managed_${A_NAME}_aot ALL DEPENDS ${out}.so)
      # The image's rule shares the assembly's: without this the assembly
      # could be compiled before the assemblies it references.
      add_dependencies(managed_${A_NAME}_aot managed_${A_NAME})
      set_property(GLOBAL APPEND PROPERTY ORVEX_SHIPPED_AOT_TARGETS managed_${A_NAME}_aot)
      set_property(GLOBAL APPEND PROPERTY ORVEX_SHIPPED_AOT_IMAGES ${out}.so)
    endif()
  endif()
endfunction()

# The script runtime's ahead-of-time image <image> of <assembly>: the
# assembly's methods compiled when the data is built instead of at their
# first call in the game. An image that does not match the runtime or the
# assembly is refused by the runtime, which then compiles as it runs.
function(orvex_aot_image assembly image)
  get_filename_component(name ${image} NAME)
  add_custom_command(
    OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -DMONO=${MONO_AOT_EXECUTABLE} -DASSEMBLY=${assembly} -DIMAGE=${image}
            -DTEMP=${CMAKE_BINARY_DIR}/aot-temp/${name} -P ${ORVEX_AOT_IMAGE_SCRIPT}
    DEPENDS ${ARGN} ${ORVEX_AOT_IMAGE_SCRIPT}
    COMMENT "Compiling ${name} ahead of time"
    VERBATIM)
endfunction()

# The runtime root the player finds in its assemblies' folder (Data/Managed/
# mono): the installed class library linked as mono/4.5 and mono/gac, and the
# images of the class-library assemblies the game loads in mono/aot-cache.
set(ORVEX_AOT_CLASS_LIBRARY mscorlib System System.Core System.Numerics System.Runtime.Serialization
    System.ServiceModel.Internals System.Xml System.Xml.Linq System.Configuration System.Security Mono.Security
    System.IO.Compression Newtonsoft.Json)
function(orvex_script_runtime_root)
  add_custom_target(managed_aot_images ALL)
  get_property(assembly_images GLOBAL PROPERTY ORVEX_SHIPPED_AOT_TARGETS)
  add_dependencies(managed_aot_images ${assembly_images})
  # The runtime's name for its architecture's folder.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    set(arch amd64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "aarch64|arm64")
    set(arch arm64)
  else()
    return()
  endif()
  set(root ${ORVEX_MANAGED_DIR}/mono)
  get_filename_component(installed ${MONO_CLASS_LIBRARY_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${root}/aot-cache/${arch})
  file(CREATE_LINK ${MONO_CLASS_LIBRARY_DIR} ${root}/4.5 SYMBOLIC)
  file(CREATE_LINK ${installed}/gac ${root}/gac SYMBOLIC)
  set(images)
  foreach(library IN LISTS ORVEX_AOT_CLASS_LIBRARY)
    set(dll ${MONO_CLASS_LIBRARY_DIR}/${library}.dll)
    if(NOT EXISTS ${dll})
      file(GLOB dll ${installed}/gac/${library}/*/${library}.dll)
    endif()
    if(dll)
      set(image ${root}/aot-cache/${arch}/${library}.dll.so)
      orvex_aot_image(${dll} ${image} ${dll})
      list(APPEND images ${image})
      set_property(GLOBAL APPEND PROPERTY ORVEX_SHIPPED_AOT_IMAGES ${image})
    endif()
  endforeach()
  add_custom_target(managed_class_library_aot ALL DEPENDS ${images})
  add_dependencies(managed_aot_images managed_class_library_aot)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orvex_script_runtime_root)

# The digest list of the player's assemblies and their ahead-of-time images
# (Data/Managed/assemblies.sha256), which the player checks before loading
# each one; written again whenever one of them changes. Defined once every
# folder has declared its assemblies and the runtime root its images.
function(orvex_managed_digest_list)
  get_property(assemblies GLOBAL PROPERTY ORVEX_SHIPPED_ASSEMBLIES)
  get_property(assembly_targets GLOBAL PROPERTY ORVEX_SHIPPED_ASSEMBLY_TARGETS)
  get_property(images GLOBAL PROPERTY ORVEX_SHIPPED_AOT_IMAGES)
  set(digest_list ${ORVEX_MANAGED_DIR}/assemblies.sha256)
  add_custom_command(
    OUTPUT ${digest_list}
    COMMAND ${ORVEX_SCRIPT_RUNTIME_LAUNCHER} $<TARGET_FILE:orvex-databuilder> digests ${ORVEX_MANAGED_DIR}
    DEPENDS orvex-databuilder ${assemblies} ${assembly_targets} ${images}
    COMMENT "Writing the digest list of the player's assemblies"
    VERBATIM)
  add_custom_target(managed_digests ALL DEPENDS ${digest_list})
  if(TARGET managed_aot_images)
    add_dependencies(managed_digests managed_aot_images)
  endif()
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
  # The host fails a run that ran no test of a listed test file (one named
  # *Tests.cs or *Test.cs; the others are the tests' helpers): a fixture the
  # runner never finds would pass unseen beside the rest.
  set(test_files)
  foreach(src IN LISTS T_SOURCES)
    if(src MATCHES "Tests?\\.cs$")
      get_filename_component(abs ${src} ABSOLUTE)
      list(APPEND test_files ${abs})
    endif()
  endforeach()
  set(test_files_option)
  if(test_files)
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.test-files)
    list(JOIN test_files "\n" text)
    file(CONFIGURE OUTPUT ${list} CONTENT "${text}\n" @ONLY)
    set(test_files_option --test-files=${list})
  endif()
  if(T_SHARDS)
    set(names)
    math(EXPR last "${T_SHARDS} - 1")
    foreach(shard RANGE ${last})
      math(EXPR part "${shard} + 1")
      add_test(NAME managed.${T_NAME}.Part${part}
        COMMAND $<TARGET_FILE:${T_HOST}> ${${T_NAME}_ASSEMBLY} --shard=${shard}/${T_SHARDS} ${test_files_option}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      list(APPEND names managed.${T_NAME}.Part${part})
    endforeach()
  else()
    set(names managed.${T_NAME})
    add_test(NAME managed.${T_NAME}
      COMMAND $<TARGET_FILE:${T_HOST}> ${${T_NAME}_ASSEMBLY} ${test_files_option}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_tests_properties(${names} PROPERTIES LABELS "managed;${T_LABELS}"
    ENVIRONMENT_MODIFICATION ${ORVEX_TEST_DRIVER_CACHE} ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
  add_dependencies(${T_HOST} managed_${T_NAME})
endfunction()

# The embedded runtime: Mono's default build, with its generational
# collector, whose young collections mark only what was made since the last
# one. It moves young objects; the engine's peers of native objects are made
# where it never moves them (ScriptingObjectPeer.cpp). It is linked from its
# static archive so that some of its internal calls can be answered by
# engine/scripting/wraps and the allocation of unmoved objects reached.
find_library(MONO_RUNTIME_LIBRARY libmonosgen-2.0.a REQUIRED)
# The runtime's functions the engine calls without a public prototype are
# named in one header, each with why; an archive that lacks one stops the
# configuration here rather than the link of every program.
function(orvex_check_mono_internal_functions header archive)
  file(STRINGS ${header} declarations REGEX "^    [A-Za-z_].*[ *]([a-z_0-9]+)\\(.*\\);$")
  execute_process(COMMAND nm --defined-only -g ${archive} OUTPUT_VARIABLE defined ERROR_QUIET RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "Cannot list the functions of the script runtime's library ${archive}")
  endif()
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^.*[ *]([a-z_0-9]+)\\(.*$" "\\1" name "${declaration}")
    string(FIND "${defined}" " T ${name}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "The script runtime's library ${archive} has no function ${name}, which the engine "
                          "calls (engine/scripting/RuntimeInternals.h says why): use the runtime build the "
                          "architecture names (libmonosgen-2.0-dev)")
    endif()
  endforeach()
endfunction()
orvex_check_mono_internal_functions(${PROJECT_SOURCE_DIR}/engine/scripting/RuntimeInternals.h ${MONO_RUNTIME_LIBRARY})
# The collector's stress settings for tests (an ENVIRONMENT_MODIFICATION
# list): a young generation of 64 KB, so a collection comes every few
# allocations and interrupts every wait, cleared at each collection, so an
# object kept where the collector may move or reuse it shows. Old objects
# stay in place, as the engine's own setting has them.
set(ORVEX_COLLECTOR_STRESS_ENVIRONMENT "MONO_GC_PARAMS=set:evacuation-threshold=0,nursery-size=64k"
    "MONO_GC_DEBUG=set:clear-nursery-at-gc")
set(ORVEX_MONO_RUNTIME_EXPORTS mono_add_internal_call_with_flags mono_marshal_set_last_error
    mono_threads_enter_gc_safe_region_internal mono_threads_exit_gc_safe_region_internal)
find_path(MONO_INCLUDE_DIR mono/jit/jit.h PATH_SUFFIXES mono-2.0 REQUIRED)
if(NOT TARGET orvex::mono)
  add_library(orvex::mono INTERFACE IMPORTED)
  target_include_directories(orvex::mono SYSTEM INTERFACE ${MONO_INCLUDE_DIR})
  target_link_libraries(orvex::mono INTERFACE ${MONO_RUNTIME_LIBRARY} engine_scripting_wraps pthread m dl)
  # The class library's native helper (libmono-native) calls back into the
  # runtime, which a program linked with the archive must export for it.
  foreach(name IN LISTS ORVEX_MONO_RUNTIME_EXPORTS)
    target_link_options(orvex::mono INTERFACE "LINKER:--export-dynamic-symbol=${name}")
  endforeach()
  target_compile_definitions(orvex::mono INTERFACE _REENTRANT)
endif()
