# One shared run (run_headless_player) of the given PLAYER, judged as the
# render tests' runs are; ALLOWED, when given, is the run's run_errors.
#   cmake -DPLAYER=<player or stand-in> -DWORK=<scratch folder> [-DALLOWED=<regex>] -P SharedRun.cmake
set(step 0.0333333333)
set(size 320x240)
# Judged as the sample content's runs are.
set(run_checks_errors TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/../RunLog.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DEFINED ALLOWED)
  set(run_errors "${ALLOWED}")
endif()
run_headless_player("the stand-in's run" ${WORK}/game 10 ${WORK}/run.log)
message(STATUS "the run was judged to have ended well")
