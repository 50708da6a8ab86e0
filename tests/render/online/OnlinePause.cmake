# Runs the whole game headless against the local cloud and pauses its race
# twice: each pause shows the banner the menu showed (a picture of the
# first, in English and in German) and logs no error that it is missing; the
# menu shows its own banner again after the race was quit.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlinePause.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 2400)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  game_language(${language})
  if(language STREQUAL "en")
    set(player_language LANGUAGE=en)
  else()
    set(player_language --unset=LANGUAGE LANG=de_DE.UTF-8)
  endif()
  set(log ${WORK}/paused${suffix}.log)
  seed_finished_tutorial(${WORK}/home${suffix})
  run_online_player(${WORK}/cloud${suffix} PLAYER_ENV ${player_language} ORVEX_DATA_HOME=${WORK}/home${suffix}
    FRAMES ${frames} OPTIONS --input ${INPUTS}/play-cloud-pause.txt
    --screenshot 262@1:${WORK}/online-pause-banner${suffix}.png)
  check_online_run("the race paused twice (${language})" ${log} "${result}" "${output}")
  expect_once_in_order("${output}" ${log} "RaceSession: race started\n" "RaceSession: quitting to the menu\n")
  # Shown by each pause of the race, and by the menu before and after it.
  string(REGEX MATCH "RaceSession: race started\n.*RaceSession: quitting to the menu\n" race "${output}")
  expect_matches(shown "${race}" "Ad placement menu_banner banner shown\n" 2 "the race's pauses showed the banner" ${log})
  string(REGEX MATCH "RaceSession: quitting to the menu\n.*" after "${output}")
  expect_matches(shown "${after}" "Ad placement menu_banner banner shown\n" 1 "the menu after the race showed its banner"
    ${log})
  expect_none(${log} "Pause menu: the banner is not loaded" "Pause menu: the ads service is off")
  expect_no_complaints_but("the race paused twice (${language})" "start-up: loading complete" ${log})
  check_picture(${WORK}/online-pause-banner${suffix}.png ${REFERENCES}/online-pause-banner${suffix}.png)
endforeach()
