# Runs the sample race (a copy of build/race whose level also holds the test
# driver of SampleRaceHudEvents.description) headless with the race's keys,
# where the driver sends the race's HUD the events of the racers and
# power-ups on the grid, after the race has launched and before the gate
# releases the racers: two timed power-ups of the player, two frames apart,
# fill the two timer slots (the shorter announcing its ending and freed when
# it ends), the player's meter level and indicator show on the player's
# meter while another racer's level is ignored, the player's charge fills
# the ability gauge and the ability button, the stand-alone level meter
# shows its level, and a threat at the player's racer shows the warning
# until a moment after it closes. Each answer the HUD logs comes on the
# frame of the driver's event, and the race puts nothing of its own in the
# timer slots, the meters or the warning meanwhile. The frame with the
# meters and timers over the lit road, the racers riding off the grid with
# their shadows, must match its stored reference (MODE=compare), or become
# it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DRACE=<race folder> -DMANAGED=<folder of the game's assemblies>
#         -DINPUT=<scripted keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRaceHudEvents.cmake
set(step 0.0166666667)
set(size 320x240)
# The player's racer takes the race's magnet on frame 283.
set(frames 279)
set(send_frame 176)
set(end_frame 264)
set(picture sample-race-hud-timers)
# The go protects the player, which blinks: shot in a frame where it shows.
set(picture_frame 199)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The race's folder with the driver in its level and the test assemblies
# beside the race's.
set(race ${WORK}/race)
file(COPY ${RACE}/ DESTINATION ${race})
file(COPY ${MANAGED}/GameTests.dll DESTINATION ${race}/Data/Managed)
execute_process(COMMAND ${BUILDER} digests ${race}/Data/Managed
  RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the assemblies' digest list was not written (${result}):\n${built}")
endif()
file(READ ${RACE}/SampleRace.description level)
set(assemblies "m_AssemblyNames = [\"OrvexEngine.dll\", \"\", \"Assembly-CSharp.dll\", \"SampleRace.dll\"]")
set(shared "file \"sharedassets0.assets\"\n")
foreach(part assemblies shared)
  string(FIND "${level}" "${${part}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the race's level no longer holds \"${${part}}\" as the driver's scene expects")
  endif()
endforeach()
string(REPLACE "${assemblies}"
  "m_AssemblyNames = [\"OrvexEngine.dll\", \"\", \"Assembly-CSharp.dll\", \"SampleRace.dll\", \"GameTests.dll\"]"
  level "${level}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/SampleRaceHudEvents.description driver)
string(REPLACE "@SEND_FRAME@" ${send_frame} driver "${driver}")
string(REPLACE "@END_FRAME@" ${end_frame} driver "${driver}")
string(REPLACE "${shared}" "${driver}${shared}" level "${level}")
# The builder reads text values relative to the description.
file(RELATIVE_PATH back ${race} ${RACE})
string(REGEX REPLACE "text \"([^/\"][^\"]*)\"" "text \"${back}/\\1\"" level "${level}")
file(WRITE ${race}/SampleRace.description "${level}")
execute_process(
  COMMAND ${BUILDER} build --scripts ${race}/Data Assembly-CSharp.dll,SampleRace.dll,GameTests.dll
          ${race}/SampleRace.description ${race}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the race's level with the driver did not build (${result}):\n${built}")
endif()

set(log ${WORK}/hud-events.log)
run_headless_player("the race with the racers' events for its HUD" ${race} ${frames} ${log}
  --input ${INPUT} --screenshot ${picture_frame}:${WORK}/${picture}.png)

# The lines of the HUD's log matching the pattern whose frame lies in
# [first, last), in order.
function(hud_lines_between pattern first last var)
  string(REGEX MATCHALL "sample-hud ${pattern} frame [0-9]+\n" found "${output}")
  set(kept)
  foreach(line IN LISTS found)
    string(REGEX MATCH "frame ([0-9]+)\n$" at "${line}")
    if(NOT CMAKE_MATCH_1 LESS first AND CMAKE_MATCH_1 LESS last)
      string(STRIP "${line}" line)
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${var} "${kept}" PARENT_SCOPE)
endfunction()

# Before the events: empty meters, free slots, the level meter hidden.
expect_once_in_order("${output}" ${log}
  "sample-hud gauge shown fill 0.00 frame 1\n"
  "sample-hud ability button ability_special waiting fill 0.00 frame 1\n"
  "sample-hud timer slot 0 free frame 1\n" "sample-hud timer slot 1 free frame 1\n"
  "sample-hud player meter empty frame 1\n" "sample-hud level meter hidden frame 1\n"
  "sample-hud player meter indicator hidden frame 1\n")

# The driver sends on the grid: after the race's start, before the gate
# releases the racers.
logged_frame(launched "${output}" "sample-race started" "the race did not start" ${log})
logged_frame(released "${output}" "sample-race released" "the start gate did not release the racers" ${log})
if(NOT launched LESS send_frame OR NOT send_frame LESS released)
  message(FATAL_ERROR "the driver sent on frame ${send_frame}, not between the launch (${launched}) and the release (${released}); see ${log}")
endif()

# The events, each shown once where it belongs on the frame the driver sent
# it; the other racer's level leaves the player's meter at the player's 0.6
# of its 64. The race has started, so the ability button shows its tap area.
math(EXPR magnet_frame "${send_frame} + 2")
expect_once_in_order("${output}" ${log}
  "hud-events shield started frame ${send_frame}\n"
  "hud-events meter levels Player 0.60 Computer[0-9] 1.00 frame ${send_frame}\n"
  "hud-events charge 0.50 button 0.75 frame ${send_frame}\n"
  "hud-events sent to 1 level meter\\(s\\) frame ${send_frame}\n" "hud-events threat opened frame ${send_frame}\n"
  "sample-hud gauge shown fill 0.50 frame ${send_frame}\n"
  "sample-hud ability button ability_special taps fill 0.75 frame ${send_frame}\n"
  "sample-hud timer slot 0 ShieldEffect frame ${send_frame}\n"
  "sample-hud player meter height 38.4 frame ${send_frame}\n" "sample-hud level meter height 25.6 frame ${send_frame}\n"
  "sample-hud player meter indicator shown frame ${send_frame}\n" "sample-hud threat warning shown frame ${send_frame}\n"
  "hud-events magnet started frame ${magnet_frame}\n" "sample-hud timer slot 1 MagnetEffect frame ${magnet_frame}\n")
# The two-second magnet announces its ending (at 1.5 s left) long before
# the four-second shield does; the magnet's slot is freed when it ends, the
# shield keeps its own.
expect_once_in_order("${output}" ${log}
  "sample-hud timer slot 1 MagnetEffect ending frame [0-9]+\n"
  "sample-hud timer slot 0 ShieldEffect ending frame [0-9]+\n"
  "hud-events magnet ended frame ${end_frame}\n" "sample-hud timer slot 1 free frame ${end_frame}\n")
# The closed threat's warning lingers a moment, then goes.
string(REGEX MATCH "hud-events threat closed frame ${end_frame}\n(.*\n)?sample-hud threat warning hidden frame ([0-9]+)\n" closed "${output}")
math(EXPR linger_limit "${end_frame} + 20")
if(closed STREQUAL "" OR NOT CMAKE_MATCH_2 GREATER end_frame OR CMAKE_MATCH_2 GREATER linger_limit)
  message(FATAL_ERROR "the threat's warning did not linger a moment after the threat closed; see ${log}")
endif()

# Nothing in the slots, the player's meter or the warning but the driver's:
# the race's own power-ups put none in them during the run, and the
# player's charge, which fills the player's meter, fills from the release.
math(EXPR after_run "${frames} + 1")
foreach(part "timer slot [01] [^\n]*|${after_run}" "player meter (empty|height [0-9.]+)|${released}"
             "threat warning [a-z]+|${after_run}")
  string(REGEX REPLACE "^.*\\|" "" until "${part}")
  string(REGEX REPLACE "\\|[0-9]+$" "" part "${part}")
  hud_lines_between("${part}" 2 ${until} shown)
  string(REGEX REPLACE "[^;]* frame (${send_frame}|${magnet_frame}|${end_frame})(;|$)" "" others "${shown}")
  string(REGEX REPLACE "[^;]*(ending|warning hidden) frame [0-9]+(;|$)" "" others "${others}")
  if(NOT others STREQUAL "")
    message(FATAL_ERROR "the HUD showed \"${others}\" beside the driver's events; see ${log}")
  endif()
endforeach()
string(REGEX MATCHALL "sample-hud timer slot [01] [^\n]*" slots "${output}")
if(NOT slots MATCHES "^sample-hud timer slot 0 free frame 1;sample-hud timer slot 1 free frame 1;sample-hud timer slot 0 ShieldEffect frame ${send_frame};sample-hud timer slot 1 MagnetEffect frame ${magnet_frame};sample-hud timer slot 1 MagnetEffect ending frame [0-9]+;sample-hud timer slot 0 ShieldEffect ending frame [0-9]+;sample-hud timer slot 1 free frame ${end_frame}$")
  message(FATAL_ERROR "the timer slots showed \"${slots}\"; see ${log}")
endif()
# The player's racer reports its own charge every frame: while the driver
# runs its report comes last and the gauge and the button keep the
# driver's; once it stops, the gauge follows the player's own again.
math(EXPR after_send "${send_frame} + 1")
foreach(part "gauge shown fill [0-9.]+" "ability button ability_special [a-z]+ fill [0-9.]+")
  hud_lines_between("${part}" ${after_send} ${end_frame} held)
  if(NOT held STREQUAL "")
    message(FATAL_ERROR "while the driver ran the HUD showed \"${held}\"; see ${log}")
  endif()
endforeach()
hud_lines_between("gauge shown fill [0-9.]+" ${end_frame} ${after_run} own)
if(own STREQUAL "" OR own MATCHES "fill 0.50")
  message(FATAL_ERROR "after the driver stopped the gauge showed \"${own}\", not the player's own charge; see ${log}")
endif()

# The race goes on as without the driver: the player's steering, and no
# warning or error.
string(REGEX MATCHALL "sample-race (right|left) frame [0-9]+ from lane [0-9]" steering "${output}")
if(NOT steering STREQUAL "sample-race right frame 206 from lane 1;sample-race left frame 241 from lane 2")
  message(FATAL_ERROR "with the driver the player's steering was \"${steering}\"; see ${log}")
endif()
expect_none(${log} "Debug:LogWarning" "Debug:LogError")

# The meters and timers over the lit road, the racers' shadows under them.
set(shot ${WORK}/${picture}.png)
expect_player_shadow(${shot})
check_picture(${shot} ${REFERENCES}/${picture}.png)
