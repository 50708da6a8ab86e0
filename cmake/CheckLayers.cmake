# Writes the module graph recorded by orvex_module() to the build folder and
# registers the layering check (cmake/LayerCheck.cmake) as a test.
get_property(modules GLOBAL PROPERTY ORVEX_MODULES)
set(graph "")
foreach(module IN LISTS modules)
  get_property(folder GLOBAL PROPERTY ORVEX_MODULE_FOLDER_${module})
  get_property(deps GLOBAL PROPERTY ORVEX_MODULE_DEPS_${module})
  get_property(test_deps GLOBAL PROPERTY ORVEX_MODULE_TEST_DEPS_${module})
  string(REPLACE ";" " " deps "${deps}")
  get_property(exclude GLOBAL PROPERTY ORVEX_MODULE_EXCLUDE_${module})
  string(REPLACE ";" " " test_deps "${test_deps}")
  string(REPLACE ";" " " exclude "${exclude}")
  string(APPEND graph "${module}|${folder}|${deps}|${test_deps}|${exclude}\n")
endforeach()
set(ORVEX_MODULE_GRAPH ${CMAKE_BINARY_DIR}/module-graph.txt)
file(WRITE ${ORVEX_MODULE_GRAPH} "${graph}")

add_test(NAME layers.ModulesIncludeOnlyWhatTheyLink
  COMMAND ${CMAKE_COMMAND} -DGRAPH=${ORVEX_MODULE_GRAPH} -DROOT=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake)
set_tests_properties(layers.ModulesIncludeOnlyWhatTheyLink PROPERTIES LABELS layers)

# The check itself: each fixture holds one kind of violation it must report.
foreach(case upward:does\ not\ link cycle:Dependency\ cycle internal:an\ internal\ header)
  string(REPLACE ":" ";" parts "${case}")
  list(GET parts 0 fixture)
  list(GET parts 1 expected)
  set(folder ${PROJECT_SOURCE_DIR}/cmake/tests/layercheck/${fixture})
  add_test(NAME layers.CheckReports_${fixture}
    COMMAND ${CMAKE_COMMAND} -DSAYS=${expected}
            "-DCHECK=${CMAKE_COMMAND};-DGRAPH=${folder}/module-graph.txt;-DROOT=${folder};-P;${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake"
            -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
  set_tests_properties(layers.CheckReports_${fixture} PROPERTIES LABELS layers)
endforeach()

