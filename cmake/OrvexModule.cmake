# One library per module folder, named after its path relative to the source
# root ("engine/base" -> engine_base). Headers are included by their path from
# the root ("engine/base/Log.h"). Tests live in the folder's tests/ directory.
#
#   orvex_module(
#     SOURCES a.cpp b.cpp          # default: every .c/.cpp of the folder and of its
#                                  # sub-folders, except tests/ and child modules
#     EXCLUDE main.cpp             # files the default leaves out (programs, tools)
#     HEADER_ONLY                  # no sources: an INTERFACE library
#     DEPS engine_base ...         # public dependencies
#     PRIVATE_DEPS ...
#     TEST_DEPS ...                # extra dependencies of the test executable
#     LABEL base                   # CTest label; default: the folder's last component
#     TEST_MAIN                    # tests bring their own main()
#     SCRIPT_RUNTIME_TESTS         # tests embed the script runtime
#     DRIVER_TESTS                 # tests load system GL drivers through SDL, which
#                                  # leave leaks in libraries unloaded at exit
#   )
#
# Child modules (sub-folders with a CMakeLists.txt of their own) are added
# after the parent, so each folder brings in its children. Every module's
# folder and dependencies are recorded for the layering check
# (cmake/CheckLayers.cmake).

function(orvex_module_name out dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" name "${rel}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Adds every immediate sub-folder of the current folder that has a
# CMakeLists.txt.
function(orvex_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The folder's own sources: .c/.cpp below it, leaving out tests/ and every
# sub-folder that is a module of its own.
function(orvex_module_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE child_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(child_dirs)
  foreach(list_file IN LISTS child_lists)
    get_filename_component(child_dir ${list_file} DIRECTORY)
    list(APPEND child_dirs ${child_dir})
  endforeach()
  set(result)
  foreach(src IN LISTS all)
    set(keep TRUE)
    if(src MATCHES "(^|/)tests/")
      set(keep FALSE)
    endif()
    foreach(child_dir IN LISTS child_dirs)
      string(FIND "${src}" "${child_dir}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND result ${src})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(orvex_module)
  cmake_parse_arguments(M "TEST_MAIN;SCRIPT_RUNTIME_TESTS;DRIVER_TESTS;HEADER_ONLY" "LABEL" "SOURCES;EXCLUDE;DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  orvex_module_name(name ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(last ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT M_LABEL)
    set(M_LABEL ${last})
  endif()
  if(NOT M_SOURCES AND NOT M_HEADER_ONLY)
    orvex_module_sources(M_SOURCES)
    if(M_EXCLUDE)
      list(REMOVE_ITEM M_SOURCES ${M_EXCLUDE})
    endif()
  endif()

  if(M_SOURCES)
    add_library(${name} STATIC ${M_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY ORVEX_MODULES ${name})
  set_property(GLOBAL PROPERTY ORVEX_MODULE_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY ORVEX_MODULE_DEPS_${name} ${M_DEPS} ${M_PRIVATE_DEPS})
  set_property(GLOBAL PROPERTY ORVEX_MODULE_TEST_DEPS_${name} ${M_TEST_DEPS})
  set_property(GLOBAL PROPERTY ORVEX_MODULE_EXCLUDE_${name} ${M_EXCLUDE})

  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_sources)
    set(own_main)
    if(M_TEST_MAIN)
      set(own_main OWN_MAIN)
    endif()
    if(M_SCRIPT_RUNTIME_TESTS)
      list(APPEND own_main SCRIPT_RUNTIME)
    endif()
    if(M_DRIVER_TESTS)
      list(APPEND own_main DRIVER)
    endif()
    orvex_gtest(${name}_tests
      SOURCES ${test_sources}
      DEPS ${name} ${M_TEST_DEPS}
      LABELS ${M_LABEL}
      ${own_main})
  endif()
  set(ORVEX_MODULE_NAME ${name} PARENT_SCOPE)
  orvex_add_child_folders()
endfunction()

# What a test binary's whole run prints when it checked less than it holds
# (a case skipped or disabled, or none at all), for FAIL_REGULAR_EXPRESSION:
# GoogleTest passes such a run.
set(ORVEX_GTEST_CHECKED_LESS "\\[  SKIPPED \\];YOU HAVE [0-9]+ DISABLED TESTS?;\\[==========\\] 0 tests from")

# A GoogleTest executable registered test by test with CTest, and whole.
function(orvex_gtest target)
  cmake_parse_arguments(T "OWN_MAIN;SCRIPT_RUNTIME;DRIVER" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  if(T_OWN_MAIN)
    target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  set(extra_properties)
  if(T_SCRIPT_RUNTIME)
    set(extra_properties ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
  elseif(T_DRIVER AND ORVEX_SANITIZE STREQUAL "address")
    # The GL driver SDL loads and unloads leaks inside itself; nothing of ours to report.
    set(extra_properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  # Discovered tests get their properties through a generated script that
  # flattens lists, so each carries one label: the first given.
  list(GET T_LABELS 0 label)
  # The GL driver keeps its shader cache in the build folder, never the home folder.
  # A parameterised case is named by its index or its generator's name, never
  # by its value's bytes: those hold addresses, so the name changed with each
  # build and no -R could find the case twice.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ${extra_properties} ENVIRONMENT_MODIFICATION ${ORVEX_TEST_DRIVER_CACHE})
  # The whole binary once, in one process: a test that leaves the process
  # unfit for those after it (a finalizer, a global it changed) fails here,
  # where one process per test would hide it. ctest -L whole
  # It fails too when it checked less than it holds: a test skipped or
  # disabled, which the test by test runs report as skipped or disabled and
  # a suite run passes, or no test at all.
  add_test(NAME whole.${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(whole.${target} PROPERTIES LABELS "${T_LABELS};whole" ${extra_properties}
    ENVIRONMENT_MODIFICATION ${ORVEX_TEST_DRIVER_CACHE}
    FAIL_REGULAR_EXPRESSION "${ORVEX_GTEST_CHECKED_LESS}")
endfunction()
