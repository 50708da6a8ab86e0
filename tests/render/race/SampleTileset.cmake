# The sample race changes its tile set on its way, by the game's classes:
# 100 along the road the track's bundle has the transition manager load the
# second set held back from the screen; the player passing the tile-set
# gate past the ramp has the race overlay cover the race, behind which the
# gate lets the set go on, the transition swaps the pieces ahead, the sky
# and the layout, and the race set-up it queues has the overlay uncover
# the race on the second set; the player keeps its place and still wins.
# Two pictures: the race half covered on the first set, and the second
# set; the covered race between them is the screen fader's dark colour,
# never pure black. Then the second set's bundle damaged and missing: one error naming
# the file, the race goes on uncovered on the first set, round its looped
# pieces to a placed end.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<scripted keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleTileset.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 2054)
set(tolerance 8)
set(stages transition:415 second:574)
# Wholly covered a few frames after the half-covered picture.
set(covered 484)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "AssetBundleLoader: file://[^\n]*/broken/Data/Raw/tileset_dusk.bundle holds no bundle|TilesetBundleFiles: the tile set.s bundle [^\n]*/broken/Data/Raw/tileset_dusk.bundle is missing")

screenshot_arguments(shots sample-tileset ${stages})
list(PREPEND shots --input ${INPUT} --screenshot ${covered}:${WORK}/covered.png)
run_headless_player("the race through two tile sets" ${RACE} ${frames} ${WORK}/sample-tileset.log ${shots})

# Loaded before it is shown, shown behind the cover, and uncovered on the
# new set by the race set-up before the player crosses the finish line
# first on it.
expect_once_in_order("${output}" ${WORK}/sample-tileset.log
  "RaceTrackBundle: the player at 10[0-9].[0-9] loads the next tile set tileset_dusk, held back until its gate, frame [0-9]+\n"
  "sample-tileset loading tileset_dusk frame [0-9]+\n"
  "sample-tileset loaded tileset_dusk frame [0-9]+\n"
  "TilesetGate: the player passed Dusk Gate at 14[2-3].[0-9]; the race's cover is asked for, frame [0-9]+\n"
  "TilesetGate: covered; the next tile set goes on, frame [0-9]+\n"
  "SegmentSpawner Race: prefab DuskStraight added\n"
  "TilesetTransitionManager: the road of tileset_dusk stands, frame [0-9]+\n"
  "sample-tileset uncovered frame [0-9]+ on tileset_dusk\n"
  "sample-race finish 1 Player frame [0-9]+\n")
expect_once_in_order("${output}" ${WORK}/sample-tileset.log
  "sample-tileset loaded tileset_dusk frame [0-9]+\n"
  "sample-tileset covered frame [0-9]+\n"
  "SegmentSpawner Race: prefab DuskArch added\n")
if(NOT output MATCHES "sample-race place 1 frame")
  message(FATAL_ERROR "the player did not win the race through two tile sets; see ${WORK}/sample-tileset.log")
endif()
expect_none(${WORK}/sample-tileset.log
  "TilesetBundleFiles: " "SpawnerTrackLayout: " "TilesetTransitionManager: (no|lightmap|the skybox)" "AnimatorControllerCache: "
  "RaceSession: no (track|level)" "SplineFollower [A-Za-z0-9]+: the lane ends here" "no prefab named")
# Half covered, the player in the air over its shadow on the first set's road.
expect_shadow_under_racer(${WORK}/sample-tileset-transition.png 137,137,4,8 136,154,8,6)
expect_player_shadow(${WORK}/sample-tileset-second.png)
expect_no_pure_black("under the race's cover" ${WORK}/covered.png)
foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  check_picture(${WORK}/sample-tileset-${name}.png ${REFERENCES}/sample-tileset-${name}.png)
endforeach()

# The second set damaged or missing: named once, never shown; the race
# stays on the first set, whose looped pieces bring its barrier round again
# past the ramp. The player, its keys spent, is knocked out there, nobody
# answers the continue panel, and the race ends placed with its results.
set(broken ${WORK}/broken)
file(COPY ${RACE}/Data DESTINATION ${broken})
set(bundle ${broken}/Data/Raw/tileset_dusk.bundle)
foreach(case "damaged|is damaged" "missing|is missing")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 message)
  spoil_file(${bundle} ${name})
  run_headless_player("the race with the second tile set ${name}" ${broken} ${frames}
    ${WORK}/sample-tileset-${name}.log --input ${INPUT})
  string(REGEX MATCHALL "TilesetBundleFiles: [^\n]*" errors "${output}")
  if(NOT errors MATCHES "^TilesetBundleFiles: the tile set's bundle [^\n;]*/Data/Raw/tileset_dusk.bundle ${message}; the track keeps its tile set$")
    message(FATAL_ERROR "the ${name} second tile set was not named in one error (${errors}); see ${WORK}/sample-tileset-${name}.log")
  endif()
  expect_once_in_order("${output}" ${WORK}/sample-tileset-${name}.log
    "sample-tileset loading tileset_dusk frame [0-9]+\n"
    "sample-race off the ramp frame [0-9]+"
    "sample-race hit Player frame [0-9]+\n"
    "sample-race continue panel shown frame [0-9]+ price 2\n"
    "sample-race place 4 frame [0-9]+\n"
    "sample-race results frame [0-9]+ "
    "sample-race continue panel declined frame [0-9]+\n")
  # Its gate, passed with no set loaded, never covers the race.
  expect_once_in_order("${output}" ${WORK}/sample-tileset-${name}.log
    "RaceTrackBundle: the player at 10[0-9].[0-9] loads the next tile set tileset_dusk, held back until its gate, frame [0-9]+\n"
    "TilesetGate: the player passed Dusk Gate with no tile set loaded to go on; the race rides on uncovered\n")
  expect_none(${WORK}/sample-tileset-${name}.log "sample-tileset (loaded|covered|uncovered)" "prefab Dusk"
    "sample-race finish [0-9] Player" "TilesetGate: covered" "the race's cover is asked for")
endforeach()
