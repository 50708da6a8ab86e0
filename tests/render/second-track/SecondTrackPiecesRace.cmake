# The second track's pieces that its chase piece holds, in a race of the
# track on its own (build/track2) headless at a fixed step, started by the
# game's chain as on the first track (the session's set-up finds its start
# on the first section the world-section manager laid, hands the race over,
# the intro plays and the countdown's go starts it): the player rides
# through the chase's start zone, the drone there runs on the section's
# lane, pulls ahead and is caught up with, and the zone raises the lift
# gate; the checkpoint shows its banner,
# the crate waits for its mission, the posts turn, the
# cube spins, the beacon blinks, the sign scrolls, the strip flashes under
# the player, the flag comes up and the camera zone asks for its preset;
# the track announces its steering text; three gates count the player's
# racer, the third far enough for its reward; a drifting cart is switched
# off by the zone it meets; a mirror post's slider comes in as the player
# nears it; the lane swapper trades the markers' sides; a barrel beside the
# road comes in
# as the player nears it, is smashed on a post and sent back; past the
# chase a stop at the drone's height stops it and no racer;
# the countdown's go sounds the start's horn; the start banner shows the
# next of its styles each time its piece is laid; the spectator's sparkler
# scrolls its sparks' texture;
# the race finishes. No warning or error. A second run takes the pictures
# of its first frame (the race's cover with its loading line, never plain
# dark), of the countdown's 3 over the grid, of the chase 100 frames after
# its logged start and of the logged frame the player closes in
# (MODE=compare checks them, MODE=refresh stores them).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DTRACK=<second track's folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SecondTrackPiecesRace.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SecondTrackFence.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SecondTrackFork.cmake)

function(check_pieces log)
  expect_no_complaints_but("the race" "" ${log})
  expect_once_in_order("${output}" ${log}
    # Run on its own, the level's start-up reads its texts as it wakes.
    "LevelAloneStartup: [A-Za-z]+ runs on its own: [0-9]+ texts stored, the strings in en, the tables, the counted items, the save, the asset table and the configuration read\n"
    "second-track the track announces \"Tap to steer\" frame"
    "RaceSession: the missions' owed save written before the save is read again\n"
    "IndexedChoice: placed RidgeStart at 0, 1 live"
    "second-track racers 4 on section RidgeStart\n"
    "IndexedChoice: placed RidgeCollapse at 360, 4 live"
    "AssetSetLoader: the race is handed over; the intro plays\n"
    "AssetSetLoader: the intro is over; the countdown opens\n"
    "CountdownPanel: 3 frame [0-9]+\n"
    "CountdownPanel: 0 frame [0-9]+\n"
    "CountdownPanel: go frame [0-9]+\n"
    "RaceSession: race started\n"
    "second-track started frame [0-9]+\n"
    "second-track released frame [0-9]+\n"
    "IndexedChoice: placed RidgeChase at 720, "
    # The start zone's trigger names the lane; the drone runs on it.
    "ChaseStartTrigger: Chase Start starts Chase Drone on Lane2, the lane nearest it\n"
    "second-track the chase starts on Lane2, the lane nearest the drone, frame [0-9]+\n"
    # The section's own lane, not its template's at the origin.
    "ChaseTarget: Chase Drone runs on Lane2 from 72[0-9], keeping [0-9]+ ahead of the player\n"
    # The zone's tween trigger raises the lift gate further on.
    "TweenStartTrigger: Chase Start sends Lift Gate to Lift Gate Top in 1.5 s\n"
    "second-track Lift Gate reached its place frame [0-9]+\n"
    "TriggeredAnimation: Player fired Checkpoint, showing Checkpoint Banner\n"
    # Its wave shows the banner, the checkpoint marked as shown.
    "second-track Checkpoint's Checkpoint Wave shows its banner, marked shown: True frame [0-9]+\n"
    "second-track the camera is asked for the zone's preset frame"
    "second-track the player closes in on the chased drone frame"
    "FollowerStopTrigger: Drone Stop stopped Chase Drone\n"
    "second-track finish 1 Player frame"
    "second-track results frame")
  # Once the race is loaded the beacon beside the grid drifts into the tint
  # zone, which tints its panel the beacon's orange before the countdown.
  expect_once_in_order("${output}" ${log}
    "EnvironmentBuilder: laid out "
    "TintZone: Tint Beacon tints 1 of the 1 renderers of Tint Zone \\(1.00, 0.50, 0.10\\)\n"
    "CountdownPanel: 3 frame [0-9]+\n")
  # The race's first tile-set transition hands the world's track pieces
  # (its one section) to the environment builder, whose steps find the
  # road the level laid before the start long enough: nothing more is laid.
  expect_once_in_order("${output}" ${log}
    "IndexedChoice: placed RidgeCollapse at 360, 4 live"
    "TilesetTransitionManager: the 1 track pieces of ridge go to the environment builder, 5 to lay out from the current one\n"
    "EnvironmentBuilder: laid out 4 steps over 1 pieces, 4 handed to the track, 0 empty\n"
    "RaceSession: race started\n")
  string(REGEX MATCHALL "LevelProgress: the environment builder [^\n]*" steps "${output}")
  list(REMOVE_DUPLICATES steps)
  if(NOT steps STREQUAL "LevelProgress: the environment builder finds 4 pieces of section ridge asked for; none more to lay")
    message(FATAL_ERROR "the environment builder's steps were \"${steps}\", not four over a road laid; see ${log}")
  endif()
  string(REGEX MATCHALL "LevelProgress: the environment builder finds 4 " step_lines "${output}")
  list(LENGTH step_lines step_count)
  if(NOT step_count EQUAL 4)
    message(FATAL_ERROR "the environment builder stepped ${step_count} times, not 4; see ${log}")
  endif()
  # The player's racer rides through the chase piece's three counting
  # gates, each counting once; the third is far enough from the reference
  # for its reward.
  expect_once_in_order("${output}" ${log}
    "second-track the chase starts on "
    "Collection count 1\n"
    "Collection count 2\n"
    "Collection count 3\n"
    "Collection goal distance 95\n"
    "second-track the player closes in on the chased drone frame")
  # Once the track has its path, the mirror post's slider stands as far
  # ahead as it may and comes in as the player nears, to rest as it passes.
  expect_once_in_order("${output}" ${log}
    "second-track the chase starts on "
    "second-track the mirror slider stood 30 ahead and came to rest as the player passed frame [0-9]+\n"
    "second-track the player closes in on the chased drone frame")
  # The lane swapper trades the decor's left and right (this run's draw
  # swaps them): the prop and the pieces across, the pieces renamed.
  expect_once_in_order("${output}" ${log}
    "second-track the side decor: Side Prop at 5, Side Piece_swapped at -5, Side Piece narrow_swapped at 2.5\n"
    "second-track the chase starts on ")
  foreach(acting
      # Its start zone starts while the piece is still being laid.
      "DelayedFlag: Chase Start is up 2 s after it started\n"
      # The drifter slides its cart back until the box on the sensed layer
      # meets the zone.
      "LayerKillZone: switched off Drift Cart\n"
      "MissionGatedObject: Contact Crate waits for the contact mission; hidden\n"
      "RandomYaw: Lookout Post turned by -?[0-9]+ degrees, between -40 and 40\n"
      "RandomSpinner: Tumbler spins at \\([0-9]+, [0-9]+, [0-9]+\\) degrees a second\n"
      "Blinker: Beacon[^ \n]* blinks Beacon Light\n"
      "TextureScroller: Chevron Sign scrolls its texture at 0.8 a second\n"
      "LaneEffectTrigger: Player passed Lane Flasher; Lane Flash plays again\n"
      # The barrel coming in runs into the post, which smashes it: it goes back.
      "RecoilApproachMover: Recoil Mover sends Recoil Cart back, Recoil Barrel launched\n"
      # The first computer racer through the gate's zone eases them all off.
      "second-track a computer racer rode through the opponent zone: the computer racers ease off frame [0-9]+\n"
      # The player rides under the gate's beam: its missions count the trigger's item, then the trigger.
      "second-track the mission tracker counts the mission trigger \"ridge_gate\" frame [0-9]+\n"
      "second-track the mission tracker counts the mission trigger \"\" frame [0-9]+\n"
      # The pad piece's bar rises between its two poses and turns back at
      # the top; its row of lights shows the first two of six, its row of
      # posts the first three of five.
      "second-track the swing bar rose to 3.2 and turns back frame [0-9]+\n"
      "second-track Pad Lights light 2 of their 6 frame [0-9]+\n"
      "second-track Pad Posts stand 3 of their 5 frame [0-9]+\n"
      # The spectator beside the grid, a puppet racer, is among the race's
      # racers' transforms; its flag finds the racer it is held by.
      "second-track the race counts Spectator among its [0-9]+ racer transforms: True; its flag is held by Spectator frame [0-9]+\n"
      # Beside the straight's road the loose cart rolls forward under its
      # steering; across it the mirror gate takes the player's racer.
      "second-track the loose cart rolls forward under its steering frame [0-9]+\n"
      "PlayerMirrorTrigger: Mirror Gate hands Player's Lane[0-9] to Mirror Drone A and Mirror Drone B\n")
    if(NOT output MATCHES "${acting}")
      message(FATAL_ERROR "no line \"${acting}\": that piece did not act; see ${log}")
    endif()
  endforeach()
  # The spectator's sparkler, its puppet racer's looping effect, is paused
  # while the race waits and plays from its start; the camera nudges push
  # the camera rig's inner part, by the curve's whole height from the first
  # section before the race, by more from the next start section in it.
  expect_once_in_order("${output}" ${log}
    "second-track the spectator's Spectator Sparkler pauses with the race frame [0-9]+\n"
    "second-track the camera nudge 75 from the rig pushed its Rig by 1\\.0 to 1\\.0 frame [0-9]+\n"
    "second-track started frame [0-9]+\n"
    "second-track the spectator's Spectator Sparkler plays again as the race resumes frame [0-9]+\n"
    "second-track the camera nudge 1035 from the rig pushed its Rig by 11\\.8 to 11\\.8 frame [0-9]+\n"
    "second-track finish 1 Player frame")
  # The track world: its markers read the controller's count, the one-shot
  # trigger starts the controller (which leaves its parent) and the relay
  # hands the player's racer on to the controller, which keeps its path (it
  # is not the racer's). Nothing counts its pick-ups: no count goes down and
  # none is taken away.
  expect_once_in_order("${output}" ${log} "ProgressMarkers: total 3\n" "RaceSession: race started\n")
  expect_once_in_order("${output}" ${log}
    "second-track the track world counts 3 on 4 pick-ups\n"
    "RaceSession: race started\n"
    "second-track the track world starts on Track World Path frame [0-9]+\n"
    "second-track the track world controller stands on its own\n"
    "second-track the track world's relay hands Player to TrackWorldController \\(TrackWorldController\\) frame [0-9]+\n"
    "second-track finish 1 Player frame")
  expect_none(${log} "the track world counts down|the track world took")
  # The recoil barrel, its cart's load, smashed on the post: it goes back
  # and flies apart into its two halves, which come down out of sight.
  expect_once_in_order("${output}" ${log}
    "RecoilApproachMover: Recoil Mover sends Recoil Cart back, Recoil Barrel launched\n"
    "second-track Recoil Cart's Recoil Barrel is smashed: 2 of its 2 pieces fly \\(Barrel Top, Barrel Bottom\\) frame [0-9]+\n"
    "second-track Recoil Barrel's pieces came down out of sight frame [0-9]+\n"
    "second-track finish 1 Player frame")
  # The gate piece's deck, a flat surface zone: the player's tracker
  # carries it the zone's lift up while it rides over it.
  expect_once_in_order("${output}" ${log}
    "second-track the player rides onto the Deck Platform frame [0-9]+\n"
    "second-track the player leaves the Deck Platform, carried 0.75 up frame [0-9]+\n"
    "second-track finish 1 Player frame")
  # The gate over the racers' heads before the stop announces the drone.
  expect_once_in_order("${output}" ${log}
    "second-track the chase starts on "
    "second-track the drone gate announces Chase Drone frame [0-9]+\n"
    "FollowerStopTrigger: Drone Stop stopped Chase Drone")
  # The stop over the racers' heads stops the drone and nothing else.
  string(REGEX MATCHALL "FollowerStopTrigger: [^\n]*" stops "${output}")
  if(NOT stops STREQUAL "FollowerStopTrigger: Drone Stop stopped Chase Drone")
    message(FATAL_ERROR "the drone's stop stopped ${stops}, not the drone alone; see ${log}")
  endif()
  # The start banner shows one of its named styles, the world-section
  # manager's next each time its piece is laid; the chase's fence chain
  # lays its pieces ahead of the player.
  expect_once_in_order("${output}" ${log}
    "IndexedChoice: Start Banner of RidgeStart shows StyleA\n"
    "second-track the start banner at 0 shows StyleA of its 7 styles frame"
    "IndexedChoice: Start Banner of RidgeStart shows StyleB\n"
    "second-track the start banner at 960 shows StyleB of its 7 styles frame"
    "second-track finish 1 Player frame")
  # The countdown's go sounds the start's horn, the game's event sound
  # player, on the first of its two sources; the spectator's sparkler
  # scrolls its sparks' texture.
  expect_once_in_order("${output}" ${log}
    "CountdownPanel: go frame [0-9]+\n"
    "RaceStartSound: the race starts: Launch Horn sounds launch on 1 of its 2 sources frame [0-9]+\n"
    "second-track finish 1 Player frame")
  expect_once_in_order("${output}" ${log}
    "ParticleTextureScroller: Spectator Sparkler's texture has scrolled a whole turn frame [0-9]+\n"
    "second-track finish 1 Player frame")
  expect_fence_chain("${output}" ${log})
  expect_fork("${output}" ${log})
  # The lane hints under the tile set's root, on the piece whose ground
  # gives way in its outer lanes: a computer racer with nothing better to do
  # steers in from an outer lane to the spot nearest it, never out.
  string(REGEX MATCHALL "OpponentDriver: [^\n]* steers from lane [^\n]*" hints "${output}")
  if(NOT hints)
    message(FATAL_ERROR "no computer racer followed the lane hints; see ${log}")
  endif()
  foreach(hint IN LISTS hints)
    if(NOT hint MATCHES "^OpponentDriver: Computer[1-3] steers from lane (0 towards lane 1, the HintSpotA|3 towards lane 2, the HintSpotB) of RidgeCollapse's lane hints$")
      message(FATAL_ERROR "a computer racer followed the lane hints as \"${hint}\"; see ${log}")
    endif()
  endforeach()
  # The crate stays hidden: without the mission it never shows.
  expect_none(${log} "Contact Crate is the contact mission's")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(log ${WORK}/pieces.log)
run_headless_player("the second track's pieces" ${TRACK} 2700 ${log})
check_pieces(${log})
logged_frame(three "${output}" "CountdownPanel: 3" "the countdown showed no 3" ${log})
logged_frame(chase "${output}" "second-track the chase starts on Lane2, the lane nearest the drone," "the chase did not start" ${log})
logged_frame(caught "${output}" "second-track the player closes in on the chased drone" "the player never closed in" ${log})
logged_frame(fork "${output}" "second-track the player rides beside the fork's lay-by" "the player never reached the fork" ${log})

# The same race again, its pictures a quarter second into the countdown's
# 3, as the drone leads the player most (100 frames into the chase, in the
# third lane), as the player closes in on it and as it rides past the
# fork's lay-by.
math(EXPR three_frame "${three} + 15")
math(EXPR shot_frame "${chase} + 100")
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
screenshot_arguments(shots second-track-pieces first:1 countdown:${three_frame} chase:${shot_frame} caught:${caught} fork:${fork})
set(log ${WORK}/pieces-picture.log)
run_headless_player("the second track's pieces, pictured" ${TRACK} 2700 ${log} ${shots})
check_pieces(${log})
logged_frame(three_again "${output}" "CountdownPanel: 3" "the countdown showed no 3" ${log})
logged_frame(two_again "${output}" "CountdownPanel: 2" "the countdown showed no 2" ${log})
if(NOT three_again EQUAL three OR NOT three_frame LESS two_again)
  message(FATAL_ERROR "the countdown showed its 3 from frame ${three_again} to ${two_again}, not over the picture's frame ${three_frame}; see ${log}")
endif()
logged_frame(again "${output}" "second-track the chase starts on Lane2, the lane nearest the drone," "the chase did not start" ${log})
logged_frame(caught_again "${output}" "second-track the player closes in on the chased drone" "the player never closed in" ${log})
logged_frame(fork_again "${output}" "second-track the player rides beside the fork's lay-by" "the player never reached the fork" ${log})
if(NOT fork_again EQUAL fork)
  message(FATAL_ERROR "the player passed the fork at frame ${fork_again}, not ${fork} as before: the picture misses it; see ${log}")
endif()
if(NOT again EQUAL chase OR NOT caught_again EQUAL caught)
  message(FATAL_ERROR "the chase went from frame ${again} to ${caught_again}, not from ${chase} to ${caught} as before: the pictures miss it; see ${log}")
endif()
foreach(picture first countdown chase caught fork)
  check_picture(${WORK}/second-track-pieces-${picture}.png ${REFERENCES}/second-track-pieces-${picture}.png)
endforeach()
