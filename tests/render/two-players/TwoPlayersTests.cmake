# The two-player tests beyond the reference pictures' race.

# `make play-lan` headless, through the Makefile's own recipe.
add_test(NAME render.MakePlayLanRacesTwoPlayersHeadlessToTheResults
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/play-lan -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersPlayLan.cmake)
# Its players keep to the wall clock, two runs side by side (four players,
# four of ctest's jobs: tests/render/CMakeLists.txt): about a minute and a half.
set_tests_properties(render.MakePlayLanRacesTwoPlayersHeadlessToTheResults
  PROPERTIES LABELS "render;game;network" TIMEOUT 300 COST 100 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# two_players_picture_test(NAME SCRIPT WORK COST PROCESSORS): two players run
# by two-players.sh through SCRIPT, whose pictures it compares (the sample
# level's refresh redraws them), on the wall clock.
macro(two_players_picture_test name script work cost processors)
  set(two_players_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/lan -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/two-players/two-players.sh
    -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/two-players
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${work} -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/${script})
  list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${two_players_arguments})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DMODE=compare ${two_players_arguments})
  set_tests_properties(${name} PROPERTIES LABELS "render;game;network" TIMEOUT 300 COST ${cost}
    PROCESSORS ${processors} ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
endmacro()

# The second player leaves mid-race: the first player's HUD says so, in
# English and German (pictures sample-two-players-host-peer-left*.png). Four
# players, two races side by side: about a minute.
orvex_stopped_player_test(NAME render.TwoPlayersPeerLeavingMidRaceIsToldOnTheHud
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersPeerLeaves.cmake
  ARGUMENTS -DMODE=compare -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/lan -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/two-players/two-players.sh
    -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/two-players
  WORK ${CMAKE_CURRENT_BINARY_DIR}/two-players-peer-leaves-stopped LABELS "render;network")
two_players_picture_test(render.TwoPlayersPeerLeavingMidRaceIsToldOnTheHud TwoPlayersPeerLeaves.cmake
  two-players-peer-leaves 100 4)
# The lobby on 640x480 screens: its words grow with the screen, in English
# and German (pictures sample-two-players-*-lobby-640*.png). Four players, two
# meetings side by side: half a minute.
two_players_picture_test(render.TwoPlayersLobbyWordsGrowWithTheScreen TwoPlayersLobbyLarge.cmake
  two-players-lobby-large 60 4)
# Both players host the ridge duel: they meet in the lobby over the duel
# and race the ridge (pictures sample-two-players-duel-host-*.png). Two
# players through the map to the race: about a minute.
orvex_stopped_player_test(NAME render.TwoPlayersHostTheRidgeDuelAndRaceItTogether
  SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersDuelHost.cmake
  ARGUMENTS -DMODE=compare -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/lan -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/two-players/two-players.sh
    -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/two-players
  WORK ${CMAKE_CURRENT_BINARY_DIR}/two-players-duel-host-stopped LABELS "render;network")
two_players_picture_test(render.TwoPlayersHostTheRidgeDuelAndRaceItTogether TwoPlayersDuelHost.cmake
  two-players-duel-host 80 2)

# The ridge duel's first player finishes well behind the second, whose
# podium waits for its time and then stands on the ridge road as the
# first's does. Two players through the map to the finish: two minutes.
add_test(NAME render.TwoPlayersDuelsLatePodiumStandsOnTheRoad
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
    -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/two-players/two-players.sh -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two-players-duel-late -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersDuelLate.cmake)
set_tests_properties(render.TwoPlayersDuelsLatePodiumStandsOnTheRoad
  PROPERTIES LABELS "render;game;network" TIMEOUT 300 COST 100 PROCESSORS 2 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The first player fires its projectile beside the second, whose game
# shows a copy of it that the first's moves carry along and that goes with
# the first's flight. Two players to a moment after the flight: about a
# minute.
add_test(NAME render.TwoPlayersFiredProjectileFliesOnTheOtherDeviceTooAndGoesWithItsFlight
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
    -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/two-players/two-players.sh -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two-players-fire -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersFire.cmake)
set_tests_properties(render.TwoPlayersFiredProjectileFliesOnTheOtherDeviceTooAndGoesWithItsFlight
  PROPERTIES LABELS "render;game;network" TIMEOUT 300 COST 60 PROCESSORS 2 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The first player's game loses the focus mid-race, a moment and long, or
# its player pauses so long that the second has gone on from its results:
# the session holds, or both games name the one winner. Three pairs side
# by side (six players): about two and a half minutes.
add_test(NAME render.TwoPlayersWindowAwayKeepsOrLosesTheSessionAlike
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/lan -DRUNNER=${CMAKE_CURRENT_SOURCE_DIR}/two-players/two-players.sh
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two-players-away -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersAway.cmake)
set_tests_properties(render.TwoPlayersWindowAwayKeepsOrLosesTheSessionAlike
  PROPERTIES LABELS "render;game;network" TIMEOUT 300 COST 100 PROCESSORS 6 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# One player alone: the menu says it looks for the other player, and the
# notice's close stops looking (pictures sample-two-players-alone-*.png).
set(alone_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DINPUT=${PROJECT_SOURCE_DIR}/content/lan/alone.txt -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
  -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/two-players -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two-players-alone
  -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersAlone.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${alone_arguments})
add_test(NAME render.TwoPlayersAloneAreToldTheGameLooksAndMayStop COMMAND ${CMAKE_COMMAND} -DMODE=compare ${alone_arguments})
set_tests_properties(render.TwoPlayersAloneAreToldTheGameLooksAndMayStop
  PROPERTIES LABELS "render;game;network" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The two-device race is the game's: the content holds no multiplayer code
# and writes no racer's position.
foreach(check multiplayer racers)
  if(check STREQUAL "multiplayer")
    set(name render.SampleContentHoldsNoMultiplayerCode)
    set(labels "render;game;network")
  else()
    set(name render.SampleContentWritesNoRacersPosition)
    set(labels "render;game")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DCHECK=${check}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersContentCheck.cmake)
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  # A planted script doing that work, in a tree of its own, must fail the check naming its line.
  set(planted ${CMAKE_CURRENT_BINARY_DIR}/content-check-${check})
  if(check STREQUAL "multiplayer")
    set(line "        MultiplayerState.seed = 7;")
  else()
    set(line "        racer.transform.position = start;")
  endif()
  file(WRITE ${planted}/content/race/scripts/Planted.cs "public class Planted\n{\n    void Start()\n    {\n${line}\n    }\n}\n")
  # The message may be wrapped between any of its words (the line's ";" ends a list item there).
  string(REGEX REPLACE ";$" "" says "content/race/scripts/Planted.cs:5: ${line}")
  string(REGEX REPLACE " +" "[\n ]+" says "${says}")
  add_test(NAME ${name}.FailsOnAPlantedScript
    COMMAND ${CMAKE_COMMAND} "-DSAYS=${says}"
      "-DCHECK=${CMAKE_COMMAND};-DSOURCE=${planted};-DCHECK=${check};-P;${CMAKE_CURRENT_SOURCE_DIR}/two-players/TwoPlayersContentCheck.cmake"
      -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
  set_tests_properties(${name}.FailsOnAPlantedScript PROPERTIES LABELS "${labels}")
endforeach()

# The two-player runs' checks of the pictures whose other device crosses in
# wall time: a black frame, the menu or another screen where theirs should
# be fails each, saying so (the message may be wrapped between any of its
# words); the picture itself passes.
# Cases: name, check, planted frame (of this folder, menu/ or "black"),
# reference, the part the check leaves out or cuts.
set(two_players_pictures ${CMAKE_CURRENT_SOURCE_DIR}/two-players)
foreach(case "guest-lobby|compare_masked|sample-two-players-guest-lobby.png|sample-two-players-guest-lobby.png|guest_lobby_countdown"
             "guest-lobby-black|compare_masked|black|sample-two-players-guest-lobby.png|guest_lobby_countdown"
             "guest-lobby-menu|compare_masked|../menu/sample-game-menu.png|sample-two-players-guest-lobby.png|guest_lobby_countdown"
             "guest-lobby-hosts|compare_masked|sample-two-players-host-lobby.png|sample-two-players-guest-lobby.png|guest_lobby_countdown"
             "pickup|compare_allowing|sample-two-players-guest-pickup.png|sample-two-players-guest-pickup.png|pickup_pixels"
             "pickup-black|compare_allowing|black|sample-two-players-guest-pickup.png|pickup_pixels"
             "pickup-menu|compare_allowing|../menu/sample-game-menu.png|sample-two-players-guest-pickup.png|pickup_pixels"
             "pickup-lobby|compare_allowing|sample-two-players-guest-lobby.png|sample-two-players-guest-pickup.png|pickup_pixels"
             "duel-race|compare_part|sample-two-players-duel-host-race.png|sample-two-players-duel-host-race.png|steering_arrow"
             "duel-race-black|compare_part|black|sample-two-players-duel-host-race.png|steering_arrow"
             "duel-race-menu|compare_part|sample-two-players-duel-host-menu.png|sample-two-players-duel-host-race.png|steering_arrow"
             "duel-race-lobby|compare_part|sample-two-players-duel-host-lobby.png|sample-two-players-duel-host-race.png|steering_arrow")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 check)
  list(GET case 2 shot)
  list(GET case 3 reference)
  list(GET case 4 part)
  if(NOT shot STREQUAL "black")
    set(shot ${two_players_pictures}/${shot})
  endif()
  set(arguments -DCHECK=${check} -DSHOT=${shot} -DREFERENCE=${two_players_pictures}/${reference} -DPART=${part}
    -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two-players-picture-checks/${name})
  if(name STREQUAL "guest-lobby" OR name STREQUAL "pickup" OR name STREQUAL "duel-race")
    set(test render.TwoPlayersPictureChecksTakeTheirPicture.${name})
    add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} ${arguments} -P ${two_players_pictures}/TwoPlayersPictureCheck.cmake)
  else()
    set(test render.TwoPlayersPictureChecksFailAPlantedFrame.${name})
    list(JOIN arguments ";" arguments)
    add_test(NAME ${test}
      COMMAND ${CMAKE_COMMAND} "-DSAYS=does[\n ]+not[\n ]+match"
        "-DCHECK=${CMAKE_COMMAND};${arguments};-P;${two_players_pictures}/TwoPlayersPictureCheck.cmake"
        -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
  endif()
  set_tests_properties(${test} PROPERTIES LABELS render)
endforeach()
