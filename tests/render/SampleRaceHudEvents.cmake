# Runs the race's own HUD (its objects and shared assets taken from
# content/race/SampleRace.description, its images made by the race's image
# maker) in a scene of its own in the headless player, where a test driver
# sends it the events of the racers and power-ups: two timed power-ups of
# the player, two frames apart, fill the two timer slots (the shorter
# announcing its ending and freed when it ends), the player's meter level
# and indicator show on the player's meter while another racer's level is
# ignored, the player's charge fills the ability gauge and the ability
# button, the stand-alone level meter shows its level, and a threat at the
# player's racer shows the warning until a moment after it closes. The frame with
# the meters and timers must match its stored reference (MODE=compare), or
# become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DENGINE_DATA=<player Data folder> -DMANAGED=<folder of the game's assemblies>
#         -DRACE=<race folder> -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleRaceHudEvents.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 200)
set(picture sample-race-hud-timers)
set(picture_frame 60)
set(tolerance 8)
set(content ${CMAKE_CURRENT_LIST_DIR}/../../content/race)
get_filename_component(content ${content} ABSOLUTE)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/Data/Managed)
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunLog.cmake)
include(${content}/hud/HudAtlas.cmake)

# The HUD's blocks of the race's description, between their headers and
# their end lines.
file(READ ${content}/SampleRace.description race)
function(take_block var first last)
  string(FIND "${race}" "${first}" begin)
  string(FIND "${race}" "${last}" end)
  if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "the race's description has no block from \"${first}\" to \"${last}\"")
  endif()
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${race}" ${begin} ${length} block)
  set(${var} "${block}" PARENT_SCOPE)
endfunction()
take_block(level "# The race's HUD: the game's meters" "# (the race's HUD ends here)")
take_block(shared "# The race HUD's sprite shader" "# (the race HUD's shared assets end here)")
file(READ ${CMAKE_CURRENT_LIST_DIR}/SampleRaceHudEvents.description scene)
string(REPLACE "@HUD_LEVEL@" "${level}" scene "${scene}")
string(REPLACE "@HUD_SHARED@" "${shared}" scene "${scene}")
hud_atlas_fill(scene)
# Its text values name files beside the race's description; the builder
# reads them relative to the scene's.
file(RELATIVE_PATH from_work ${WORK} ${content})
string(REGEX REPLACE "text \"([^/\"][^\"]*)\"" "text \"${from_work}/\\1\"" scene "${scene}")
file(WRITE ${WORK}/HudEvents.description "${scene}")

file(COPY ${ENGINE_DATA}/Managed/OrvexEngine.dll ${RACE}/Data/Managed/SampleRace.dll DESTINATION ${WORK}/Data/Managed)
foreach(assembly Assembly-CSharp.dll HalveryCloud.dll GameTests.dll)
  file(COPY ${MANAGED}/${assembly} DESTINATION ${WORK}/Data/Managed)
endforeach()
file(COPY "${ENGINE_DATA}/orvex default resources" DESTINATION ${WORK}/Data)
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll,GameTests.dll,SampleRace.dll
          ${WORK}/HudEvents.description ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the data builder did not build the HUD's scene (${result}):\n${built}")
endif()

set(log ${WORK}/hud-events.log)
run_headless_player("the race's HUD with the racers' events" ${WORK} ${frames} ${log}
  --screenshot ${picture_frame}:${WORK}/${picture}.png)

# Before the events: empty meters, free slots, the level meter hidden.
expect_once_in_order("${output}" ${log}
  "sample-hud gauge shown fill 0.00 frame 1\n"
  "sample-hud ability button ability_special waiting fill 0.00 frame 1\n"
  "sample-hud timer slot 0 free frame 1\n" "sample-hud timer slot 1 free frame 1\n"
  "sample-hud player meter empty frame 1\n" "sample-hud level meter hidden frame 1\n"
  "sample-hud player meter indicator hidden frame 1\n")
# The events, each shown once where it belongs; the other racer's level
# leaves the player's meter at the player's 0.6 of its 64.
expect_once_in_order("${output}" ${log}
  "hud-events sent to 1 level meter\\(s\\) frame 10\n" "hud-events threat opened frame 10\n"
  "sample-hud gauge shown fill 0.50 frame 10\n"
  "sample-hud ability button ability_special waiting fill 0.75 frame 10\n"
  "sample-hud timer slot 0 ShieldEffect frame 10\n"
  "sample-hud player meter height 38.4 frame 10\n" "sample-hud level meter height 25.6 frame 10\n"
  "sample-hud player meter indicator shown frame 10\n" "sample-hud threat warning shown frame 10\n"
  "hud-events magnet started frame 12\n" "sample-hud timer slot 1 MagnetEffect frame 12\n")
# The two-second magnet announces its ending (at 1.5 s left) long before
# the six-second shield does; the magnet's slot is freed when it ends, the
# shield keeps its own.
expect_once_in_order("${output}" ${log}
  "sample-hud timer slot 1 MagnetEffect ending frame [0-9]+\n"
  "sample-hud timer slot 0 ShieldEffect ending frame [0-9]+\n"
  "hud-events magnet ended frame 150\n" "sample-hud timer slot 1 free frame 150\n")
# The closed threat's warning lingers a moment, then goes.
string(REGEX MATCH "hud-events threat closed frame 150\n(.*\n)?sample-hud threat warning hidden frame (1[5-6][0-9])\n" closed "${output}")
if(closed STREQUAL "" OR CMAKE_MATCH_2 EQUAL 150)
  message(FATAL_ERROR "the threat's warning did not linger after the threat closed; see ${log}")
endif()
string(REGEX MATCHALL "sample-hud timer slot 0 [^\n]*" shield "${output}")
if(NOT shield MATCHES "^sample-hud timer slot 0 free frame 1;sample-hud timer slot 0 ShieldEffect frame 10;sample-hud timer slot 0 ShieldEffect ending frame [0-9]+$")
  message(FATAL_ERROR "the shield's slot showed \"${shield}\"; see ${log}")
endif()

set(shot ${WORK}/${picture}.png)
set(reference ${REFERENCES}/${picture}.png)
if(MODE STREQUAL "refresh")
  file(COPY_FILE ${shot} ${reference})
  message(STATUS "stored ${reference}")
  return()
endif()
execute_process(
  COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences-${picture}.png ${reference} ${shot}
  RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the HUD's frame ${shot} does not match ${reference}:\n${compared}")
endif()
