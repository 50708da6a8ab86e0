# A suite run without what the set-up installs fails, and one line of its
# output names what is missing: it neither passes nor counts as skipped.
# CASE names one case of the table below.
#   cmake -DCASE=<case> -DGRAPHICS_HOST=<host> -DGRAPHICS_SUITE=<dll> -DSCENE_HOST=<host> -DSCENE_SUITE=<dll>
#         -DPLAYER_TESTS=<host_player_tests> -DWORK=<scratch folder> -P MissingSetupFails.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty)

# case, then what it hides (environment settings), the suite and the line
# that must name what is missing.
if(CASE STREQUAL "gles-driver")
  # The GL driver the loader looks for is not there.
  set(hidden MESA_LOADER_DRIVER_OVERRIDE=nonexistent_driver LIBGL_DRIVERS_PATH=${WORK}/empty)
  set(suite ${GRAPHICS_HOST} ${GRAPHICS_SUITE})
  get_filename_component(folder ${GRAPHICS_SUITE} DIRECTORY)
  set(line "no OpenGL ES device here: [^\n]+")
elseif(CASE STREQUAL "fonts")
  # The fonts are read from a folder that holds none.
  set(hidden ORVEX_TEST_FONT_DIR=${WORK}/empty TZ=UTC)
  set(suite ${SCENE_HOST} ${SCENE_SUITE})
  get_filename_component(folder ${SCENE_SUITE} DIRECTORY)
  set(line "[^\n]*DejaVuSansMono\\.ttf is not installed")
elseif(CASE STREQUAL "xvfb")
  # No Xvfb on the search path.
  set(hidden PATH=${WORK}/empty)
  set(suite ${PLAYER_TESTS} --gtest_filter=PlayerProcess.DesktopWindowOnXvfbScreenshotsAndEndsByItself)
  get_filename_component(folder ${PLAYER_TESTS} DIRECTORY)
  set(line "Xvfb is not installed")
else()
  message(FATAL_ERROR "no case named \"${CASE}\"")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${hidden} ${suite}
  WORKING_DIRECTORY ${folder} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/run.log "${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "the suite passed without what ${CASE} hid; see ${WORK}/run.log")
endif()
if(result EQUAL 77)
  message(FATAL_ERROR "the suite ended as skipped (77) without what ${CASE} hid; see ${WORK}/run.log")
endif()
if(NOT output MATCHES "(^|\n)(${line})\n")
  message(FATAL_ERROR "no line of the failed suite (${result}) names what ${CASE} hid (\"${line}\"); see ${WORK}/run.log")
endif()
message(STATUS "${CASE}: ${CMAKE_MATCH_2}")
file(REMOVE_RECURSE ${WORK})
