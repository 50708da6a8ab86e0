# Builds the map-node scene with the data builder and runs it in the headless
# player. Before reveal-all the open node is drawn unlocked, the node behind
# an unfinished prerequisite and the screen node locked, and the gate of the
# gated node stands, and the mission-event node with all its objectives done
# shows the standard node's marker; after it every race node is drawn
# unlocked and the gate is gone, while the screen node stays locked. Both frames match their
# reference pictures (MODE=compare), or become the new references
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P MapNodeScene.cmake
set(frames 60)
set(step 0.0166666667)
set(size 320x160)

set(DESCRIPTION ${SOURCE}/MapNodeScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(before ${WORK}/map-node-setup.png)
set(after ${WORK}/map-node-reveal-all.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --screenshot 20:${before} --screenshot ${frames}:${after} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/map-node.log "${output}")
expect_run_ended_well("the map-node scene" "${result}" "${output}" ${WORK}/map-node.log)

scene_expect_once_in_order("${output}" ${WORK}/map-node.log
  "map-node setup n_open partB shader Map/NodeUnlocked gate none"
  "map-node setup n_behind partB shader Map/NodeLocked gate none"
  "map-node setup n_screen partA shader Map/NodeLocked gate none"
  "map-node setup n_gated no-marker gate shown"
  "map-node setup n_event partB shader Map/NodeUnlocked gate none"
  "map-node reveal-all n_open partB shader Map/NodeUnlocked gate none"
  "map-node reveal-all n_behind partB shader Map/NodeUnlocked gate none"
  "map-node reveal-all n_screen partA shader Map/NodeLocked gate none"
  "map-node reveal-all n_gated no-marker gate hidden"
  "map-node reveal-all n_event partB shader Map/NodeUnlocked gate none")

scene_reference(${before} ${SOURCE}/map-node-setup.png)
scene_reference(${after} ${SOURCE}/map-node-reveal-all.png)
