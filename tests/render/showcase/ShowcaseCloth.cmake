# Draws the showcase's finish banner (its tearable cloth, hung from the
# gantry's bar and shaken by the wind) close up: copies of the showcase
# whose main camera looks at the banner and whose title screen, logo and
# debug window are switched off, everything else as the showcase has it.
# Two pictures: the banner in the showcase's own wind, whole, and the same
# banner in a gale, torn off along the bar where its links stretch most (a
# fringe of the held row stays on the bar, the rest is blown away). Each must match its stored reference
# (MODE=compare), or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DAPPLICATION=<folder holding the showcase's Data> -DDESCRIPTION=<the showcase's mainData.description>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P ShowcaseCloth.cmake
set(frames 60)
set(step 0.0333333333)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/QuietShowcase.cmake)
# The camera three units in front of the banner and high enough to look over the rider's head.
replace_once("object 102 Transform\n  m_GameObject = ref 101\n  m_LocalPosition.x = 0\n  m_LocalPosition.y = 4\n  m_LocalPosition.z = -10\n  m_LocalRotation.x = 0.1736482\n  m_LocalRotation.y = 0\n  m_LocalRotation.z = 0\n  m_LocalRotation.w = 0.9848078\n"
  "object 102 Transform\n  m_GameObject = ref 101\n  m_LocalPosition.x = -3.2\n  m_LocalPosition.y = 3.2\n  m_LocalPosition.z = -8.6\n  m_LocalRotation.x = 0.2537\n  m_LocalRotation.y = 0\n  m_LocalRotation.z = 0\n  m_LocalRotation.w = 0.9673\n")
set(wind "  m_ExternalAcceleration.z = 2\n  m_RandomAcceleration.x = 1\n")
replace_once("${wind}" "${wind}")
set(failures)
foreach(variant IN ITEMS "showcase-cloth|2" "showcase-cloth-gale|40")
  string(REPLACE "|" ";" variant "${variant}")
  list(GET variant 0 name)
  list(GET variant 1 gale)
  set(application ${WORK}/${name})
  file(COPY ${APPLICATION}/Data DESTINATION ${application})
  string(REPLACE "${wind}" "  m_ExternalAcceleration.z = ${gale}\n  m_RandomAcceleration.x = 1\n" variant_level "${level}")
  file(WRITE ${WORK}/${name}.description "${variant_level}")
  execute_process(
    COMMAND ${BUILDER} build --scripts ${application}/Data SampleScripts.dll,Assembly-CSharp.dll,OrvexEngine.UI.dll
            ${WORK}/${name}.description ${application}/Data
    RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the showcase's level with the camera on the banner did not build (${result}):\n${built}")
  endif()

  set(shot ${WORK}/${name}.png)
  file(MAKE_DIRECTORY ${WORK}/${name}-home)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/${name}-home
            ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
            --screenshot ${frames}:${shot} ${application}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(WRITE ${WORK}/${name}.log "${output}")
  expect_run_ended_well("the showcase's banner" "${result}" "${output}" ${WORK}/${name}.log)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "the player did not draw the showcase's banner; see ${WORK}/${name}.log")
  endif()

  if(MODE STREQUAL "refresh")
    file(COPY_FILE ${shot} ${REFERENCES}/${name}.png)
    message(STATUS "stored ${REFERENCES}/${name}.png")
    continue()
  endif()
  if(NOT MODE STREQUAL "compare")
    message(FATAL_ERROR "MODE is compare or refresh")
  endif()
  execute_process(
    COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/${name}-differences.png ${REFERENCES}/${name}.png ${shot}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "${name}: ${output}")
  if(NOT result EQUAL 0)
    list(APPEND failures "${name} (marked in ${WORK}/${name}-differences.png)")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "pictures differ from their references: ${failures}")
endif()
