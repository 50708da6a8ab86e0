# Registers the check that every test source is built into the suite or read
# by a test (cmake/TestSourcesCheck.cmake). It reads Ninja's build file: in a
# build folder of another generator it fails, saying so.
add_test(NAME tests.EveryTestSourceIsBuiltOrRead
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DBINARY=${CMAKE_BINARY_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/TestSourcesCheck.cmake)
set_tests_properties(tests.EveryTestSourceIsBuiltOrRead PROPERTIES LABELS layers)
