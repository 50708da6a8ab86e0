# The game in a window whose window is destroyed outright under it (a
# window killer, a session ending; not a close through the window
# manager), on an X screen of the test's own, at moments from the menu's
# first frame to seconds after it. Each time the game ends as a closed
# window does: status 0, the engine shut down, its last word "window
# closed", its save written, and no driver error or crash on the way (it
# drew no frame into the lost window).
#   cmake -DPLAYER=<orvex-player> -DGAME=<sample-game> -DWORK=<scratch folder> -DCLOSER=<orvex-close-window> -P WindowDestroyed.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(seeded "orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n")
# seconds on the menu before the window goes
foreach(after 0 0.5 2 5)
  set(home ${WORK}/home-${after})
  file(WRITE ${home}/Preferences/UserDefaults.txt "${seeded}")
  set(log ${WORK}/run-${after}.log)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${home} CLOSE_AFTER=${after} --unset=SDL_VIDEODRIVER
            sh ${CMAKE_CURRENT_LIST_DIR}/../../support/with-xvfb.sh ${WORK}/xvfb-${after}
            sh ${CMAKE_CURRENT_LIST_DIR}/close-window.sh destroy ${CLOSER} ${log}
            sh -c "exec \"$0\" --offline --desktop --window-at 0,0 \"$1\" > \"$2\" 2>&1" ${PLAYER} ${GAME} ${log}
    RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(WRITE ${WORK}/run-${after}.out "${said}")
  set(what "the game whose window was destroyed ${after} s after its menu showed")
  file(READ ${log} output)
  if(NOT result EQUAL 0)
    output_tail("${output}" tail)
    message(FATAL_ERROR "${what} did not end well (${result}); see ${WORK}/run-${after}.out and ${log}; it ended:\n${tail}")
  endif()
  set(run_ends "window closed")
  set(run_checks_errors ON)
  expect_run_reached_its_end("${what}" "${output}" ${log})
  if(NOT output MATCHES "-> applicationWillTerminate\\(\\)\n")
    message(FATAL_ERROR "${what} did not shut its engine down; see ${log}")
  endif()
  foreach(fault "OpenGLES error" "Fatal signal" "X Error")
    string(FIND "${output}" "${fault}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${output}" ${at} 200 near)
      message(FATAL_ERROR "${what} logged \"${fault}\"; see ${log}:\n${near}")
    endif()
  endforeach()
  file(READ ${home}/Preferences/UserDefaults.txt saved)
  if(saved STREQUAL seeded)
    message(FATAL_ERROR "${what} wrote no save into ${home}")
  endif()
endforeach()
message(STATUS "a window destroyed under the game ends it as a close does, from its menu's first frame on")
