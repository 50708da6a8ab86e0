# Registers the check that every test source is built into the suite or read
# by a test (cmake/TestSourcesCheck.cmake). It reads Ninja's build file: in a
# build folder of another generator it fails, saying so.
add_test(NAME tests.EveryTestSourceIsBuiltOrRead
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DBINARY=${CMAKE_BINARY_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/TestSourcesCheck.cmake)
set_tests_properties(tests.EveryTestSourceIsBuiltOrRead PROPERTIES LABELS layers)

# On a planted tree (made here, in the build folder) whose build compiles
# one of its two test sources and no test reads the other, the check must
# fail naming that one only.
set(planted ${CMAKE_BINARY_DIR}/test-sources-check)
file(REMOVE_RECURSE ${planted})
file(WRITE ${planted}/tree/area/tests/BuiltTests.cpp "// compiled by the planted build\n")
file(WRITE ${planted}/tree/area/tests/OrphanTests.cpp "// compiled by nothing\n")
file(WRITE ${planted}/build/build.ninja "build area.o: cxx ${planted}/tree/area/tests/BuiltTests.cpp\n")
add_test(NAME tests.TestSourcesCheckReportsAPlantedUnbuiltSource
  COMMAND ${CMAKE_COMMAND} "-DSAYS=test sources no target builds and no test reads:[\n ]+area/tests/OrphanTests.cpp"
    -DNEVER=BuiltTests
    "-DCHECK=${CMAKE_COMMAND};-DROOT=${planted}/tree;-DBINARY=${planted}/build;-P;${PROJECT_SOURCE_DIR}/cmake/TestSourcesCheck.cmake"
    -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
set_tests_properties(tests.TestSourcesCheckReportsAPlantedUnbuiltSource PROPERTIES LABELS layers)
