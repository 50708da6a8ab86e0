# Builds the menu panels scene with the data builder and runs it in the
# headless player with scripted taps. The links panel opens only its
# accepted, online address, handed to the system's opener (a stand-in
# `xdg-open` first on the PATH that writes down its arguments) as one
# argument; the step reveal panel reveals its three offers one tap at a
# time, ignores the tap during its opening and closes on the third tap.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P MenuPanelsScene.cmake
set(frames 320)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/MenuPanelsScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(opened ${WORK}/opened.txt)
file(MAKE_DIRECTORY ${WORK}/bin)
file(WRITE ${WORK}/bin/xdg-open "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '${opened}'\n")
file(CHMOD ${WORK}/bin/xdg-open PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home "PATH=${WORK}/bin:$ENV{PATH}"
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/touches.txt ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/menu-panels.log "${output}")
expect_run_ended_well("the menu panels scene" "${result}" "${output}" ${WORK}/menu-panels.log)

scene_expect_once_in_order("${output}" ${WORK}/menu-panels.log
  "menu-panels popup PopupKind29 \\[\\[links_website_message\\]\\]"
  "menu-panels popup PopupKind29 \\[\\[links_community_message\\]\\]"
  "menu-panels popup PopupKind29 \\[\\[links_support_message\\]\\]"
  "menu-panels popup PopupKind28 \\[\\[links_no_connection\\]\\]"
  "menu-panels shown item0"
  "menu-panels shown item1"
  "menu-panels shown item2"
  "menu-panels step-reveal closed at step 4")

if(NOT EXISTS ${opened})
  message(FATAL_ERROR "the accepted link reached no opener; see ${WORK}/menu-panels.log")
endif()
file(READ ${opened} arguments)
if(NOT arguments STREQUAL "1\nhttps://www.trevan-games.example/\n")
  message(FATAL_ERROR "the opener was given \"${arguments}\", not the one fixed address as its only argument")
endif()
message(STATUS "the opener got the website's address alone; the offers were revealed one tap at a time")
