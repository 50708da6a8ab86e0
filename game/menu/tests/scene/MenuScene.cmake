# Builds the menu scene with the data builder and runs it in the headless
# player with scripted touches: a drag moves the carousel to item2, then a
# tap on the button plays its clip and, after it, the presenter switches to
# the shop screen. Frame 90 (the carousel at rest on item2) and frame 170
# (the shop) match their reference pictures (MODE=compare), or become the
# new references (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P MenuScene.cmake
set(frames 170)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/MenuScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(carousel_shot ${WORK}/menu-scene-carousel.png)
set(shop_shot ${WORK}/menu-scene-shop.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/touches.txt --screenshot 90:${carousel_shot} --screenshot ${frames}:${shop_shot} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/menu-scene.log "${output}")
expect_run_ended_well("the menu scene" "${result}" "${output}" ${WORK}/menu-scene.log)

# The carousel reports every new current item to its screen (command 150);
# the drag ends on item2.
string(REGEX MATCHALL "menu-scene command 150 [a-z0-9]+" selections "${output}")
list(LENGTH selections count)
if(count EQUAL 0)
  message(FATAL_ERROR "the carousel reported no current item; see ${WORK}/menu-scene.log")
endif()
list(GET selections -1 last)
if(NOT last STREQUAL "menu-scene command 150 item2")
  message(FATAL_ERROR "the carousel came to rest at \"${last}\", not item2; see ${WORK}/menu-scene.log")
endif()

# The button sends its command once, and the shop is shown once, after it.
foreach(line "menu-scene command 300" "menu-scene shown main" "menu-scene shown shop")
  string(REGEX MATCHALL "${line}" seen "${output}")
  list(LENGTH seen count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "\"${line}\" was logged ${count} times, not once; see ${WORK}/menu-scene.log")
  endif()
endforeach()
string(FIND "${output}" "menu-scene command 300" command_at)
string(FIND "${output}" "menu-scene shown shop" shop_at)
if(shop_at LESS command_at)
  message(FATAL_ERROR "the shop was shown before the button's command; see ${WORK}/menu-scene.log")
endif()
message(STATUS "${selections}; the button's command showed the shop")

scene_reference(${carousel_shot} ${SOURCE}/menu-scene-carousel.png)
scene_reference(${shop_shot} ${SOURCE}/menu-scene-shop.png)
