# Runs the sample game (build/sample-game) headless through the menu tour,
# six runs on one data home (content/menu/inputs/play-tour-1.txt to -6.txt) that
# open every screen of the menu once, each pictured: on a fresh save the
# tutorial's pointer over the main menu and the tutorial race's results with
# the new-record popup; then the main menu, the rider screen's model on the
# turntable, the rider-unlocked popup, the missions, the achievements, the
# daily bonus and the options; the next start's skipped mission, the
# rider's unlock notice its save holds and the mystery box popup after it
# (the claimed achievement's boxes), the shop's sections, a purchase's
# confirmation and a shortfall's question, and the banner of the daily
# missions a race completed; the map, its briefing and the pause menu of
# the map's race, headed by the race's mission group; the map again, its globe turned by a drag (the two
# frames must differ); last the settings' links, a link's question and the tips. The
# whole tour again on a fresh home in German
# (LANGUAGE=de), each ending with the tour's save as an older version
# wrote it, patched at the next start. No start shows a mission banner an
# earlier start showed. Each screen's opening is logged by the game's class or the
# sample's log beside it; the frames must match their stored references
# sample-tour-<screen>.png and sample-tour-<screen>-de.png (MODE=compare) or
# become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuTour.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

# The game's mission set manager starts beside the other mission managers
# and keeps a record for each rider of the game data in the save; the text
# pack's mission table holds no mission sets, so no record has an active set.
function(expect_mission_set_records home)
  file(STRINGS ${home}/Preferences/UserDefaults.txt lines REGEX "\tmissionSetRecords\t")
  if(NOT lines MATCHES "\tmissionSetRecords\t(.*)$")
    message(FATAL_ERROR "the save of ${home} holds no mission set records")
  endif()
  set(records "${CMAKE_MATCH_1}")
  string(JSON count LENGTH "${records}")
  list(LENGTH ARGN riders)
  if(NOT count EQUAL riders)
    message(FATAL_ERROR "${count} mission set records, not one for each of ${ARGN}: ${records}")
  endif()
  foreach(rider IN LISTS ARGN)
    string(JSON active ERROR_VARIABLE missing TYPE "${records}" ${rider} activeSetId)
    if(missing OR NOT active STREQUAL "NULL")
      message(FATAL_ERROR "the mission set record of ${rider} is missing or has an active set: ${records}")
    endif()
  endforeach()
endfunction()

# What no run of the tour may log: a screen without its prefab, popup
# manager, panel or text, or a complaint of the screens' classes.
set(complaints ${menu_complaints} "TutorialPointerRequests: " "TutorialPointer: " "ModelPresenter: nothing" "ModelPresenter: refused" "ModelPresenter: no "
  "GeneralMissionManager: no " "GeneralMissionManager: the unlock notice of [^\n]* was not shown" "PlayerProgressTracker: " "MissionCardList: no " "MissionCardList: the story path has"
  "VisualStoryMissionProgress: " "AchievementListScreen: "
  "DailyBonusPanel: " "MysteryBoxPanel: " "MysteryBoxManager: " "Shop: the (item|popup) " "PriceTag: "
  "ShopPurchasableManager: " "has no price" "WorldMapSetup: " "WorldMapScreen: " "WorldGlobe: refused " "GlobeFace: "
  "ContentMapNode: no " "RaceBriefingPanel: no " "MissionGroupHeader: no " "NoticePanel: " "RaceResultsScreen: " "Singleton "
  "quit confirmation cannot be shown" "the race does not start")

# One run of the tour on WORK/home; its frames "screen:frame" become
# WORK/sample-tour-<screen><suffix>.png.
function(run_tour run frames)
  set(stages)
  foreach(stage IN LISTS ARGN)
    string(REPLACE ":" "${suffix}:" stage "${stage}")
    list(APPEND stages ${stage})
    string(REGEX REPLACE ":.*" "" screen "${stage}")
    list(APPEND tour_pictures sample-tour-${screen})
  endforeach()
  screenshot_arguments(shots sample-tour ${stages})
  set(log ${WORK}/tour-${run}${suffix}.log)
  run_headless_player("the menu tour's run ${run}" ${GAME} ${frames} ${log} --input ${INPUTS}/play-tour-${run}.txt ${shots})
  expect_none(${log} ${complaints})
  # A mission's banner shows once, ever: no later start replays one.
  string(REGEX MATCHALL "sample-game banner [^\n]* frame" banners "${output}")
  foreach(banner IN LISTS announced_banners)
    if(banners MATCHES "${banner}")
      message(FATAL_ERROR "the run ${run} shows again what an earlier run showed: ${banner}; see ${log}")
    endif()
  endforeach()
  list(APPEND announced_banners ${banners})
  set(announced_banners ${announced_banners} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
  set(log ${log} PARENT_SCOPE)
  set(tour_pictures ${tour_pictures} PARENT_SCOPE)
endfunction()

# The two frames differ in more than the given number of pixels.
function(pictures_differ first second pixels)
  execute_process(COMMAND ${COMPARE} --tolerance ${tolerance} ${first} ${second}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(result EQUAL 0 OR NOT compared MATCHES "differ: ([0-9]+) pixels" OR CMAKE_MATCH_1 LESS ${pixels})
    message(FATAL_ERROR "${second} shows what ${first} shows:\n${compared}")
  endif()
  message(STATUS "${second} differs from ${first} in ${CMAKE_MATCH_1} pixels")
endfunction()

set(tour_pictures)
foreach(language en de)
  set(run_language LANGUAGE=${language})
  if(language STREQUAL "de")
    set(suffix -de)
    set(complete "Mission geschafft!")
    set(regular "Stammgast")
    set(scorer "Punktejäger")
    set(group "Gruppe")
  else()
    set(suffix "")
    set(complete "Mission complete!")
    set(regular "Regular")
    set(scorer "High scorer")
    set(group "Group")
  endif()
  file(REMOVE_RECURSE ${WORK}/home)
  set(announced_banners)

  # A fresh save: the tutorial's menu step with its pointer, the tutorial
  # race and its results with the new record.
  set(run_tutorial TRUE)
  run_tour(1 2823 pointer:55 record:2339)
  set(run_tutorial FALSE)
  expect_once_in_order("${output}" ${log}
    "start-up: step Tutorial succeeded"
    "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default"
    "LevelRaceLaunch: race starts: SampleRace"
    "Tutorial: race at stage 50 with PaceSetter"
    "Tutorial: race ends at stage 10000\n"
    "sample-race results frame [0-9]+ coins 3 saved 253\n"
    "sample-race results screen shown frame [0-9]+ with the way back to Menu\n"
    "sample-race record popup shown frame [0-9]+\n"
    "sample-race record popup closed frame [0-9]+\n"
    "sample-game menu shown in frame [0-9]+, 253 coins"
    "sample-game banner ${complete}: ${scorer} frame [0-9]+\n")
  expect_mission_set_records(${WORK}/home rider_default rider_bolt rider_mika)

  # The menu's own screens, without the banner of the score mission the
  # tutorial race completed (its run showed it): a rider bought, the coins
  # achievement claimed, the day's bonus taken.
  run_tour(2 940 menu:140 riders:200 unlocked:350 missions:490 achievements:530 bonus:700 options:860)
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 253 coins, rider rider_default"
    "sample-game panel riders opened"
    "AssetBundleLoader: loaded [^\n]*/characters/rider_nova_default.bundle version 1\n"
    "sample-game rider shown rider_bolt"
    "sample-game panel unlocked opened"
    "sample-game panel missions opened: daily_coins 3/5, daily_races 1/2, daily_score 1040/500\n"
    "sample-game panel achievements opened: sample_coins claimable, sample_races inprogress\n"
    "sample-game panel achievements closed, 1 claimed, 53 coins\n"
    "sample-game panel daily bonus opened, offered, 53 coins\n"
    "sample-game daily bonus taken, 103 coins\n"
    "sample-game panel settings opened")

  # The next start, on the save with a rider's unlock notice pending (a
  # map race's reward leaves one): a day's mission skipped, the notice and
  # after it the boxes, the shop, a race whose daily missions the menu's
  # banners announce.
  seed_pending_rider_notice(${WORK}/home)
  run_tour(3 4262 mysterybox:440 shop:1090 confirm:1140 shortfall:1290 banner:4082)
  expect_none(${log} "Shop: bought score_boost")
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 103 coins, rider rider_bolt"
    "sample-game panel missions opened: daily_coins 3/5, daily_races 1/2, daily_score 1040/500\n"
    "GeneralMissionManager: objective daily_coins completed, 1 unlock notices pending\n"
    "sample-game panel unlock notice opened\n"
    "sample-game panel mystery box opened\n"
    "sample-game shop clip press frame 105[0-9]\n"
    "sample-game variant shop: PartA on, PartB off, PartC off\n"
    "Shop: bought magnet for 150, 28 coins left\n"
    "sample-game panel question opened"
    "sample-game no clip press frame 130[0-9]\n"
    "LevelRaceLaunch: race starts: SampleRace"
    "sample-race jump frame [0-9]+ from lane 1\n"
    "sample-race place 1 frame"
    "sample-race daily missions at the results daily_coins 6/5, daily_races 2/2"
    "sample-game menu shown in frame [0-9]+, 31 coins"
    "sample-game banner ${complete}: ${regular} frame [0-9]+\n")

  # The map's race last: its catalogue group stays the race's, which the
  # pause menu's head names.
  run_tour(4 1170 map:610 briefing:720 pause:1070)
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9][0-9], 31 coins"
    "sample-game map clip press frame 30[0-9]\n"
    "WorldGlobe: loading bundle [^\n]*/world_coast\n"
    "ContentMapNode: race mode 8\n"
    "RaceBriefingPanel: objectives of mission 'map_coast'\n"
    "ContentMapNode: entering coast_sprint \\(races\\)\n"
    "LevelRaceLaunch: race starts: SampleRace\n"
    "RacePauseOpener: the race is paused\n"
    "sample-race pause menu shown frame [0-9]+\n"
    "MissionGroupHeader: group map_coast, ${group} 1/2\n"
    "RaceSession: quitting to the menu\n"
    "sample-game menu shown in frame [0-9][0-9][0-9]+, 31 coins")

  # The map again: a drag on the globe turns it (the game's spinner), the
  # backdrop following the world at the front (its environment blender).
  run_tour(5 900 globe:610 turned:700)
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 31 coins"
    "sample-game map clip press frame 30[0-9]\n"
    "WorldGlobe: loading bundle [^\n]*/world_coast\n"
    "WorldGlobe: loading bundle [^\n]*/world_dunes\n")
  expect_none(${log} "Debug:LogError")
  expect_only_startup_warning("${output}" ${log})
  pictures_differ(${WORK}/sample-tour-globe${suffix}.png ${WORK}/sample-tour-turned${suffix}.png 2000)

  # The settings' links: the game's links panel, a link's question
  # answered no, which opens nothing; the links' tips, the game's
  # information panel with its tips rotator, closed by its info button.
  # Counted from the menu's first frame, as the run's touches are.
  run_tour(6 720 links:189@1 linkquestion:275@1 tips:429@1)
  expect_once_in_order("${output}" ${log}
    "sample-game panel settings opened"
    "sample-game panel links opened"
    "sample-game panel question opened"
    "sample-game panel tips opened")
  expect_none(${log} "Debug:LogError" "OptionsPanel: ")
  expect_only_startup_warning("${output}" ${log})

  # The tour's save, as an older version wrote it: the start-up loader has
  # the game's save patcher apply the text pack's patch for it (100 coins, the
  # bonus with nothing pending, which grants nothing, and the patch's message,
  # shown on the message line over the menu once its popups are idle, a
  # picture of it), once;
  # the next start finds the save of this version and patches nothing.
  file(READ ${WORK}/home/Preferences/UserDefaults.txt prefs)
  string(REGEX REPLACE "(\tdataVersion\t)[^\n]*" "\\10.9" prefs "${prefs}")
  file(WRITE ${WORK}/home/Preferences/UserDefaults.txt "${prefs}")
  set(log ${WORK}/tour-patched${suffix}.log)
  screenshot_arguments(shots sample-tour patched${suffix}:150)
  list(APPEND tour_pictures sample-tour-patched${suffix})
  run_headless_player("the old save's start" ${GAME} 200 ${log} ${shots})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log}
    "start-up: step SaveLoadStep succeeded"
    "SavePatcher: the save of version 0.9 is patched\n"
    "SavePatcher: command grantBonus 2\n"
    "SavePatcher: command showMessage patch_notice\n"
    "start-up: step SavePatchStep succeeded"
    "sample-game menu shown in frame [0-9]+, 131 coins"
    "sample-game panel message line opened")
  expect_none(${log} "Debug:LogError")
  expect_only_startup_warning("${output}" ${log})
  set(log ${WORK}/tour-patched-again${suffix}.log)
  run_headless_player("the patched save's next start" ${GAME} 200 ${log})
  expect_none(${log} "is patched" "SavePatcher: ")
  expect_once_in_order("${output}" ${log}
    "start-up: step SavePatchStep succeeded"
    "sample-game menu shown in frame [0-9]+, 131 coins")
endforeach()

foreach(picture IN LISTS tour_pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the menu tour opened every screen once, in English and German")
