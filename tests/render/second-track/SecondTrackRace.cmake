# The second track, whose road the game's world-section manager lays from
# the sections' bundle as the level progress moves on.
# Runs the sample game (build/sample-game) headless at a fixed step with
# content/track2/play-map-ridge.txt: through the world map's fourth coast
# race into the second track, its race started by the game's chain (the
# session's set-up finds its start on the first section, the intro, the
# countdown's go), its sections laid end to end, the pieces on
# them acting (the lane-change and jump-arc coin rows laid, the launch pad
# launching the player, the ground giving way under the player, the
# gate's spinners turning, the straight's lantern bursting, the start's
# lights stepping through their frames), a blimp drifting over the ridge, the
# player first over the line and the results; every frame of the race's
# first second a lit 3D view; pictures of the start, the grid (seen
# through the camera director's own camera), the jump-arc coins, the launch pad just ahead, the collapsing zones, the
# straight's lanterns ahead and the chase's crate beside the road (the race's
# group holds the contact mission), each keyed to the race's logged start, and of the track's two messages over
# the results, keyed to them (MODE=compare checks them, MODE=refresh
# stores them). Then the second
# track on its own (build/track2, copied) with its sections' bundle made
# without one piece: that piece is named in one error and left out, the
# road goes on without a gap and the race still finishes; and with the
# bundle damaged: one error, no road, no race, no crash. The race again
# from its results lays its road again. Then the duel on it
# from the map (content/track2/play-map-duel.txt): the duel controller's race
# button opens the countdown, whose go starts the duel, to its winner and the
# results (a tap on the HUD's ability button on the way leaves the duel
# alone), a picture of its result; and, after taps and swipes all over
# the road that steer and leave it alone, the duel left by the
# controller's leave button in the corner over the sky, back to the menu
# through its overlay's fade (a picture of the duel's controls, and of the
# race fading and covered on the way). Last, the whole game with the sections'
# bundle cut off: one error, back to the menu with a message.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DGAME=<game folder> -DTRACK=<second track's folder> -DSOURCES=<content/track2>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SecondTrackRace.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(piece_length 120)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "SectionBundles: the (bundle ridge_sections lacks the piece RidgeGate|sections. bundle [^\n]*ridge_sections.bundle is damaged)|Asset bundle is incomplete|The orvex3d file is not a valid asset bundle")
include(${CMAKE_CURRENT_LIST_DIR}/SecondTrackFence.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SecondTrackFork.cmake)

# The sections placed, in order, end to end from the origin: each one
# piece length past the one before.
function(expect_road_without_gaps output log min_count)
  string(REGEX MATCHALL "IndexedChoice: placed [A-Za-z]+ at [0-9]+" placed "${output}")
  list(LENGTH placed count)
  if(count LESS min_count)
    message(FATAL_ERROR "only ${count} sections were placed, not ${min_count}; see ${log}")
  endif()
  set(expected 0)
  set(names "")
  foreach(line IN LISTS placed)
    string(REGEX MATCH "placed ([A-Za-z]+) at ([0-9]+)" _ "${line}")
    if(NOT CMAKE_MATCH_2 EQUAL expected)
      message(FATAL_ERROR "${CMAKE_MATCH_1} was placed at ${CMAKE_MATCH_2}, not ${expected}: the road has a gap; see ${log}")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
    math(EXPR expected "${expected} + ${piece_length}")
  endforeach()
  set(names "${names}" PARENT_SCOPE)
endfunction()

# Through the map into the second track, to the results.
# The pictures' frames count from the race's start, the script's first
# awaited line.
# The go protects the player, which blinks: the start is shot where it shows.
# The finish shot (the player crosses the line in the leftmost lane 1931
# frames in) is pictured halfway through.
screenshot_arguments(shots second-track start:39@1 jump-arc-coins:305@1 launch-pad:422@1 collapsing-zone:617@1 lanterns:985@1
  crate:1250@1 finish-shot:1948@1 message:170@2 next-message:230@2)
# Every frame of the race's first second, from the go on; the grid's
# picture (while the start gate has the main camera off) and the start's
# are two of them.
set(first_second)
foreach(frame RANGE 1 60)
  if(frame EQUAL 9)
    set(picture ${WORK}/second-track-grid.png)
  elseif(frame EQUAL 39)
    set(picture ${WORK}/second-track-start.png)
  else()
    set(picture ${WORK}/first-second-${frame}.png)
  endif()
  if(NOT frame EQUAL 39)
    list(APPEND shots --screenshot ${frame}@1:${picture})
  endif()
  list(APPEND first_second ${picture})
endforeach()
set(log ${WORK}/map-ridge.log)
run_headless_player("the second track from the map" ${GAME} 3800 ${log} --input ${SOURCES}/play-map-ridge.txt ${shots})
set(allowed "start-up: loading complete|Error loading photo for player: no picture")
expect_no_complaints_but("the game" "${allowed}" ${log})
# Nor does the engine complain of the level's data as it reads it.
expect_none(${log} "was read where an? [A-Za-z]+ is expected")
expect_race_level_up_once("${output}" ${log} classic ridge_sections)
expect_once_in_order("${output}" ${log}
  "ContentMapNode: entering ridge_run "
  "LevelRaceLaunch: race starts: SecondTrack\n"
  "IndexedChoice: world ridge starts at section 0\n"
  "LevelProgress: starting on section ridge with 4 pieces ahead\n"
  "IndexedChoice: placed RidgeStart at 0, 1 live"
  "second-track racers 4 on section RidgeStart\n"
  # The map's mission group, set up as the level woke, is written before the save is read again.
  "RaceSession: the missions' owed save written before the save is read again\n"
  "LaneChangeCoinSpawner: 8 coins from lane 1 into the next at 140\n"
  "JumpArcCoinSpawner: 7 coins over a jump 10 long and 1\\.5 high, its top at \\(4\\.5, 1\\.5, 200\\)\n"
  "IndexedChoice: placed RidgeCollapse at 360, 4 live"
  "AssetSetLoader: the race is handed over; the intro plays\n"
  "AssetSetLoader: the intro is over; the countdown opens\n"
  "CountdownPanel: 3 frame [0-9]+\n"
  "CountdownPanel: go frame [0-9]+\n"
  "RaceSession: race started\n"
  "second-track started frame [0-9]+\n"
  "second-track right frame [0-9]+ from lane 1\n"
  "second-track left frame [0-9]+ from lane 2\n"
  # The action key pressed before the pad: its tap spawner makes a flare.
  "second-track a tap made Tap Flare\\(Clone\\) frame [0-9]+\n"
  "BoostLaunchPad: Boost Launch Pad at 280 launches Player 3 high\n"
  "second-track left frame [0-9]+ from lane 1\n"
  "CollapsingSurfaceZone: Collapse Zone at 410 gives way under Player\n"
  "second-track finish 1 Player frame"
  "second-track podium frame"
  "second-track results frame")
# Its results rank the player among the friends, as the first track's do.
expect_once_in_order("${output}" ${log} "second-track results frame" "FriendsRankingList: ranked 1\n")
# The ridge race plays its own mission group, whose last mission is the
# contact one: the chase's crate is there (its chance drawn in this run).
expect_once_in_order("${output}" ${log}
  "RaceBriefingPanel: objectives of mission 'map_ridge'\n"
  "ContentMapNode: entering ridge_run ")
if(NOT output MATCHES "MissionGatedObject: Contact Crate is the contact mission's; shown\n")
  message(FATAL_ERROR "the chase's crate is not there; see ${log}")
endif()
expect_none(${log} "Contact Crate waits for the contact mission")
# The straight's lanterns: the one in the player's lane bursts as the player
# rides into it (the game's tag trigger destroyer), the computer racers'
# stay; the blimp over the ridge drifts along the road (the game's constant
# mover).
expect_once_in_order("${output}" ${log}
  "RaceSession: race started\n"
  "second-track a lantern over x -?[0-9]\\.[0-9] on RidgeStraight burst frame [0-9]+\n"
  "second-track finish 1 Player frame")
expect_matches(bursts "${output}" "second-track a lantern over x [^\n]* burst" 1
  "a lantern burst (only the player's lane's should)" ${log})
expect_once_in_order("${output}" ${log} "second-track the blimp drifted 30 along the road frame [0-9]+\n")
# The start's lights: the game's texture sheet animator steps through their
# four frames.
expect_once_in_order("${output}" ${log} "second-track the start lights showed each of their 4 frames frame [0-9]+\n")
# Each gate section laid has its scenery inventoried by the game's scene
# content collector as the world-section manager lays it: the pole and two
# pennants, two meshes, three materials; the gates removed meanwhile no
# longer count among the collectors' objects.
string(REGEX MATCHALL "IndexedChoice: placed RidgeGate at" gates "${output}")
string(REGEX MATCHALL "SceneContentCollector: Gate Scenery on [^\n]*" collected "${output}")
list(LENGTH gates gate_count)
list(LENGTH collected collected_count)
list(REMOVE_DUPLICATES collected)
if(gate_count LESS 2 OR NOT collected_count EQUAL gate_count OR NOT collected STREQUAL
   "SceneContentCollector: Gate Scenery on RidgeGate gathers 3 objects, 2 meshes in 3 material groups, and the registered collectors hold 3")
  message(FATAL_ERROR "the gates' scenery was not inventoried once a gate (${gate_count} gates): \"${collected}\"; see ${log}")
endif()
# The racer registry takes the racers the track's bundle makes: each
# computer racer is handed to its driver, and every racer is ready before
# the race starts.
expect_once_in_order("${output}" ${log}
  "second-track racers 4 on section RidgeStart\n"
  "RacerRegistry: 4 racers are ready\n"
  "RaceSession: race started\n")
foreach(computer 1 2 3)
  expect_once_in_order("${output}" ${log}
    "second-track racers 4 on section RidgeStart\n"
    "RacerRegistry: Computer${computer} is handed to its driver\n"
    "RaceSession: race started\n")
endforeach()
# The record list's messages, read at start-up from the text pack, follow
# the results once the record's popup has gone: the message queue shows
# them one at a time, the second only once the first's close is tapped,
# 200 frames after the results.
set(first_message "Collect coins on every run: the shop turns them into boosts\\.")
set(second_message "Swipe left or right to change lanes, up to jump over a barrier\\.")
expect_once_in_order("${output}" ${log}
  "second-track results frame"
  "sample-race record popup shown frame"
  "second-track the message queue shows \"${first_message}\" frame"
  "sample-race record popup closed frame"
  "second-track the message queue shows \"${second_message}\" frame")
logged_frame(results "${output}" "second-track results" "the race had no results" ${log})
logged_frame(record_closed "${output}" "sample-race record popup closed" "the record's popup did not close" ${log})
logged_frame(first "${output}" "second-track the message queue shows \"${first_message}\"" "no first message" ${log})
logged_frame(second "${output}" "second-track the message queue shows \"${second_message}\"" "no second message" ${log})
math(EXPR second_after "${second} - ${results}")
if(NOT first EQUAL record_closed OR second_after LESS 200)
  message(FATAL_ERROR "the messages showed at ${first} and ${second}, not as the record's popup closed (${record_closed}) and after the first's close (${results} + 200); see ${log}")
endif()
# The computer racers ease off for good once one rides through the gate's zone.
expect_once_in_order("${output}" ${log}
  "RaceSession: race started\n"
  "second-track a computer racer rode through the opponent zone: the computer racers ease off frame [0-9]+\n"
  "second-track results frame")
# The gate's prize: drawn among the computer racers, the one drawn last
# decides; the unlocked ownable is in the save.
expect_once_in_order("${output}" ${log}
  "RaceSession: race started\n"
  "Random grant: Player unlocks ridge_prize_c\n"
  "second-track results frame")
file(STRINGS ${WORK}/home/Preferences/UserDefaults.txt owned REGEX "\townedCatalogIds\t")
if(NOT owned MATCHES "\\[\"ridge_prize_c\"\\]$")
  message(FATAL_ERROR "the gate's prize is not in the save (${owned}); see ${WORK}/home/Preferences/UserDefaults.txt")
endif()
expect_once_in_order("${output}" ${log}
  "RaceSession: race started\n"
  "second-track the mission tracker counts the mission trigger \"ridge_gate\" frame"
  "second-track the mission tracker counts the mission trigger \"\" frame"
  "second-track results frame")
# The track's companions: the camera nudge on the first section pushes
# the camera rig's inner part by the curve's whole height before the race,
# the spectator's sparkler plays from the start, the last lane change's key
# pushes the loose cart left, the player rides through the straight's
# mirror gate and the nudge on the next start section, laid past the fork,
# pushes the rig again.
expect_once_in_order("${output}" ${log}
  "second-track the camera nudge 75 from the rig pushed its Rig by 1\\.0 to 1\\.0 frame [0-9]+\n"
  "second-track started frame [0-9]+\n"
  "second-track the spectator's Spectator Sparkler plays again as the race resumes frame [0-9]+\n"
  "second-track left frame [0-9]+ from lane 1\n"
  "second-track the loose cart is pushed left by a steering key frame [0-9]+\n"
  "PlayerMirrorTrigger: Mirror Gate hands Player's Lane[0-9] to Mirror Drone A and Mirror Drone B\n"
  "second-track the camera nudge 1035 from the rig pushed its Rig by 11\\.8 to 11\\.8 frame [0-9]+\n"
  "second-track results frame")
# The race's first tile-set transition hands the world's track pieces to the
# environment builder; the road the level laid is long enough already.
# Once the race is loaded the beacon beside the grid drifts into the tint
# zone, which tints its panel the beacon's orange before the countdown.
expect_once_in_order("${output}" ${log}
  "TilesetTransitionManager: the 1 track pieces of ridge go to the environment builder, 5 to lay out from the current one\n"
  "EnvironmentBuilder: laid out 4 steps over 1 pieces, 4 handed to the track, 0 empty\n"
  "TintZone: Tint Beacon tints 1 of the 1 renderers of Tint Zone \\(1.00, 0.50, 0.10\\)\n"
  "CountdownPanel: 3 frame [0-9]+\n"
  "second-track results frame")
# The start banner shows one of its named styles, the world-section
# manager's next each time its piece is laid; the chase's fence chain lays
# its pieces ahead of the player.
expect_once_in_order("${output}" ${log}
  "IndexedChoice: Start Banner of RidgeStart shows StyleA\n"
  "second-track the start banner at 0 shows StyleA of its 7 styles frame"
  "IndexedChoice: Start Banner of RidgeStart shows StyleB\n"
  "second-track the start banner at 960 shows StyleB of its 7 styles frame"
  "second-track results frame")
# The countdown's go sounds the start's horn on the first of its two
# sources; the chase's start zone raises the lift gate to its top; the
# spectator's sparkler scrolls its sparks' texture.
expect_once_in_order("${output}" ${log}
  "CountdownPanel: go frame [0-9]+\n"
  "RaceStartSound: the race starts: Launch Horn sounds launch on 1 of its 2 sources frame [0-9]+\n"
  "TweenStartTrigger: Chase Start sends Lift Gate to Lift Gate Top in 1.5 s\n"
  "second-track Lift Gate reached its place frame [0-9]+\n"
  "second-track results frame")
expect_once_in_order("${output}" ${log}
  "ParticleTextureScroller: Spectator Sparkler's texture has scrolled a whole turn frame [0-9]+\n"
  "second-track results frame")
expect_fence_chain("${output}" ${log})
expect_fork("${output}" ${log})
expect_road_without_gaps("${output}" ${log} 10)
# At most five sections live: each placed from the sixth on (six live
# until the placement trims) removes the oldest.
string(REGEX MATCHALL "IndexedChoice: placed [A-Za-z]+ at [0-9]+, [0-9]+ live" live "${output}")
list(TRANSFORM live REPLACE ".* at [0-9]+, ([0-9]+) live" "\\1")
list(SUBLIST live 0 7 live)
if(NOT live STREQUAL "1;2;3;4;5;6;6")
  message(FATAL_ERROR "the live sections went \"${live}\", not up to five and one placed; see ${log}")
endif()
expect_none(${log} "SectionBundles:" "lane ends here" "sample-race launched")
# The lane changes land 217 and 327 frames into the race, however long the
# map, the loading and the countdown took.
logged_frame(started "${output}" "second-track started" "the race did not start" ${log})
string(REGEX MATCH "second-track right frame ([0-9]+) " _ "${output}")
math(EXPR right "${CMAKE_MATCH_1} - ${started}")
string(REGEX MATCH "second-track left frame ([0-9]+) " _ "${output}")
math(EXPR left "${CMAKE_MATCH_1} - ${started}")
if(NOT right EQUAL 217 OR NOT left EQUAL 327)
  message(FATAL_ERROR "the player steered ${right} and ${left} frames into the race, not 217 and 327; see ${log}")
endif()
# The gate's spinners turn.
if(NOT output MATCHES "SimpleAxisRotator: Gate Spinner turns about y at 90 degrees a second\n")
  message(FATAL_ERROR "the gate's spinners do not turn; see ${log}")
endif()
# The player rides into the lane-change coins' lane and takes a coin there.
if(NOT output MATCHES "sample-powerups Player credited a coin in lane 2 ")
  message(FATAL_ERROR "the player took none of the lane-change coins; see ${log}")
endif()
# The camera director's own view shows the grid while the main camera is
# off, so each frame of the first second shows the sky (below the start
# gate's beam) over the lit ground beside the road, where no HUD control
# lies.
expect_once_in_order("${output}" ${log}
  "second-track started frame [0-9]+\n"
  "CameraDirector: the grid shows through GridView frame [0-9]+\n"
  "CameraDirector: the race camera takes the picture back frame [0-9]+\n")
foreach(picture IN LISTS first_second)
  execute_process(COMMAND ${COMPARE} --darker 0,110,60,30:40,32,80,20 ${picture}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "a frame of the second track's first second shows no lit 3D view: ${compared}")
  endif()
endforeach()
foreach(picture start grid jump-arc-coins launch-pad collapsing-zone lanterns crate message next-message finish-shot)
  check_picture(${WORK}/second-track-${picture}.png ${REFERENCES}/second-track-${picture}.png)
endforeach()

# The race again from its results (past the track's two messages): the
# level loads afresh on the sections' bundle the loader kept, and lays its
# road from the start again. It plays in German, whose second message wraps
# to three lines: they stand above the message's bar.
game_language(de)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
file(READ ${SOURCES}/play-map-ridge.txt again_input)
file(WRITE ${WORK}/map-ridge-again.txt "${again_input}"
  "# the second message's close (160, 143), then the results' Again (100, 190)\n"
  "300 touch 5 began 160 143\n302 touch 5 ended 160 143\n400 touch 6 began 100 190\n402 touch 6 ended 100 190\n"
  "after \"RaceSession: the race again on a new SecondTrack\"\nafter \"RaceSession: race started\"\n30 quit\n")
set(log ${WORK}/map-ridge-again.log)
run_headless_player("the second track again" ${GAME} 5000 ${log} --input ${WORK}/map-ridge-again.txt
  --screenshot 230@2:${WORK}/second-track-next-message-de.png)
game_language(en)
expect_no_complaints_but("the race again" "${allowed}" ${log})
expect_none(${log} "SectionBundles:" "can't be loaded" "RaceSession: quitting to the menu")
expect_once_in_order("${output}" ${log} "second-track results frame" "RaceSession: the race again on a new SecondTrack\n")
string(FIND "${output}" "RaceSession: the race again on a new SecondTrack" again_at)
string(SUBSTRING "${output}" ${again_at} -1 again)
expect_once_in_order("${again}" ${log}
  "IndexedChoice: world ridge starts at section 0\n"
  "IndexedChoice: placed RidgeStart at 0, 1 live"
  "IndexedChoice: placed RidgeCollapse at 360, 4 live"
  "RaceSession: race started\n")
check_picture(${WORK}/second-track-next-message-de.png ${REFERENCES}/second-track-next-message-de.png)

# The duel on the second track from the map (content/track2/play-map-duel.txt):
# the game's duel controller's race button starts it, the player and one
# computer racer race, the first arrival is the duel's winner, the results.
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
screenshot_arguments(shots second-track duel-result:120@3)
set(log ${WORK}/map-duel.log)
run_headless_player("the duel on the second track from the map" ${GAME} 3800 ${log} --input ${SOURCES}/play-map-duel.txt ${shots})
expect_no_complaints_but("the duel" "${allowed}" ${log})
# On the ridge road the duel plays the ridge's mission group, so its
# briefing speaks of the ridge's coins, not the coast's.
expect_once_in_order("${output}" ${log}
  "RaceBriefingPanel: objectives of mission 'map_ridge'\n"
  "ContentMapNode: entering ridge_duel "
  "LevelRaceLaunch: race starts: SecondTrackDuel\n"
  "IndexedChoice: world ridge starts at section 0\n"
  "second-track racers 2 on section RidgeStart\n"
  "AssetSetLoader: the race is handed over; the intro plays\n"
  "DuelRaceController: the race waits for its race button\n"
  "DuelRaceController: race button pressed\n"
  "AssetSetLoader: the intro is over; the countdown opens\n"
  "CountdownPanel: go frame [0-9]+\n"
  "RaceSession: race started\n"
  "second-track started frame"
  "second-track finish 1 Player frame"
  "second-track duel won by Player frame"
  "DuelRaceController: the podium stands; its leave button goes\n"
  "second-track results frame")
# The mirror gate hands its drones to the duel's controller, whose opening
# zone further on shows them.
expect_once_in_order("${output}" ${log}
  "second-track started frame"
  "PlayerMirrorTrigger: Mirror Gate hands Player's Lane[0-9] to Mirror Drone A and Mirror Drone B; the duel holds them\n"
  "DuelRaceController: the track opens\n"
  "second-track finish 1 Player frame")
expect_road_without_gaps("${output}" ${log} 10)
# The tap on the HUD's ability button once the duel runs lands on the
# button's tap area as the HUD log places it (screen pixels from the bottom
# left of the 320 x 240 screen) and does not leave the duel.
file(STRINGS ${SOURCES}/play-map-duel.txt button_tap REGEX "^[0-9]+ touch 5 began ")
if(NOT button_tap MATCHES " began ([0-9]+) ([0-9]+)$")
  message(FATAL_ERROR "play-map-duel.txt has no tap on the ability button")
endif()
set(tap_x ${CMAKE_MATCH_1})
math(EXPR tap_y "240 - ${CMAKE_MATCH_2}")
if(NOT output MATCHES "sample-hud tap area Ability Button Trigger at ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+) frame")
  message(FATAL_ERROR "the duel's HUD showed no ability button to tap; see ${log}")
endif()
if(tap_x LESS CMAKE_MATCH_1 OR tap_x GREATER CMAKE_MATCH_3 OR tap_y LESS CMAKE_MATCH_2 OR tap_y GREATER CMAKE_MATCH_4)
  message(FATAL_ERROR "the duel's tap (${tap_x} ${tap_y}) misses the ability button (${CMAKE_MATCH_1} ${CMAKE_MATCH_2} "
    "${CMAKE_MATCH_3} ${CMAKE_MATCH_4}); see ${log}")
endif()
expect_none(${log} "duel lost by Player" "DuelRaceController: no level" "message queue shows")
string(REGEX MATCHALL "sample-game menu shown in frame" menus "${output}")
list(LENGTH menus menus)
if(NOT menus EQUAL 1)
  message(FATAL_ERROR "the menu was shown ${menus} times during the duel, not only before it; see ${log}")
endif()
check_picture(${WORK}/second-track-duel-result.png ${REFERENCES}/second-track-duel-result.png)
# Taps and swipes all over the road (where the leave button once lay among
# them) steer and leave the duel alone; then the duel controller's leave
# button, in the corner over the sky, leaves the running duel for the menu.
file(STRINGS ${SOURCES}/play-map-duel.txt into_duel REGEX "^[0-9]+ touch [1234] |^after \"DuelRaceController")
list(JOIN into_duel "\n" into_duel)
set(on_road "after \"RaceSession: race started\"\n")
set(frame 30)
set(finger 5)
# Each: a tap at x,y or a swipe from x,y to x2,y2.
foreach(touch 160,70 120,128 200,128 100,170 220,170 160,200
              100,128:220,128 220,100:100,100 160,190:160,120 200,160:120,160 150,110:150,180)
  string(REGEX MATCHALL "[0-9]+" at "${touch}")
  list(GET at 0 x)
  list(GET at 1 y)
  list(LENGTH at length)
  if(length EQUAL 4)
    list(GET at 2 x2)
    list(GET at 3 y2)
  else()
    set(x2 ${x})
    set(y2 ${y})
  endif()
  math(EXPR middle_x "(${x} + ${x2}) / 2")
  math(EXPR middle_y "(${y} + ${y2}) / 2")
  math(EXPR moved "${frame} + 1")
  math(EXPR moved_again "${frame} + 2")
  math(EXPR ended "${frame} + 3")
  string(APPEND on_road "${frame} touch ${finger} began ${x} ${y}\n${moved} touch ${finger} moved ${middle_x} ${middle_y}\n"
    "${moved_again} touch ${finger} moved ${x2} ${y2}\n${ended} touch ${finger} ended ${x2} ${y2}\n")
  math(EXPR frame "${frame} + 24")
  math(EXPR finger "${finger} + 1")
endforeach()
math(EXPR leave "${frame} + 30")
math(EXPR left "${leave} + 2")
file(WRITE ${WORK}/map-duel-leave.txt "${into_duel}\n${on_road}"
  "# the duel controller's leave button (40, 16)\n"
  "${leave} touch ${finger} began 40 16\n${left} touch ${finger} ended 40 16\n"
  "after \"sample-game menu shown\"\n40 quit\n")
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
set(log ${WORK}/map-duel-leave.log)
# The duel's controls while it runs, before the leave button is pressed;
# then every frame from the press until well after the menu is back.
set(leave_shots)
math(EXPR leave_last "${left} + 100")
foreach(shot RANGE ${left} ${leave_last})
  list(APPEND leave_shots --screenshot ${shot}@2:${WORK}/duel-leave/${shot}.png)
endforeach()
file(MAKE_DIRECTORY ${WORK}/duel-leave)
run_headless_player("the duel left by its leave button" ${GAME} 3400 ${log} --input ${WORK}/map-duel-leave.txt
  --screenshot 300@2:${WORK}/second-track-duel-controls.png ${leave_shots})
expect_once_in_order("${output}" ${log}
  "LevelRaceLaunch: race starts: SecondTrackDuel\n"
  "DuelRaceController: race button pressed\n"
  "RaceSession: race started\n")
if(NOT output MATCHES "RaceSession: race started\n.*second-track right frame.*DuelRaceController: leave button pressed\n.*sample-game menu shown in frame")
  message(FATAL_ERROR "the swipes on the road did not steer, or the duel's leave button did not bring the menu back; see ${log}")
endif()
if(output MATCHES "RaceSession: race started\n.*sample-game menu shown in frame.*DuelRaceController: leave button pressed")
  message(FATAL_ERROR "a touch on the road left the duel before its leave button was pressed; see ${log}")
endif()
expect_none(${log} "second-track finish" "second-track results")
# The swipes duck and jump the player: each move's sound is in the table.
expect_none(${log} "GameAudio: no sound")
check_picture(${WORK}/second-track-duel-controls.png ${REFERENCES}/second-track-duel-controls.png)
# The leave never cuts: the duel's overlay darkens the race over a second
# and a half and covers it whole before the menu comes, and no frame on the
# way to the menu is pure black.
math(EXPR fading "${left} + 12")
math(EXPR covered "${left} + 85")
check_picture(${WORK}/duel-leave/${fading}.png ${REFERENCES}/second-track-duel-leave-fading.png)
check_picture(${WORK}/duel-leave/${covered}.png ${REFERENCES}/second-track-duel-leave-covered.png)
expect_no_pure_black_frames("from the duel's leave to the menu" ${WORK}/duel-leave ${left} ${leave_last})

# The second track on its own, its sections' bundle without one piece and
# then damaged.
file(COPY ${TRACK}/ DESTINATION ${WORK}/track2)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
get_filename_component(shaders ${SOURCES}/../shaders ABSOLUTE)
file(RELATIVE_PATH shaders ${WORK}/track2 ${shaders})
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT=${WORK}/track2/Sections.description -DSHADERS=${shaders}
                        -DLEAVE_OUT=RidgeGate -P ${SOURCES}/Sections.cmake RESULT_VARIABLE result)
if(result EQUAL 0)
  execute_process(COMMAND ${BUILDER} build --scripts ${WORK}/track2/Data Assembly-CSharp.dll
                          ${WORK}/track2/Sections.description ${WORK}/track2/sections-without RESULT_VARIABLE result)
endif()
if(result EQUAL 0)
  execute_process(COMMAND ${BUILDER} bundle ${WORK}/track2/Data/Raw/ridge_sections.bundle ${WORK}/track2/sections-without
                          CAB-ridge_sections RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sections' bundle without RidgeGate was not made (${result})")
endif()
set(log ${WORK}/left-out.log)
run_headless_player("the second track without a piece" ${WORK}/track2 2800 ${log})
string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log[^\n]*\nOrvexEngine.Debug:LogError" errors "${output}")
set(expected_error "SectionBundles: the bundle ridge_sections lacks the piece RidgeGate; it is left out\n")
if(NOT errors STREQUAL "${expected_error}OrvexEngine.Debug:Internal_Log(Int32, String, Object)\nOrvexEngine.Debug:LogError")
  message(FATAL_ERROR "the left-out piece was not named in one error alone: \"${errors}\"; see ${log}")
endif()
expect_road_without_gaps("${output}" ${log} 10)
list(FIND names RidgeGate gate)
if(NOT gate EQUAL -1)
  message(FATAL_ERROR "the piece the bundle lacks was placed; see ${log}")
endif()
expect_once_in_order("${output}" ${log} "second-track finish 1 Player frame" "second-track results frame")

spoil_file(${WORK}/track2/Data/Raw/ridge_sections.bundle damaged)
set(log ${WORK}/damaged.log)
run_headless_player("the second track with its sections damaged" ${WORK}/track2 300 ${log})
string(REGEX MATCHALL "SectionBundles: [^\n]*" named "${output}")
if(NOT named MATCHES "^SectionBundles: the sections' bundle [^\n;]*ridge_sections.bundle is damaged; no section of it is laid$")
  message(FATAL_ERROR "the damaged sections' bundle was not named in one error: \"${named}\"; see ${log}")
endif()
expect_one_error("the damaged sections' bundle on its own" "^SectionBundles: the sections' bundle " ${log})
expect_none(${log} "IndexedChoice: placed" "RaceSession: race started")

# The whole game with its sections' bundle cut off (on a private copy of
# its data folder): from the map into the second track, whose bundle is
# named in one error; the race is left for the menu, which shows the
# player a message, and the menu goes on taking touches. No road, no race.
file(REMOVE_RECURSE ${WORK}/cut-game ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
file(COPY ${GAME}/Data DESTINATION ${WORK}/cut-game)
spoil_file(${WORK}/cut-game/Data/Raw/ridge_sections.bundle truncated)
file(STRINGS ${SOURCES}/play-map-ridge.txt into_race REGEX "^[0-9]+ touch [123] ")
list(JOIN into_race "\n" into_race)
file(WRITE ${WORK}/map-ridge-cut.txt "${into_race}\n"
  "# the message's close (160, 138), then the riders (85, 100)\n"
  "after \"sample-game panel message opened\"\n30 touch 4 began 160 138\n32 touch 4 ended 160 138\n"
  "60 touch 5 began 85 100\n62 touch 5 ended 85 100\n90 quit\n")
set(log ${WORK}/map-ridge-cut.log)
run_headless_player("the second track with its sections cut off" ${WORK}/cut-game 3000 ${log}
  --input ${WORK}/map-ridge-cut.txt)
expect_one_error("the cut-off sections' bundle"
  "^SectionBundles: the sections' bundle [^\n]*/Data/Raw/ridge_sections.bundle is damaged" ${log})
string(REPLACE ";" "," output "${output}")
expect_once_in_order("${output}" ${log}
  "LevelRaceLaunch: level SecondTrack loaded\n"
  "SectionBundles: the sections' bundle [^\n]*ridge_sections.bundle is damaged, no section of it is laid\n"
  "RaceSession: quitting to the menu\n"
  "sample-game panel message opened"
  "sample-game panel riders opened")
string(REGEX MATCHALL "sample-game menu shown in frame" menus "${output}")
list(LENGTH menus menus)
if(NOT menus EQUAL 2)
  message(FATAL_ERROR "the menu was shown ${menus} times, not before and after the second track; see ${log}")
endif()
expect_none(${log} "IndexedChoice: placed" "RaceSession: race started")
