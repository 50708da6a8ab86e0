# Runs the whole game headless against the local cloud: the main menu's
# gift (content/menu/inputs/play-cloud-gift.txt). The cloud's rewarded video
# loaded, the gift is ready (a picture); each press of it claims one of the
# period's three gifts through the screen's claim, two continues each, shown
# in the offer popup (a picture), whose take pays nothing more; a fourth
# press, the gifts used, claims nothing. The next start on that save keeps
# the period: no gift is given again, the gift stays unready.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P OnlineMenuGift.cmake
set(step 0.0166666667)
set(size 480x320)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The save's value of key.
function(saved var key)
  file(STRINGS ${WORK}/home/Preferences/UserDefaults.txt lines REGEX "\t${key}\t")
  if(NOT lines MATCHES "\t${key}\t([^\n]*)$")
    message(FATAL_ERROR "the save holds no ${key}; see ${WORK}/home/Preferences/UserDefaults.txt")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

seed_finished_tutorial(${WORK}/home)
foreach(run first next)
  set(shots)
  set(run_input_may_stop_short)
  if(run STREQUAL "next")
    set(run_input_may_stop_short "the gifts it waits to claim must not come again (below)")
  endif()
  if(run STREQUAL "first")
    set(shots --screenshot 80@2:${WORK}/online-menu-gift-ready.png --screenshot 30@3:${WORK}/online-menu-gift-given.png)
  endif()
  run_online_player(${WORK}/cloud PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home FRAMES 2400 OPTIONS
    --input ${INPUTS}/play-cloud-gift.txt ${shots})
  check_online_run("the gift's ${run} run" ${WORK}/gift-${run}.log "${result}" "${output}")
  expect_none(${WORK}/gift-${run}.log "the gift has no reward" "MenuButtonMessage: ")
  if(run STREQUAL "first")
    expect_once_in_order("${output}" ${WORK}/gift-${run}.log
      "Ads: logged in\n" "Timed offers: menu_gift due again at "
      "Main menu: gifts left 2\n" "Main menu: gifts left 1\n" "Main menu: gifts left 0\n")
    # Each gift's popup showed it and was taken without paying again.
    foreach(line "sample-game panel timed offer opened\n" "Offers: menu_gift was taken before\n")
      string(REGEX MATCHALL "${line}" seen "${output}")
      list(LENGTH seen count)
      if(NOT count EQUAL 3)
        message(FATAL_ERROR "\"${line}\" appears ${count} times, not once a gift; see ${WORK}/gift-${run}.log")
      endif()
    endforeach()
    expect_none(${WORK}/gift-${run}.log "Main menu: gifts left -" "Offers: menu_gift taken")
    expect_no_complaints_but("the gift's ${run} run" "start-up: loading complete" ${WORK}/gift-${run}.log)
    foreach(name ready given)
      check_picture(${WORK}/online-menu-gift-${name}.png ${REFERENCES}/online-menu-gift-${name}.png)
    endforeach()
  else()
    expect_none(${WORK}/gift-${run}.log "Main menu: gifts left" "Timed offers: menu_gift due again")
  endif()
  saved(gifts menuGiftCount)
  saved(continues counterB)
  if(NOT gifts EQUAL 0 OR NOT continues EQUAL 6)
    message(FATAL_ERROR "after the ${run} run the save holds ${gifts} gifts and ${continues} continues, not 0 and 6")
  endif()
endforeach()
message(STATUS "the gift was claimed three times through the screen's claim and not given again")
