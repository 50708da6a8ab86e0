# Runs the sample game (build/sample-game) headless through the menu visit
# of the screens and routines the tour does not reach, on one data home
# (content/menu/inputs/play-visit-*.txt): the map's race and the map again, whose
# return panel shows with the progress summary over it, covering it (the
# popups are modal: one close reachable at a time), both closed by a tap
# on the same place; the
# map's link, which holds the map's touches a second and offline shows its
# message; the share panel, whose channels earn the mission manager's
# reward values; the game's notice on the sample's key and its answer,
# which offline says so naming the rider and the selection; the missions'
# card list, whose cards reveal one after another as its reveal views play
# their effect, pose and bar and its
# reward panel brings its rewards forward; on a fresh save of its own, the tutorial's feedback when
# the map is pressed where the tutorial points at the race; on a save owning
# the social reward, the map's social log-in, which offline fails and says
# so; the race from the menu to its results on a device whose game centre
# knows two friends, ranked beside the results' rows. The whole visit again
# on a fresh home in German (LANGUAGE=de).
# Each screen's opening is logged by the game's class; the frames must
# match their stored references sample-visit-<screen>.png and
# sample-visit-<screen>-de.png (MODE=compare) or become them (MODE=refresh).
# No run logs a warning or an error but the two the game gives offline (the
# start-up loader's end, the pause menu's missing ad banner).
# Then the first run on copies of the game with the return panel's prefab
# missing and with the summary's text missing: each named in one error, the
# map goes on without it (a picture each); and the race's results with the
# friend card's prefab missing and with the ranking's heading text missing,
# each named in one error, the results going on to the menu; and the
# notice with its prefab missing and with its offline answer's text missing,
# each named in one error, the menu going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuVisit.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

# The warnings and errors a run may log, each followed by its stack.
set(allowed "start-up: loading complete")
set(complaints ${menu_complaints} "WorldMapSetup: " "WorldMapScreen: " "GameWorldMapServices: " "WorldGlobe: refused " "GlobeFace: "
  "ContentMapNode: no " "RaceBriefingPanel: no " "Singleton "
  "DefinitionRecord:  " "FriendsRankingList: no " "holds no item card")

# The lines before each logged warning or error's stack, which must be allowed.
function(expect_only_allowed_complaints log)
  file(STRINGS ${log} lines)
  set(previous "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^OrvexEngine.Debug:Log(Error|Warning)")
      list(FIND allowed "${previous}" known)
      if(known EQUAL -1)
        message(FATAL_ERROR "the visit logged \"${previous}\"; see ${log}")
      endif()
    endif()
    if(NOT line MATCHES "^OrvexEngine.Debug:")
      set(previous "${line}")
    endif()
  endforeach()
endfunction()

# One run of the visit on WORK/home; its frames "screen:frame" become
# WORK/sample-visit-<screen><suffix>.png.
function(run_visit run frames)
  set(stages)
  foreach(stage IN LISTS ARGN)
    string(REPLACE ":" "${suffix}:" stage "${stage}")
    list(APPEND stages ${stage})
    string(REGEX REPLACE ":.*" "" screen "${stage}")
    list(APPEND visit_pictures sample-visit-${screen})
  endforeach()
  screenshot_arguments(shots sample-visit ${stages})
  set(log ${WORK}/visit-${run}${suffix}.log)
  run_headless_player("the menu visit's run ${run}" ${GAME} ${frames} ${log} --input ${INPUTS}/play-visit-${run}.txt ${shots})
  expect_none(${log} ${complaints})
  expect_only_allowed_complaints(${log})
  set(output "${output}" PARENT_SCOPE)
  set(log ${log} PARENT_SCOPE)
  set(visit_pictures ${visit_pictures} PARENT_SCOPE)
endfunction()

# A run of the visit on a fresh save of its own (WORK/<folder>), the
# tutorial running.
function(run_tutorial_visit folder run frames)
  set(WORK ${WORK}/${folder})
  file(REMOVE_RECURSE ${WORK})
  set(run_tutorial TRUE)
  run_visit(${run} ${frames})
  set(output "${output}" PARENT_SCOPE)
  set(log ${log} PARENT_SCOPE)
endfunction()

# The device's game centre on the data home: the local player Sam and the
# friends Robin and Kim with their best scores.
function(seed_game_center home)
  file(WRITE ${home}/GameCenter/GameCenter.json [=[
{"localPlayer": "G:1001",
 "players": [
  {"playerID": "G:1001", "alias": "Sam", "friends": ["G:2001", "G:2002"]},
  {"playerID": "G:2001", "alias": "Robin"},
  {"playerID": "G:2002", "alias": "Kim"}],
 "scores": {"scores": {"G:2001": {"value": 900, "date": 1}, "G:2002": {"value": 1400, "date": 1}}}}
]=])
endfunction()

set(visit_pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  # A save whose race entered the day's missions, which the missions show.
  seed_days_missions(${WORK}/home)

  # The map's race, the map again: its return panel and summary; its link.
  run_visit(1 1900 return:1550 link:1790)
  expect_once_in_order("${output}" ${log}
    "ContentMapNode: entering coast_sprint \\(races\\)\n"
    "LevelRaceLaunch: race starts: SampleRace\n"
    "DefinitionRecord: rider_default started\n"
    "RaceSession: quitting to the menu\n"
    "RaceSession: back to the map's return panel\n"
    "GeneralMissionManager: back from a race, 1 unlock notices pending\n"
    "sample-game panel unlock notice opened\n"
    "sample-game panel riders opened\n"
    "sample-game rider shown rider_mika\n"
    "sample-game panel unlock notice closed accepted\n"
    "WorldMapScreen return panel: back from a race, progress 0\n"
    "sample-game panel map return opened\n"
    "sample-game panel progress summary opened\n"
    "sample-game close clip press frame 160[0-9]\n"
    "sample-game panel progress summary closed accepted\n"
    "sample-game close clip press frame 166[0-9]\n"
    "sample-game panel map return closed accepted\n"
    "sample-game panel message opened\n"
    "WorldMapScreen touch hold: touches back in frame (171[89]|17[2-8][0-9]|179[0-8])\n"
    "sample-game close clip press frame 184[0-9]\n")

  # The share panel: each channel earns the mission table's reward value.
  run_visit(2 360 share:240)
  expect_once_in_order("${output}" ${log}
    "sample-game share clip press frame 12[0-9]\n"
    "sample-game panel share opened\n"
    "SocialSharePanel: rewards 20, 30, 50\n"
    "sample-game close clip press frame 30[0-9]\n")

  # The game's notice on the sample's key (a picture of it), then its
  # answer: offline the notice says so in its message, naming the rider and
  # the selection.
  run_visit(10 420 noticeopen:160 notice:250)
  expect_once_in_order("${output}" ${log}
    "sample-game panel notice opened\n"
    "NoticePanel: result notice_result_offline\n"
    "sample-game panel message opened\n"
    "sample-game close clip press frame 30[0-9]\n"
    "sample-game close clip press frame 36[0-9]\n")

  # The missions' card list: the cards revealed after the list's pause.
  run_visit(5 520 missionlist:420)
  expect_once_in_order("${output}" ${log}
    "sample-game panel missions opened"
    "sample-game list clip press frame 20[0-9]\n"
    "sample-game panel mission list opened\n"
    "MissionListPanel: 3 cards revealed\n"
    "sample-game close clip press frame 46[0-9]\n")
  # Its rewards, brought forward one after another, the last one staying.
  expect_once_in_order("${output}" ${log}
    "sample-game panel mission list opened\n"
    "MissionRewardPanel: 3 rewards shown\n"
    "sample-game close clip press frame 46[0-9]\n")

  # The race from the menu to its results on a device whose game centre
  # knows the player and two friends: the results rank the three, best
  # first, beside the rows; the results' menu button back to the menu.
  seed_game_center(${WORK}/home)
  run_visit(6 2853 friends:2733)
  expect_once_in_order("${output}" ${log}
    "GameCenterManager: signed in as GameCenterPlayer Sam \\(G:1001\\)\n"
    "GameCenterManager: score of friend Kim: 1400\n"
    "sample-race results screen shown frame [0-9]+ with the way back to Menu\n"
    "FriendsRankingList: ranked 3\n"
    "sample-game menu shown in frame 28[0-9][0-9], ")

  # A fresh save's tutorial, on a home of its own: the map pressed where the
  # tutorial points at the featured button, and its feedback (no picture of its own:
  # nothing on screen follows the feedback's hint events).
  run_tutorial_visit(tutorial 3 400)
  expect_once_in_order("${output}" ${log}
    "sample-game map clip press frame 20[0-9]\n"
    "MainMenuScreen: tutorial mistake, map pressed\n"
    "Tutorial: feedback shown for race mode 0\n"
    "WorldGlobe: loading bundle [^\n]*/world_coast\n")

  # A fresh save's tutorial again: the featured button the tutorial points
  # at pressed, which is no mistake.
  run_tutorial_visit(tutorial-featured 11 260)
  expect_once_in_order("${output}" ${log}
    "sample-game featured clip press frame 15[0-9]\n"
    "FeaturedModelScreen: rider rider_default shown\n")
  expect_none(${log} "tutorial mistake" "Tutorial: feedback shown")

  # A save owning the social reward, on a home of its own: the map's social
  # log-in fails offline and says so.
  set(WORK_saved ${WORK})
  set(WORK ${WORK}/social)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/home/Preferences/UserDefaults.txt "orvex-user-defaults 1\n"
    "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
    "s\tPlayerPrefs\townedCatalogIds\t[\"social_reward\"]\n")
  run_visit(4 520 login:400)
  set(WORK ${WORK_saved})
  file(RENAME ${WORK}/social/sample-visit-login${suffix}.png ${WORK}/sample-visit-login${suffix}.png)
  expect_once_in_order("${output}" ${log}
    "sample-game map clip press frame 10[0-9]\n"
    "sample-game panel message opened\n"
    "sample-game close clip press frame 46[0-9]\n"
    "WorldMapScreen social log-in: failed\n")
endforeach()

# A copy of the game folder in WORK/<name> with one edit (from to by, which
# the file must hold) to its description or a text, rebuilt as the content
# build makes it.
function(broken_game name file from to)
  broken_game_copy(${name})
  broken_game_edit(${name} ${file} "${from}" "${to}")
  broken_game_build(${name})
endfunction()

# The first run on the copy WORK/<name> on a fresh home: exactly one error,
# matching named, the return panel's frame WORK/sample-visit-broken-<name>.png,
# and the map going on to its link's message.
function(play_broken name named)
  set(run_errors "${named}")
  file(REMOVE_RECURSE ${WORK}/home)
  set(log ${WORK}/${name}.log)
  run_headless_player("the menu visit with its ${name} broken" ${WORK}/${name} 1900 ${log}
    --input ${INPUTS}/play-visit-1.txt --screenshot 1550:${WORK}/sample-visit-broken-${name}.png)
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log\\(Int32, String, Object\\)\nOrvexEngine.Debug:LogError"
    errors "${output}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${named}")
    message(FATAL_ERROR "the ${name} case was not named in one error \"${named}\" (${count}: ${errors}); see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "WorldMapScreen return panel: back from a race"
    "sample-game panel message opened\n" "WorldMapScreen touch hold: touches back")
  set(output "${output}" PARENT_SCOPE)
  list(APPEND broken_pictures sample-visit-broken-${name})
  set(broken_pictures ${broken_pictures} PARENT_SCOPE)
endfunction()

set(run_language LANGUAGE=en)
set(broken_pictures)
broken_game(prefab Game.description "= \"popups/mapreturn\"\n" "= \"popups/mapreturn-gone\"\n")
play_broken(prefab "PopupManager: Popups/MapReturn gives no popup with a panel\n")
expect_once_in_order("${output}" ${WORK}/prefab.log "sample-game panel progress summary opened\n")
broken_game(text-key texts/strings_en.json "  \"map_progress_summary\": \"Progress: {points} points\",\n" "")
play_broken(text-key "Localization: no text map_progress_summary in strings_en\n")
expect_once_in_order("${output}" ${WORK}/text-key.log "sample-game panel map return opened\n"
  "sample-game panel progress summary opened\n")
# The race's results on the copy WORK/<name> on a fresh home with the game
# centre's friends: exactly one error, matching named, the results' frame
# WORK/sample-visit-broken-<name>.png, and the way back to the menu; then
# each further line of ARGN once, in order.
function(play_broken_friends name named)
  set(run_errors "${named}")
  file(REMOVE_RECURSE ${WORK}/home)
  seed_game_center(${WORK}/home)
  set(log ${WORK}/${name}.log)
  run_headless_player("the menu visit's race with its ${name} broken" ${WORK}/${name} 2853 ${log}
    --input ${INPUTS}/play-visit-6.txt --screenshot 2733:${WORK}/sample-visit-broken-${name}.png)
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log\\(Int32, String, Object\\)\nOrvexEngine.Debug:LogError"
    errors "${output}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${named}")
    message(FATAL_ERROR "the ${name} case was not named in one error \"${named}\" (${count}: ${errors}); see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "sample-race results screen shown frame" ${ARGN}
    "sample-game menu shown in frame 28[0-9][0-9], ")
  list(APPEND broken_pictures sample-visit-broken-${name})
  set(broken_pictures ${broken_pictures} PARENT_SCOPE)
endfunction()

broken_game(friend-card Game.description "= \"results/friendcard\"\n" "= \"results/friendcard-gone\"\n")
play_broken_friends(friend-card "FriendsRankingList: no card prefab Results/FriendCard\n" "FriendsRankingList: ranked 0\n")
broken_game(friends-key texts/strings_en.json "  \"results_friends\": \"Friends\"\n" "  \"results_friends_gone\": \"Friends\"\n")
play_broken_friends(friends-key "Localization: no text results_friends in strings_en\n" "FriendsRankingList: ranked 3\n")
# The notice's answer on the copy WORK/<name> on a fresh home: exactly one
# error, matching named, the answer's frame WORK/sample-visit-broken-<name>.png;
# then each further line of ARGN once, in order.
function(play_broken_notice name named)
  set(run_errors "${named}")
  file(REMOVE_RECURSE ${WORK}/home)
  set(log ${WORK}/${name}.log)
  run_headless_player("the menu visit's notice with its ${name} broken" ${WORK}/${name} 420 ${log}
    --input ${INPUTS}/play-visit-10.txt --screenshot 250:${WORK}/sample-visit-broken-${name}.png)
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log\\(Int32, String, Object\\)\nOrvexEngine.Debug:LogError"
    errors "${output}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${named}")
    message(FATAL_ERROR "the ${name} case was not named in one error \"${named}\" (${count}: ${errors}); see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "sample-game menu shown in frame" ${ARGN})
  list(APPEND broken_pictures sample-visit-broken-${name})
  set(broken_pictures ${broken_pictures} PARENT_SCOPE)
endfunction()

broken_game(notice-prefab Game.description "= \"popups/noticepanel\"\n" "= \"popups/noticepanel-gone\"\n")
play_broken_notice(notice-prefab "PopupManager: Popups/NoticePanel gives no popup with a panel\n")
expect_none(${WORK}/notice-prefab.log "NoticePanel: result")
broken_game(notice-key texts/strings_en.json "  \"notice_result_offline\": \"Offline: {rider} on {selection} is kept for later.\",\n" "")
play_broken_notice(notice-key "Localization: no text notice_result_offline in strings_en\n"
  "sample-game panel notice opened\n" "NoticePanel: result notice_result_offline\n" "sample-game panel message opened\n"
  "sample-game close clip press frame 30[0-9]\n")
foreach(picture IN LISTS broken_pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()

foreach(picture IN LISTS visit_pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the menu visit opened each of its screens once, in English and German")
