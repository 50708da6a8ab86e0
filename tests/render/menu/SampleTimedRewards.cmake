# Runs the sample game (build/sample-game) headless to its menu: the
# progress tracker reads the mission table's timed rewards, the social
# log-in's and the map's video reward, into the game's timed reward manager,
# which the start-up scene keeps (once, every day at noon), and the save
# holds their ids and their next times (none yet: they may be claimed now).
# No complaint but the start-up's end. Then, as if the map's had been
# claimed, its saved time moves to a later day and the game starts again:
# the reward registers after the save is read and gets that time back, and
# the save keeps it.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DWORK=<scratch folder> -P SampleTimedRewards.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/timed-rewards.log)
run_headless_player("the sample game to its menu" ${GAME} 120 ${log})
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Timed rewards: social_reward registered, day rule 7 at 12:00:00\n"
  "Timed rewards: map_video_reward registered, day rule 7 at 12:00:00\n")
expect_no_complaints_but("the sample game to its menu" "start-up: loading complete" ${log})
file(READ ${WORK}/home/Preferences/UserDefaults.txt saved)
foreach(line "timedRewardIds\t\\[\"social_reward\",\"map_video_reward\"\\]\n"
             "timedRewardTimes\t\\[\"0001-01-01T00:00:00\",\"0001-01-01T00:00:00\"\\]\n")
  if(NOT saved MATCHES "${line}")
    message(FATAL_ERROR "the save lacks \"${line}\"; see ${WORK}/home/Preferences/UserDefaults.txt")
  endif()
endforeach()

string(REPLACE "timedRewardTimes\t[\"0001-01-01T00:00:00\",\"0001-01-01T00:00:00\"]"
  "timedRewardTimes\t[\"0001-01-01T00:00:00\",\"2100-01-01T12:00:00\"]" claimed "${saved}")
if(claimed STREQUAL saved)
  message(FATAL_ERROR "the save's timed reward times are not where this test expects them")
endif()
file(WRITE ${WORK}/home/Preferences/UserDefaults.txt "${claimed}")
set(log ${WORK}/timed-rewards-again.log)
run_headless_player("the sample game to its menu again" ${GAME} 120 ${log})
expect_once_in_order("${output}" ${log}
  "Timed rewards: map_video_reward registered, day rule 7 at 12:00:00\n"
  "Timed rewards: map_video_reward has its saved next time 2100-01-01T12:00:00\n")
expect_no_complaints_but("the sample game to its menu again" "start-up: loading complete" ${log})
file(READ ${WORK}/home/Preferences/UserDefaults.txt saved)
if(NOT saved MATCHES "timedRewardTimes\t\\[\"0001-01-01T00:00:00\",\"2100-01-01T12:00:00\"\\]\n")
  message(FATAL_ERROR "the saved time of the claimed reward is lost; see ${WORK}/home/Preferences/UserDefaults.txt")
endif()
