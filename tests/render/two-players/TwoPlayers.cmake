# Two players race each other: two headless players of the sample game
# (build/sample-game), each on a loopback address of its own (127.0.0.2 and
# 127.0.0.3) with its scripted input of content/lan/, press "Two players"
# on the menu, meet over the nearby transport, pass the lobby and race the
# sample track (the second player first buys and rides a rider of its
# own). Both log the same seed, each player's health from its rider, the
# other's racer spawned on the rider its player chose with that rider's
# health, the
# second player's lane change on the first player's copy of its racer, both
# finishes and one ranking, and reach the results. Each process's lobby,
# start with both racers and podium, and a pick-up the first player took
# gone from the second's road, match their references (MODE=compare) or
# become them (MODE=refresh); both podiums stand the two players by their
# finish times, and both results (a picture each) show each player's place
# in that ranking; on them each player presses Continue, which ends the
# session with the other and races again alone (the one that stays first
# hears the other leave, on its results). Beside it a race with content/lan/host-first.txt, which
# the first player finishes first: its podiums and results have pictures
# of their own (*-host-first.png). In a third (tests/render/two-players/
# late-host.txt) the first player pauses and finishes well behind: the
# second's results wait for the podium its time lets stand, which stands
# on the road the second rode on from. On each the
# results' score, the record they store and the score the player leaves
# them at agree. Another race kills the second player once its race is under way:
# the first player's race goes on, names it as gone and ends on a podium of
# its own; one more stops it there, and the first player takes its silence
# as its end. Another race has a third process send both players what a
# third device might, which changes nothing; the last kills the second player in the
# lobby, and the first goes back to its menu and says it lost the other
# player, its race never starting. The races run side by side, each on a
# discovery port and in folders of its own. MODE=namespaces runs only the
# race of the two in network namespaces joined by a bridge (a test of its
# own, which fails where the system refuses namespaces: its registration
# asks before the run).
#   cmake -DMODE=compare|refresh|namespaces -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUTS=<content/lan>
#         -DRUNNER=<two-players.sh> -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P TwoPlayers.cmake
# The players meet in wall time, later on a loaded machine, and all that
# follows moves with it: each run ends on its log instead (its input's
# copy ends with race_end_input), the frames only its bound. A run whose
# first player loses the other in the lobby races nothing and ends by its
# frames, the lobby long told by then.
set(frames 5000)
set(lobby_kill_frames 3500)
# What each input's copy ends with: once the race again alone counts
# down, all a run here is checked for has been shown.
set(race_end_input "
# The race again alone under way: the run ends on it, however late the
# players met.
after \"RaceSession: the race again on a new\"
after \"CountdownPanel: 3\"
1 quit
")
set(tolerance 8)
# Each picture is taken this many frames after the line its player's log
# says the stage with: the players meet in wall time, later on a loaded
# machine, and every stage after the meeting moves with it. The inputs'
# copies wait for these lines (input_for_pictures), counted as after lines
# from the input's first: a host's input has none before them, the guest's
# the menu's. An input counts from the frame it saw its line on, two before
# the frame the log stamps on that line: each number is two more than the
# frames after the stamped one.
set(after_lines lobby started podium counted)
set(after_lines_before_host 0)
set(after_lines_before_guest 1)
set(lobby_after 47)
# The go protects each player, which then blinks: two frames before the
# release, which comes 16 frames after the race's start, its own player is
# off.
set(started_after 16)
set(podium_after 42)
# The results, a moment after their rows have counted out, the reward last.
set(counted_after 12)
# Frames of one turn of the far windmills' blades: the podium and the
# results are pictured on each, from their frame on.
set(windmill_turn 18)
# The second player's frame where the first player's takes have left its
# race: this many frames after its race started, the moment of frame 879
# when the players meet as on an idle machine.
set(pickup_after 120)
# The road below the podium's steps, as a podium's picture shows it.
set(road_below_podium 320x70+0+170)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/race/shots-host ${WORK}/race/shots-guest ${WORK}/hostfirst/shots-host ${WORK}/hostfirst/shots-guest
  ${WORK}/late/shots-host ${WORK}/late/shots-guest)
# The run whose pictures are looked at: the race's, or the host-first one's.
set(shots_run race)
# Where the guest's copy of the host's racer ends: the host changes lane
# right in the race, left in the host-first one.
set(host_lane_on_guest 2)

# shots_after(out folder role stage frames name|count): appends to out the
# role's screenshot options of the stage (one of after_lines), `frames`
# after its line, as WORK/<folder>/shots-<role>/<name>.png; given a count,
# that many frames one after another, as <stage>-0.png and on.
function(shots_after out folder role stage frames name)
  list(FIND after_lines ${stage} index)
  math(EXPR index "${index} + 1 + ${after_lines_before_${role}}")
  set(shots ${${out}})
  if(name MATCHES "^[0-9]+$")
    math(EXPR last "${name} - 1")
    foreach(k RANGE 0 ${last})
      math(EXPR frame "${frames} + ${k}")
      list(APPEND shots --screenshot ${frame}@${index}:${WORK}/${folder}/shots-${role}/${stage}-${k}.png)
    endforeach()
  else()
    list(APPEND shots --screenshot ${frames}@${index}:${WORK}/${folder}/shots-${role}/${name}.png)
  endif()
  set(${out} ${shots} PARENT_SCOPE)
endfunction()

# A player's input (its path in the variable named by out) copied to the
# folder with the after lines its pictures count from, the lobby's before
# the race's start and the podium's before the results' count, and the
# race again's end (race_end_input).
function(input_for_pictures out folder role)
  file(READ ${${out}} text)
  foreach(pair "RaceSession: race started|TwoDeviceRaceMenu: lobby as player"
               "sample-race results counted out|sample-race podium frame")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 before)
    list(GET pair 1 line)
    string(FIND "${text}" "after \"${before}\"" at)
    if(at LESS 0)
      message(FATAL_ERROR "${${out}} waits for no \"${before}\"")
    endif()
    string(SUBSTRING "${text}" 0 ${at} head)
    string(SUBSTRING "${text}" ${at} -1 tail)
    set(text "${head}after \"${line}\"\n${tail}")
  endforeach()
  set(copy ${WORK}/${folder}/${role}-input.txt)
  file(WRITE ${copy} "${text}${race_end_input}")
  set(${out} ${copy} PARENT_SCOPE)
endfunction()

# A role's picture of the stage on one of the frames of one turn from it
# (shots_after's stage-0.png to stage-<turn>.png), where up to `pixels`
# may differ from the reference: the part of it the other device's states
# place, which cross in wall time. The far windmills turn by the game's
# clock, and the frame the podium starts on follows the other device's
# finish, so some frame of one turn of their blades stands them as the
# reference does.
# An optional last argument, a WxH+X+Y region, compares that part alone.
function(shows_reference_but role stage turn pixels reference)
  set(shot ${WORK}/${shots_run}/shots-${role}/${stage}-0.png)
  if(MODE STREQUAL "refresh")
    check_picture(${shot} ${reference})
    return()
  endif()
  get_filename_component(name ${reference} NAME_WE)
  set(region "${ARGV5}")
  if(region)
    find_program(CONVERT convert)
    if(NOT CONVERT)
      message(FATAL_ERROR "ImageMagick's convert is not installed (tools/setup-deps installs it)")
    endif()
    set(whole_reference ${reference})
    set(reference ${WORK}/region-${name}.png)
    execute_process(COMMAND ${CONVERT} ${whole_reference} -crop ${region} +repage ${reference} RESULT_VARIABLE cropped)
    if(NOT cropped EQUAL 0)
      message(FATAL_ERROR "could not cut ${region} out of ${whole_reference}")
    endif()
  endif()
  set(fewest "")
  foreach(frame RANGE 0 ${turn})
    set(shot ${WORK}/${shots_run}/shots-${role}/${stage}-${frame}.png)
    if(NOT EXISTS ${shot})
      message(FATAL_ERROR "the ${role}'s ${stage} was not pictured (${shot}); see its log")
    endif()
    if(region)
      set(whole_shot ${shot})
      set(shot ${WORK}/region-${role}-${frame}.png)
      execute_process(COMMAND ${CONVERT} ${whole_shot} -crop ${region} +repage ${shot} RESULT_VARIABLE cropped)
      if(NOT cropped EQUAL 0)
        message(FATAL_ERROR "could not cut ${region} out of ${whole_shot}")
      endif()
    endif()
    execute_process(COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences-${name}.png ${reference} ${shot}
      RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
    if(result EQUAL 0)
      return()
    endif()
    if(compared MATCHES "differ: ([0-9]+) pixels over")
      if(NOT CMAKE_MATCH_1 GREATER ${pixels})
        return()
      endif()
      if(fewest STREQUAL "" OR CMAKE_MATCH_1 LESS fewest)
        set(fewest ${CMAKE_MATCH_1})
        set(closest "${shot}:\n${compared}")
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no frame of the ${role}'s ${stage} matches ${reference} (${pixels} pixels may differ); the closest, ${closest}")
endfunction()

# The races side by side, each a <mode>:<folder> of ARGN (the pictures'
# options go to the one in the folder "race"); each runner's exit and what
# it said wait in its folder for race().
function(run_races)
  set(commands)
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 mode)
    list(GET entry 1 folder)
    set(host_input ${INPUTS}/host.txt)
    if(folder STREQUAL "hostfirst")
      set(host_input ${INPUTS}/host-first.txt)
    elseif(folder STREQUAL "late")
      set(host_input ${CMAKE_CURRENT_LIST_DIR}/late-host.txt)
    endif()
    file(MAKE_DIRECTORY ${WORK}/${folder}/shots-host ${WORK}/${folder}/shots-guest)
    set(guest_input ${INPUTS}/guest.txt)
    set(run_frames ${frames})
    if(mode STREQUAL "lobby-kill")
      set(run_frames ${lobby_kill_frames})
    else()
      input_for_pictures(host_input ${folder} host)
      input_for_pictures(guest_input ${folder} guest)
    endif()
    list(JOIN ${folder}_host_shots " " host_shots)
    list(JOIN ${folder}_guest_shots " " guest_shots)
    # English whatever the desktop's language: the pictures are English.
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en
      "FIRST_PLAYER_OPTIONS=${host_shots}" "SECOND_PLAYER_OPTIONS=${guest_shots}"
      sh -c "sh \"$0\" \"$@\" < /dev/null > ${WORK}/${folder}/runner.txt 2>&1\necho $? > ${WORK}/${folder}/runner.status"
      ${RUNNER} ${mode} ${PLAYER} ${GAME} ${WORK}/${folder} ${host_input} ${guest_input} ${run_frames})
  endforeach()
  execute_process(${commands} OUTPUT_QUIET ERROR_QUIET)
endfunction()

# race <mode> <folder>: the run of run_races(); both logs in host_log and
# guest_log up to the results' continue, what follows it in host_after and
# guest_after.
function(race mode folder)
  file(READ ${WORK}/${folder}/runner.status result)
  string(STRIP "${result}" result)
  file(READ ${WORK}/${folder}/runner.txt said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the two players did not run (${mode}, ${result}): ${said}")
  endif()
  file(READ ${WORK}/${folder}/host.log host_log)
  file(READ ${WORK}/${folder}/guest.log guest_log)
  file(READ ${WORK}/${folder}/host.status host_status)
  foreach(role host guest)
    string(FIND "${${role}_log}" "${continued}" at)
    set(${role}_after "")
    if(at GREATER -1)
      string(SUBSTRING "${${role}_log}" ${at} -1 ${role}_after)
      string(SUBSTRING "${${role}_log}" 0 ${at} ${role}_before)
    else()
      set(${role}_before "${${role}_log}")
    endif()
    set(${role}_after "${${role}_after}" PARENT_SCOPE)
  endforeach()
  set(host_log "${host_before}" PARENT_SCOPE)
  set(guest_log "${guest_before}" PARENT_SCOPE)
  if(NOT host_status MATCHES "^0")
    message(FATAL_ERROR "the first player ended with ${host_status}; see ${WORK}/${folder}/host.log")
  endif()
  # The first player who loses the other in the lobby never races: its
  # input's race waits in vain, as it should.
  if(mode STREQUAL "lobby-kill")
    set(run_input_may_stop_short "its race never starts")
  endif()
  expect_run_reached_its_end("the first player (${mode})" "${host_log}" ${WORK}/${folder}/host.log)
  unset(run_input_may_stop_short)
  # The second player of "kill", "hang" and "lobby-kill" is ended on purpose.
  if(NOT mode MATCHES "^(kill|hang|lobby-kill)$")
    file(READ ${WORK}/${folder}/guest.status guest_status)
    if(NOT guest_status MATCHES "^0")
      message(FATAL_ERROR "the second player ended with ${guest_status}; see ${WORK}/${folder}/guest.log")
    endif()
    expect_run_reached_its_end("the second player (${mode})" "${guest_log}" ${WORK}/${folder}/guest.log)
  endif()
  foreach(role host guest)
    # A stack line's parameters may name an exception type (the reflective
    # call an observer call runs in); that is no throw.
    string(REGEX REPLACE "\\([^)\n]*Exception[^)\n]*\\)" "()" thrown "${${role}_log}")
    if(thrown MATCHES "Exception")
      message(FATAL_ERROR "the ${role} threw; see ${WORK}/${folder}/${role}.log")
    endif()
  endforeach()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TwoPlayersPictures.cmake)

# What a player's log says as it continues from the results.
set(continued "RaceSession: two players race over; the session with ")

# Each player continued from its results: the session with the other ended
# and the race again is a race of one, under way on the level loaded anew.
function(expect_continued_alone folder)
  foreach(role host guest)
    set(log ${WORK}/${folder}/${role}.log)
    if("${${role}_after}" STREQUAL "")
      message(FATAL_ERROR "the ${role} did not continue from its results; see ${log}")
    endif()
    expect_once_in_order("${${role}_after}" ${log}
      "RaceSession: two players race over; the session with Player[12] ends
"
      "RaceSession: the race again on a new SampleRace
"
      "Level switch: SampleRace loaded
"
      "RaceLevelLoader: the level is up on the tile set tileset_race frame [0-9]+
"
      "CountdownPanel: 3 frame [0-9]+
")
    if("${${role}_after}" MATCHES "RaceSession: two players player|the racer of peer")
      message(FATAL_ERROR "the ${role}'s race after the results is not a race of one; see ${log}")
    endif()
  endforeach()
endfunction()

function(expect log_text log)
  expect_once_in_order("${log_text}" "${log}" ${ARGN})
endfunction()

function(value_of out text pattern)
  string(REGEX MATCH "${pattern}" found "${text}")
  if(found STREQUAL "")
    message(FATAL_ERROR "no \"${pattern}\" in the log")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Both players met, raced with one seed and finished in one order.
function(expect_one_race folder)
  set(h ${WORK}/${folder}/host.log)
  set(g ${WORK}/${folder}/guest.log)
  expect("${host_log}" ${h}
    "TwoDeviceRaceMenu: lobby as player 1"
    "RaceSession: two players player 1 of 2, seed [0-9]+"
    "RacerLoadout: Racer_Player rides the saved rider_default on board_default, health 0\n"
    "RaceSession: the racer of peer Player2 joins"
    "RacerLoadout: PeerRacer_Player2 rides rider_bolt on board_default with [^\n]*, health 1\n"
    "RaceSession: the peer racer PeerRacer_Player2 rides rider_bolt on board_default"
    "RaceSession: two players racer of Player2 spawned as PeerRacer_Player2 on lane 2"
    "sample-race two players released frame"
    "sample-race two players PeerRacer_Player2 lane to 3 frame"
    "RaceSession: two players ranking Player[12] [0-9.]+, Player[12] [0-9.]+"
    "sample-race results screen shown frame")
  expect("${guest_log}" ${g}
    "TwoDeviceRaceMenu: lobby as player 2"
    "RaceSession: two players player 2 of 2, seed [0-9]+"
    "RacerLoadout: Racer_Player rides the saved rider_bolt on board_default, health 1\n"
    "RaceSession: the racer of peer Player1 joins"
    "RacerLoadout: PeerRacer_Player1 rides rider_default on board_default with [^\n]*, health 0\n"
    "RaceSession: the peer racer PeerRacer_Player1 rides rider_default on board_default"
    "RaceSession: two players racer of Player1 spawned as PeerRacer_Player1 on lane 1"
    "sample-race two players released frame"
    "sample-race two players PeerRacer_Player1 lane to ${host_lane_on_guest} frame"
    "RaceSession: two players ranking Player[12] [0-9.]+, Player[12] [0-9.]+"
    "sample-race results screen shown frame")
  # The host's second lane change to the right, made on the next piece of
  # road when nothing held it back, reaches the guest's copy too.
  if(host_lane_on_guest EQUAL 2)
    string(FIND "${host_log}" "sample-race results screen shown" race_end)
    string(SUBSTRING "${host_log}" 0 ${race_end} host_race)
    if(host_race MATCHES "sample-race right frame [0-9]+ from lane 3")
      expect("${guest_log}" ${g}
        "sample-race two players PeerRacer_Player1 lane to 2 frame"
        "sample-race two players PeerRacer_Player1 lane to 3 frame")
    endif()
  endif()
  # Both lay the ramp's two-player piece for its single-player one.
  foreach(role host guest)
    if(NOT ${role}_log MATCHES "sample-track piece Ramp_M laid" OR ${role}_log MATCHES "sample-track piece Ramp_S laid")
      message(FATAL_ERROR "the ${role} did not lay the ramp's two-player piece; see ${WORK}/${folder}/${role}.log")
    endif()
  endforeach()
  value_of(host_seed "${host_log}" "player 1 of 2, seed ([0-9]+)")
  value_of(guest_seed "${guest_log}" "player 2 of 2, seed ([0-9]+)")
  if(NOT host_seed STREQUAL guest_seed)
    message(FATAL_ERROR "the players raced different seeds, ${host_seed} and ${guest_seed}")
  endif()
  # The agreed seed lays one road on both, piece for piece, whatever each
  # game drew before the race. Each player's race lays it up to its finish,
  # the later one further; past it the road under its podium stays, and
  # what the ride on lays is no longer the race's.
  set(player_host Player1)
  set(player_guest Player2)
  foreach(role host guest)
    string(FIND "${${role}_log}" "two players ${player_${role}} finished in" finished)
    if(finished LESS 0)
      message(FATAL_ERROR "the ${role} never finished; see ${WORK}/${folder}/${role}.log")
    endif()
    string(SUBSTRING "${${role}_log}" 0 ${finished} raced)
    string(REGEX MATCHALL "sample-track piece [A-Za-z0-9_]+ laid" ${role}_road "${raced}")
    list(LENGTH ${role}_road ${role}_pieces)
  endforeach()
  set(shorter ${host_pieces})
  if(guest_pieces LESS shorter)
    set(shorter ${guest_pieces})
  endif()
  set(host_head)
  set(guest_head)
  if(shorter GREATER 0)
    list(SUBLIST host_road 0 ${shorter} host_head)
    list(SUBLIST guest_road 0 ${shorter} guest_head)
  endif()
  if(shorter EQUAL 0 OR NOT host_head STREQUAL guest_head)
    message(FATAL_ERROR "the players laid different roads:\n${host_road}\nand\n${guest_road}")
  endif()
  value_of(host_ranking "${host_log}" "two players (ranking [^\n]*)")
  value_of(guest_ranking "${guest_log}" "two players (ranking [^\n]*)")
  if(NOT host_ranking STREQUAL guest_ranking)
    message(FATAL_ERROR "the players ranked differently: \"${host_ranking}\" and \"${guest_ranking}\"")
  endif()
  foreach(role host guest)
    value_of(own "${${role}_log}" "two players (Player[12]) finished in ([0-9.]+)")
  endforeach()
  # Each device's results place (and the reward badge of its tier) is its
  # player's in the one ranking, whatever order the racers crossed its line.
  string(REGEX MATCHALL "Player[12] [0-9.]+" ranked "${host_ranking}")
  set(player_host Player1)
  set(player_guest Player2)
  foreach(role host guest)
    set(place 0)
    foreach(entry IN LISTS ranked)
      math(EXPR place "${place} + 1")
      if(entry MATCHES "^${player_${role}} ")
        break()
      endif()
    endforeach()
    value_of(shown "${${role}_log}" "reward badges tier [0-9]+ place ([0-9]+) shown")
    if(NOT shown EQUAL place)
      message(FATAL_ERROR "the ${role}'s results show place ${shown}, the ranking \"${host_ranking}\" places ${player_${role}} ${place}; "
                          "see ${WORK}/${folder}/${role}.log")
    endif()
    # The crossing ends the race in that place too (its finish sting, its
    # rider's pose), though the other's copy may cross this line ahead on
    # a tie or nearly one.
    value_of(crossed "${${role}_log}" "sample-race place ([0-9]+) frame")
    if(place EQUAL 1)
      set(sting finish_first_sting)
    else()
      set(sting finish_second_sting)
    endif()
    if(NOT crossed EQUAL place OR NOT "${${role}_log}" MATCHES "sample-sound ${sting} plays")
      message(FATAL_ERROR "the ${role} crossed the line in place ${crossed} (a ${sting} to hear), the ranking \"${host_ranking}\" "
                          "places ${player_${role}} ${place}; see ${WORK}/${folder}/${role}.log")
    endif()
  endforeach()
  message(STATUS "${folder}: seed ${host_seed}, ${host_ranking}")
  set(host_ranking_line "${host_ranking}" PARENT_SCOPE)
endfunction()

# A role's results read the score the race ended with: the score at their
# opening (the day's score mission counts it), the record they stored (a
# fresh home's first race sets it) and the score as the player leaves them
# agree, so the Score row, the record popup and the board (the better of
# the score and the record) show one number.
function(expect_one_score folder role)
  set(log ${WORK}/${folder}/${role}.log)
  value_of(at_results "${${role}_log}" "daily missions at the results [^\n]*daily_score ([0-9]+)/")
  value_of(final "${${role}_log}" "two players final score ([0-9]+), place")
  file(STRINGS ${WORK}/${folder}/${role}-home/Preferences/UserDefaults.txt stored REGEX "\tsocial_best_score\t")
  string(REGEX REPLACE ".*\t" "" record "${stored}")
  if(NOT at_results EQUAL final OR NOT record EQUAL final)
    message(FATAL_ERROR "the ${role}'s results read the score ${at_results} as they opened, stored the record \"${record}\" "
                        "and left at ${final}; see ${log}")
  endif()
endfunction()

# The race whose first player finishes well behind the second (a pause,
# late-host.txt): the second's podium stands the ranking once the first's
# time is in, and only then do its results open, with the place of that
# ranking and the score the race ended with.
function(expect_results_after_the_late_podium folder)
  set(g ${WORK}/${folder}/guest.log)
  expect("${guest_log}" ${g}
    "RaceSession: two players Player2 finished in [0-9.]+\n"
    "RaceSession: two players Player1 finished in [0-9.]+\n"
    "RaceSession: two players ranking Player2 [0-9.]+, Player1 [0-9.]+\n"
    "RaceSession: two players podium ranks Player2, Player1\n"
    "sample-race podium frame [0-9]+\n"
    "RaceScreen: the results screen shown frame [0-9]+\n"
    "sample-scene reward badges tier [0-9]+ place 1 shown"
    "RaceSession: two players final score [0-9]+, place 1\n")
  # Later than the results' own wait after the finish, or the race shows nothing.
  value_of(first "${guest_log}" "Player2 finished in ([0-9]+)")
  value_of(second "${guest_log}" "Player1 finished in ([0-9]+)")
  math(EXPR behind "${second} - ${first}")
  if(behind LESS 5)
    message(FATAL_ERROR "the first player finished only ${behind} s behind; see ${g}")
  endif()
  foreach(role host guest)
    expect_one_score(${folder} ${role})
  endforeach()
  message(STATUS "${folder}: the first player ${behind} s behind")
endfunction()

# The second player rode on past the line while its podium waited for the
# first's time: the podium stands on the road there, as any podium does.
function(expect_the_late_podium_on_the_road folder)
  value_of(podium "${guest_log}" "sample-race podium frame ([0-9]+)")
  value_of(results "${guest_log}" "sample-race results screen shown frame ([0-9]+)")
  math(EXPR pictured "${podium} + ${podium_after} - 2")
  if(NOT pictured LESS results)
    message(FATAL_ERROR "the second player's late podium (frames ${podium} to ${results}) was gone by its picture's frame ${pictured}")
  endif()
  set(shot ${WORK}/${folder}/shots-guest/podium.png)
  compare_part(${shot} ${REFERENCES}/sample-two-players-guest-podium.png ${road_below_podium} late-podium-road)
  message(STATUS "${folder}: the late podium stands on the road (frame ${pictured})")
endfunction()

# A role's podium (standing the two by the ranking) and its results over it,
# in the pictures of the run's order.
function(check_podium_and_results role)
  # Each device's camera follows its own player; its podium stands the two
  # players by their finish times (their ranking is also checked below).
  # The first player's race runs beside the copy of the second's, which
  # pushes it aside, so it may end a frame apart: the far road's scenery
  # may then stand a frame on.
  value_of(podium_ranks "${${role}_log}" "two players podium ranks ([^\n]*)")
  set(podium_ranks_${role} "${podium_ranks}" PARENT_SCOPE)
  # The two finish a few tenths of a second apart, an order the racers'
  # crossing in wall time decides either way: each order has its picture.
  set(podium_picture sample-two-players-${role}-podium)
  if(podium_ranks STREQUAL "Player1, Player2")
    if(NOT shots_run STREQUAL "hostfirst")
      # The host-first order by chance: the computer racers behind may
      # stand in another order than in the race made for it, whose pictures
      # these are; the ranks above are the verdict, the frames kept to look at.
      message(STATUS "the race ran host first; its podium and results are kept in ${WORK}/${shots_run}/shots-${role}/")
      return()
    endif()
    set(podium_picture sample-two-players-${role}-podium-host-first)
  endif()
  shows_reference_but(${role} podium ${windmill_turn} 200 ${REFERENCES}/${podium_picture}.png)
  # Each device's results show its place and reward by the same ranking,
  # over the podium of that order.
  string(REPLACE "-podium" "-results" results_picture "${podium_picture}")
  # The panel alone, to its bottom edge: the riders beside and below it ride on by the wall clock, and
  # the score by a few points with them; the place is checked from the log.
  # Each order has its reference: one missing fails, as any other does.
  shows_reference_but(${role} counted ${windmill_turn} 200 ${REFERENCES}/${results_picture}.png 250x186+35+30)
endfunction()

if(MODE STREQUAL "namespaces")
  run_races(namespaces:namespaces)
  race(namespaces namespaces)
  expect_one_race(namespaces)
  return()
endif()

# The race between two loopback addresses, with the pictures.
math(EXPR turn_frames "${windmill_turn} + 1")
foreach(role host guest)
  set(race_${role}_shots)
  shots_after(race_${role}_shots race ${role} lobby ${lobby_after} lobby)
  shots_after(race_${role}_shots race ${role} started ${started_after} start)
  # The host-first race's podium and results have pictures of their own.
  foreach(folder race hostfirst)
    shots_after(${folder}_${role}_shots ${folder} ${role} podium ${podium_after} ${turn_frames})
    shots_after(${folder}_${role}_shots ${folder} ${role} counted ${counted_after} ${turn_frames})
  endforeach()
endforeach()
shots_after(race_guest_shots race guest started ${pickup_after} pickup)
# The second player's podium in the race whose first player is late.
set(late_guest_shots)
shots_after(late_guest_shots late guest podium ${podium_after} podium)
if(MODE STREQUAL "refresh")
  run_races(loopback:race loopback:hostfirst)
else()
  run_races(loopback:race loopback:hostfirst loopback:late kill:kill hang:hang intruder:intruder lobby-kill:lobbykill)
endif()
race(loopback race)
expect_one_race(race)
expect_continued_alone(race)
foreach(role host guest)
  expect_one_score(race ${role})
endforeach()
foreach(role host guest)
  set(lobby_shot ${WORK}/race/shots-${role}/lobby.png)
  if(role STREQUAL "guest")
    # The guest shows the host's countdown, whose seconds went on before
    # the guest came in, a wall-clock moment that grows with the machine's
    # load: the second it shows on its frame is the host's, so its number
    # is painted over in both; the rest of the lobby is the reference's.
    compare_masked(${lobby_shot} ${REFERENCES}/sample-two-players-guest-lobby.png "${guest_lobby_countdown}" guest-lobby)
  else()
    check_picture(${lobby_shot} ${REFERENCES}/sample-two-players-${role}-lobby.png)
  endif()
  # The racers stand still on the grid for the last frames before the
  # release; the race level loads on the first frame of a clock cycle, so
  # the level's windmills have turned as far whenever the players met.
  check_picture(${WORK}/race/shots-${role}/start.png ${REFERENCES}/sample-two-players-${role}-start.png)
  check_podium_and_results(${role})
endforeach()
# Both podiums rank the two players by their exchanged finish times, as the
# logged ranking does: the same riders stand on the same spots.
if(NOT podium_ranks_host STREQUAL podium_ranks_guest)
  message(FATAL_ERROR "the podiums ranked differently: \"${podium_ranks_host}\" and \"${podium_ranks_guest}\"")
endif()
string(REGEX MATCHALL "Player[12] [0-9.]+" ranked "${host_ranking_line}")
string(REGEX REPLACE " [0-9.]+" "" ranked "${ranked}")
string(REPLACE ";" ", " ranked "${ranked}")
if(NOT podium_ranks_host STREQUAL ranked)
  message(FATAL_ERROR "the podium ranks \"${podium_ranks_host}\", the race ranked \"${ranked}\"")
endif()
# Pick-ups the first player took (a magnet and a coin beside the second
# player), gone from the second player's road a moment into its race
# (pickup_after): the takes arrive in wall time, a few frames after
# they were made, and on an idle machine before that frame; on a loaded one
# a take may come later, which the log above still proves, and the picture
# then shows the moment before it.
string(FIND "${guest_log}" "\nRaceSession: race started\n" started)
if(started LESS 0)
  message(FATAL_ERROR "the second player's race never started; see ${WORK}/race/guest.log")
endif()
string(SUBSTRING "${guest_log}" ${started} -1 race_on)
value_of(race_frame "${race_on}" "frame ([0-9]+)")
math(EXPR pickup_frame "${race_frame} + ${pickup_after} - 2")
string(FIND "${guest_log}" "leaves this race" left)
if(left LESS 0)
  message(FATAL_ERROR "no pick-up left the second player's race")
endif()
string(SUBSTRING "${guest_log}" 0 ${left} before)
string(REGEX MATCHALL "frame [0-9]+" stamps "${before}")
list(GET stamps -1 last)
string(REPLACE "frame " "" last "${last}")
if(NOT last LESS pickup_frame)
  message(STATUS "the first take left the second player's race on frame ${last}, after the picture's ${pickup_frame}")
endif()
# Where the first player's racer stands on it follows states that cross in
# wall time, which a loaded machine delays by more than a racer's worth of
# pixels: the log above is the verdict on the takes, the picture shows the
# race as the reference does but for that racer and what it took.
compare_allowing(${WORK}/race/shots-guest/pickup.png ${REFERENCES}/sample-two-players-guest-pickup.png ${pickup_pixels} pickup)

# The host first: both rank it first, and both podiums and results show
# that order.
race(loopback hostfirst)
set(host_lane_on_guest 0)
expect_one_race(hostfirst)
expect_continued_alone(hostfirst)
if(NOT host_ranking_line MATCHES "^ranking Player1 ")
  message(FATAL_ERROR "the host-first race ranked \"${host_ranking_line}\"; see ${WORK}/hostfirst/host.log")
endif()
set(shots_run hostfirst)
foreach(role host guest)
  check_podium_and_results(${role})
  if(NOT podium_ranks_${role} STREQUAL "Player1, Player2")
    message(FATAL_ERROR "the ${role}'s host-first podium ranks \"${podium_ranks_${role}}\"")
  endif()
endforeach()
set(shots_run race)
set(host_lane_on_guest 2)
foreach(role host guest)
  expect_one_score(hostfirst ${role})
endforeach()
if(MODE STREQUAL "refresh")
  return()
endif()

# The first player far behind: the second's results wait for the podium
# that its time lets stand; the first's, after it, place it second.
race(loopback late)
expect_results_after_the_late_podium(late)
expect_the_late_podium_on_the_road(late)
expect("${host_log}" ${WORK}/late/host.log
  "RaceSession: two players ranking Player2 [0-9.]+, Player1 [0-9.]+\n"
  "RaceSession: two players podium ranks Player2, Player1\n"
  "RaceScreen: the results screen shown frame [0-9]+\n"
  "sample-scene reward badges tier [0-9]+ place 2 shown"
  "RaceSession: two players final score [0-9]+, place 2\n")
expect_continued_alone(late)

# The second player is gone mid-race: the first races on and names it.
race(kill kill)
expect("${host_log}" ${WORK}/kill/host.log
  "RaceSession: two players racer of Player2 spawned as PeerRacer_Player2"
  "sample-race two players released frame"
  "RaceSession: two players Player2 is gone; its racer leaves the race"
  "RaceSession: two players Player1 finished in [0-9.]+"
  "RaceSession: two players ranking Player1 [0-9.]+, Player2 gone"
  "RaceSession: two players podium ranks Player1\n"
  "sample-race results screen shown frame")

# The second player hangs mid-race: the first hears nothing from it for
# a while, ends the session, names it as gone and races on.
race(hang hang)
expect("${host_log}" ${WORK}/hang/host.log
  "sample-race two players released frame"
  "Bluetooth: peer 1 sent nothing for 5 seconds; the session with it ends"
  "RaceSession: two players Player2 is gone; its racer leaves the race"
  "RaceSession: two players Player1 finished in [0-9.]+"
  "RaceSession: two players ranking Player1 [0-9.]+, Player2 gone"
  "RaceSession: two players podium ranks Player1\n"
  "sample-race results screen shown frame")

# The second player is gone in the lobby: the first goes back to its menu
# and says so, and no race starts.
race(lobby-kill lobbykill)
expect("${host_log}" ${WORK}/lobbykill/host.log
  "TwoDeviceRaceMenu: lobby as player 1 frame"
  "Lobby: the peer was lost"
  "TwoDeviceRaceMenu: lobby closed, back to the menu \\(peer lost\\)"
  "TwoDeviceRaceMenu: told the player the other player was lost")
set(output "${host_log}")
expect_none(${WORK}/lobbykill/host.log "RaceSession: two players player" "RaceSession: race started")

# A third process sends both players, mid-race, what a third device might:
# the race goes on between the two alone, as it would have.
race(intruder intruder)
expect_one_race(intruder)
foreach(role host guest)
  if(${role}_log MATCHES "peer connected 3|Player3|intruder")
    message(FATAL_ERROR "the ${role} took the third process in; see ${WORK}/intruder/${role}.log")
  endif()
  # What it sent reached the player, which turned it away.
  if(NOT ${role}_log MATCHES "Nearby: a datagram from [0-9.]+ that belongs to no session was ignored")
    message(FATAL_ERROR "the third process's datagrams never reached the ${role}; see ${WORK}/intruder/${role}.log")
  endif()
endforeach()
