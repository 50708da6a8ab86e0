# Builds the race briefing scene with the data builder and runs it in the
# headless player. The panel without a recommended rider shows only its
# fallback group; the one recommending an unaffordable rider shows the
# bundle label and reveals the rider's model (its loading mark hidden half
# a second later), and once its bundle purchase
# is accepted shows only the selected mark. Both panels bind the mission's
# two objectives to two of their three cards. Both frames match their
# reference pictures (MODE=compare), or become the new references
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P BriefingScene.cmake
set(frames 60)
set(step 0.0166666667)
set(size 320x160)

set(DESCRIPTION ${SOURCE}/BriefingScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(before ${WORK}/briefing-setup.png)
set(after ${WORK}/briefing-bought.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --screenshot 5:${before} --screenshot ${frames}:${after} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/briefing.log "${output}")
expect_run_ended_well("the briefing scene" "${result}" "${output}" ${WORK}/briefing.log)

scene_expect_once_in_order("${output}" ${WORK}/briefing.log
  "briefing setup b_none group fallback action none cards 2 of 3"
  "briefing setup b_pick group recommended action bundle cards 2 of 3"
  "briefing loading mark hidden after half a second"
  "briefing bought b_pick group recommended action selected cards 2 of 3")

scene_reference(${before} ${SOURCE}/briefing-setup.png)
scene_reference(${after} ${SOURCE}/briefing-bought.png)
