# The sample race is a contest: the computer racers ride at their drivers'
# own speeds from the asset table's stats. Two runs of the race (build/race)
# headless at a fixed step:
# - the scripted keys of the race (content/race/SampleRaceInput.txt), which
#   steer past every barrier: the player wins, and a computer racer is
#   less than 10 seconds short of the line as the player crosses it; a
#   computer racer uses its ability, another releases its charge, whose
#   boost raises its speed; a computer racer's meter is still filling as
#   the player wins;
# - a player who hits two obstacles (SampleRaceContestTwoHits.txt: the
#   barrier, a continue paid with the save's 2 gems, then the crates of
#   the fourth lane): the race ends with computer racers ahead of the
#   player in the ranking.
# Then a run on the race's level with its upgrade tuning giving the
# computer racers no charge on the race's difficulty (and the usual rate on
# every other): with the keys of the first run the computer racer whose
# meter was filling as the player won holds no charge, while the computer
# racers still use their abilities.
#   cmake -DPLAYER=<orvex-player> -DRACE=<race folder> -DINPUTS=<folder of
#         content/race's inputs> -DBUILDER=<orvex-content-builder> -DWORK=<scratch folder>
#         -P SampleRaceContest.cmake
# With GAME, the same race in the whole game instead (build/sample-game,
# raced from the menu; GAME_INPUTS the folder of content/menu's inputs):
# - content/menu/inputs/play-race.txt, which rides well: the player wins with a
#   computer racer less than 10 seconds short of the line;
# - play-race-two-hits.txt: the player rides through the anchored box spot
#   on the power-up piece (the box appears and the player takes it), then
#   into the barrier (a continue paid with the save's gems) and the crates of the fourth lane: the race ends with a
#   computer racer ahead of the player.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DGAME_INPUTS=<content/menu/inputs>
#         -DWORK=<scratch folder> -P SampleRaceContest.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

function(run_contest name input)
  set(folder ${RACE})
  if(ARGC GREATER 2)
    set(folder ${ARGV2})
  endif()
  set(WORK ${WORK}/${name})
  file(MAKE_DIRECTORY ${WORK}/home)
  run_headless_player("the race ${name}" ${folder} 2195 ${WORK}/race.log --input ${input})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The seconds each computer racer still riding is short of the line as the
# race ends, in centiseconds (CMake compares whole numbers).
function(gaps_of output var)
  string(REGEX MATCHALL "sample-powerups Computer[0-9] short of the line by [0-9.-]+ at speed [0-9.]+: [0-9.]+ s"
         lines "${output}")
  set(gaps)
  foreach(line IN LISTS lines)
    string(REGEX MATCH ": ([0-9]+)\\.([0-9]) s$" seconds "${line}")
    math(EXPR centis "${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2} * 10")
    list(APPEND gaps ${centis})
  endforeach()
  set(${var} ${gaps} PARENT_SCOPE)
endfunction()

# The player who steers well wins, a computer racer less than 10 s behind.
function(expect_close_win output log)
  if(NOT output MATCHES "sample-race place 1 frame")
    message(FATAL_ERROR "the player who steers well did not win; see ${log}")
  endif()
  gaps_of("${output}" gaps)
  list(LENGTH gaps riding)
  if(riding EQUAL 0)
    message(FATAL_ERROR "no computer racer was still riding as the player won; see ${log}")
  endif()
  list(SORT gaps COMPARE NATURAL)
  list(GET gaps 0 second)
  if(NOT second LESS 1000)
    message(FATAL_ERROR "the second is ${second} hundredths of a second behind the winner, not less than 10 s; see ${log}")
  endif()
  # The computer racers rode ahead of the player from the start gate: the
  # player passed them.
  if(NOT output MATCHES "sample-powerups standing Player,")
    message(FATAL_ERROR "the player does not stand first on the road as it wins; see ${log}")
  endif()
endfunction()

# The player knocked out twice: the race ends with the player placed behind
# a computer racer, who stands ahead of it on the road.
function(expect_passed output log)
  string(REGEX MATCHALL "sample-powerups Player knocked out frame" hits "${output}")
  list(LENGTH hits count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the player hit ${count} obstacles, not two; see ${log}")
  endif()
  if(NOT output MATCHES "AssetSetLoader: no continue; the race ends with the player placed ([0-9])\n"
     OR CMAKE_MATCH_1 LESS 2)
    message(FATAL_ERROR "the player who hit two obstacles was not placed behind a computer racer; see ${log}")
  endif()
  if(NOT output MATCHES "sample-powerups standing Computer[0-9],[^\n]*Player")
    message(FATAL_ERROR "no computer racer stands ahead of the player who hit two obstacles; see ${log}")
  endif()
endfunction()

if(DEFINED GAME)
  set(WORK ${WORK}/well)
  file(MAKE_DIRECTORY ${WORK}/home)
  run_headless_player("the whole game's race ridden well" ${GAME} 2994 ${WORK}/game.log
    --input ${GAME_INPUTS}/play-race.txt)
  expect_once_in_order("${output}" ${WORK}/game.log
    "LevelRaceLaunch: race starts: SampleRace"
    "sample-race released frame"
    "sample-race place 1 frame"
    "sample-race results frame")
  expect_race_level_up_once("${output}" ${WORK}/game.log classic tileset_race)
  expect_close_win("${output}" ${WORK}/game.log)
  expect_none(${WORK}/game.log "OpponentDriver: no stats for" "missed its reaction")

  get_filename_component(WORK ${WORK} DIRECTORY)
  set(WORK ${WORK}/two-hits)
  seed_balances(${WORK}/home 250 2)
  run_headless_player("the whole game's race with two hits" ${GAME} 1500 ${WORK}/game.log
    --input ${GAME_INPUTS}/play-race-two-hits.txt)
  expect_once_in_order("${output}" ${WORK}/game.log
    "LevelRaceLaunch: race starts: SampleRace"
    "sample-race left frame [0-9]+ from lane 1\n"
    "AnchoredBoxSpot: a box at Box Anchor frame [0-9]+\n"
    "PowerupBox: Player takes the box of Box Anchor frame [0-9]+\n"
    "sample-race continue panel continued frame"
    "sample-race results frame")
  expect_passed("${output}" ${WORK}/game.log)
  expect_none(${WORK}/game.log "AnchoredBoxSpot: the power-up manager has no box" "missed its reaction")
  return()
endif()

run_contest(steered ${INPUTS}/SampleRaceInput.txt)
set(log ${WORK}/steered/race.log)
expect_close_win("${output}" ${log})
# What the game's computer racers do with their stats' uses.
if(NOT output MATCHES "OpponentAbilityUser: Computer[0-9] uses its ability, 0 left\n")
  message(FATAL_ERROR "no computer racer used its ability; see ${log}")
endif()
if(NOT output MATCHES "OpponentChargeReleaser: Computer[0-9] releases its charge, 0 left\n")
  message(FATAL_ERROR "no computer racer released its charge; see ${log}")
endif()
if(NOT output MATCHES "OpponentDriver: (Computer[0-9])'s boost raised its speed from ([0-9]+)\\.[0-9] to ([0-9]+)\\.[0-9]\n")
  message(FATAL_ERROR "no computer racer's boost raised its speed; see ${log}")
endif()
if(NOT CMAKE_MATCH_3 GREATER CMAKE_MATCH_2)
  message(FATAL_ERROR "${CMAKE_MATCH_1}'s boost took it from ${CMAKE_MATCH_2} to ${CMAKE_MATCH_3}; see ${log}")
endif()
expect_none(${log} "OpponentDriver: no stats for" "missed its reaction")
# A computer racer whose meter is still filling as the player wins: the
# scene's upgrade tuning gives it its charge rate.
if(NOT output MATCHES "sample-powerups (Computer[0-9]) charge at the line 0\\.[0-9]*[1-9][0-9]* frame")
  message(FATAL_ERROR "no computer racer's charge was filling as the race ended; see ${log}")
endif()
set(filling ${CMAKE_MATCH_1})

seed_balances(${WORK}/two-hits/home 0 2)
run_contest(two-hits ${CMAKE_CURRENT_LIST_DIR}/SampleRaceContestTwoHits.txt)
set(log ${WORK}/two-hits/race.log)
expect_passed("${output}" ${log})

# The race's level with the computer racers' charge rate of its difficulty
# (4) at 0, built into a copy of the race's folder.
set(tuned ${WORK}/tuned-race)
file(COPY ${RACE}/ DESTINATION ${tuned})
file(READ ${RACE}/SampleRace.description level)
file(RELATIVE_PATH back ${tuned} ${RACE})
string(REPLACE "text \"../" "text \"${back}/../" level "${level}")
set(rates "  opponentFillRates = [1, 1, 1, 1, 1, 1, 1]\n")
string(FIND "${level}" "${rates}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the race's level no longer holds the computer racers' charge rates the tuned race changes")
endif()
string(REPLACE "${rates}" "  opponentFillRates = [1, 1, 1, 1, 0, 1, 1]\n" level "${level}")
file(WRITE ${tuned}/SampleRace.description "${level}")
execute_process(COMMAND ${BUILDER} build --scripts ${tuned}/Data Assembly-CSharp.dll,SampleRace.dll
  ${tuned}/SampleRace.description ${tuned}/Data RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tuned race's level did not build (${result}):\n${built}")
endif()
run_contest(tuned ${INPUTS}/SampleRaceInput.txt ${tuned})
set(log ${WORK}/tuned/race.log)
if(NOT output MATCHES "OpponentAbilityUser: Computer[0-9] uses its ability, 0 left\n")
  message(FATAL_ERROR "no computer racer used its ability in the tuned race; see ${log}")
endif()
if(NOT output MATCHES "sample-powerups ${filling} charge at the line 0\\.00 frame")
  message(FATAL_ERROR "${filling}'s charge filled without a charge rate; see ${log}")
endif()
expect_none(${log} "OpponentDriver: no stats for" "missed its reaction")
