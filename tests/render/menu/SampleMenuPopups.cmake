# Runs the sample game (build/sample-game) headless with the extras visit of
# content/menu/inputs/play-menu-popups.txt: the main menu's extras button opens the
# extras panel; from it the game's event results popup (offline: its
# loading, then its no-connection message), its rewarded video coins popup
# (its offer and the saved counter, no video to watch offline), its
# social login reward popup (the reward entry's two values from the
# configuration; its log-in offline answered by the game's message, after
# which it stays open), its timed content popup (the catalogue's weekend
# special, a Monday morning: its countdown to the weekend's end), its content unlocked popup (its parts shown
# one by one; it closes by itself after five seconds), its item unlock by
# video (a locked rider, no video offline; on a save that holds the rider
# by the video's grant, its unlocked mark in place of the offer) and its
# tap-through pages (how to play: each tap one tip further, the last tap
# the last tip alone and the series done); each closes back to the panel,
# the panel back to the menu. On the save holding the grant the visit goes
# on to the rider screen: the rider's card says its rides left, the screen
# offers it to ride beside its price, and the ride button selects it. In
# German (LANGUAGE=de) the same popups show the German texts. The frames
# must match their stored references (MODE=compare) or become them
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-menu-popups.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuPopups.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The game's clock starts on a Monday morning, so that the weekend
# special's countdown reads the same every run.
set(clock ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
set(run_language LANGUAGE=en ${clock})

# A save of a first start holding Mika as a completed unlock video leaves
# it (a record with one ride, no outfit of its own) besides the default
# rider and board.
function(seed_owned_rider home)
  seed_balances(${home} 250 0)
  set(record "\"variants\":[\"default\"],\"selectedVariant\":\"default\",\"extraIds\":[],\"levels\":[0,0,0],\"note\":\"\",\"owned\":true,\"unlocked\":false,\"count\":0")
  save_holds(${home} ownedItems "[[{\"id\":\"rider_default\",${record}},{\"id\":\"rider_mika\",\"variants\":[],\"selectedVariant\":null,\"extraIds\":[],\"levels\":[0,0,0],\"note\":\"\",\"owned\":false,\"unlocked\":true,\"count\":1}],[{\"id\":\"board_default\",${record}}]]")
endfunction()

# One run from a fresh data home (with owned_rider set, one that holds the
# rider the extras offer, and the visit goes on to the rider screen); the
# frames "name:frame" become WORK/sample-menu-popups-<name>.png.
function(run_visit name)
  set(frames 1500)
  if(owned_rider)
    set(frames 1920)
  endif()
  file(REMOVE_RECURSE ${WORK}/home)
  if(owned_rider)
    seed_owned_rider(${WORK}/home)
  endif()
  screenshot_arguments(shots sample-menu-popups ${ARGN})
  run_headless_player("the sample game's extras" ${GAME} ${frames} ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  set(log ${WORK}/${name}.log)
  # Every popup found its prefab, panel, texts and reward entry.
  expect_none(${log} "gives no popup with a panel" "PopupManager: " "Localization: no " "\\[\\[[a-z_]+\\]\\]"
              "SocialLoginRewardPopup: " "GameConfig: no value " "OwnableCatalog: " "Singleton "
              "no content definition " "ContentCatalog: ")
  # Each button opens its popup once, in the order pressed; every popup
  # closes, and the menu is back.
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "sample-game extras clip press frame 10[0-9]\n"
    "sample-game panel extras opened\n"
    "sample-game event results clip press frame 18[0-9]\n"
    "sample-game panel event results opened\n"
    "sample-game free coins clip press frame 32[0-9]\n"
    "sample-game panel video coins opened\n"
    "sample-game friends bonus clip press frame 44[0-9]\n"
    "sample-game panel social login reward opened\n"
    "sample-game connect clip press frame 47[0-9]\n"
    "sample-game panel message opened\n"
    "sample-game close clip press frame 51[0-9]\n"
    "sample-game close clip press frame 52[0-9]\n"
    "sample-game weekend special clip press frame 56[0-9]\n"
    "sample-game panel timed content opened\n"
    "sample-game close clip press frame 64[0-9]\n"
    "sample-game new race clip press frame 68[0-9]\n"
    "sample-game panel content unlocked opened\n"
    # No close is pressed for it: it closes by itself (the panel shows again by frame 990).
    "sample-game new race clip release frame 68[0-9]\n"
    "sample-game rider video clip press frame 100[0-9]\n"
    "sample-game panel item video unlock opened\n"
    "sample-game how to play clip press frame 112[0-9]\n"
    "sample-game panel how to play opened\n"
    "sample-game pages left 2 frame 120[0-9]\n"
    "sample-game pages left 1 frame 126[0-9]\n"
    "sample-game pages left 0 frame 132[0-9]\n"
    "sample-game pages done frame 132[0-9]\n")
  string(REGEX MATCHALL "sample-game close clip press frame ([0-9]?[0-9][0-9]|1[0-4][0-9][0-9])\n" closes "${output}")
  list(LENGTH closes count)
  if(NOT count EQUAL 8)
    message(FATAL_ERROR "${count} closes pressed before the rider screen, not the seven popups' and the panel's; see ${log}")
  endif()
  if(owned_rider)
    # The rider unlocked by the video is the player's to ride: its card
    # says so, its ride button selects it, and the screen closes.
    expect_once_in_order("${output}" ${log}
      "sample-game riders clip press frame 150[0-9]\n"
      "sample-game panel riders opened\n"
      "sample-game rider cards rider_default owned, rider_bolt locked, rider_mika rides 1\n"
      "sample-game rider shown rider_mika\n"
      "sample-game trial ride clip press frame 176[0-9]\n"
      "sample-game close clip press frame 184[0-9]\n")
  endif()
endfunction()

function(check_pictures)
  foreach(picture IN LISTS ARGN)
    check_picture(${WORK}/sample-menu-popups-${picture}.png ${REFERENCES}/sample-menu-popups-${picture}.png)
  endforeach()
endfunction()

run_visit(english extras:160 loading:190 events:270 video:380 social:470 social-failed:505 timed:620 unlocking:700 unlocked:760
          unlocked-closed:990 itemvideo:1060 howtoplay-first:1180 howtoplay-second:1240 howtoplay-last:1360 menu:1480)
check_pictures(extras loading events video social social-failed timed unlocking unlocked unlocked-closed itemvideo
               howtoplay-first howtoplay-second howtoplay-last menu)

set(run_language LANGUAGE=de ${clock})
run_visit(german extras-de:160 events-de:270 video-de:380 social-de:470 social-failed-de:505 timed-de:620 unlocked-de:760 itemvideo-de:1060
          howtoplay-first-de:1180 howtoplay-last-de:1360)
check_pictures(extras-de events-de video-de social-de social-failed-de timed-de unlocked-de itemvideo-de howtoplay-first-de howtoplay-last-de)

# The rider held by the video's grant: its unlock says so, with neither the
# offer's line nor the no-video line; on the rider screen its card shows its
# rides, the screen offers it to ride, and once ridden it reads selected.
set(run_language LANGUAGE=en ${clock})
set(owned_rider ON)
run_visit(owned itemvideo-owned:1060 riders-held:1740 riders-ridden:1820 riders-closed:1900)
check_pictures(itemvideo-owned riders-held riders-ridden riders-closed)

set(run_language LANGUAGE=de ${clock})
run_visit(owned-de riders-held-de:1740 riders-ridden-de:1820)
check_pictures(riders-held-de riders-ridden-de)

message(STATUS "the extras opened the event results (offline message), the video coins (no video), the social login reward (its offline log-in failing with a message), the timed content, the content unlocked (closed by itself), the item unlock by video (a rider held by its grant: its unlocked mark, then ridden from the rider screen) and the tap-through pages, in English and German")
