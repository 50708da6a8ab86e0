# The second player leaves a two-player race mid-race (it is killed once
# both races are under way, two-players.sh's "kill"): the first player's
# HUD says so, with the text pack's text, for a few seconds, then hides the
# word again. Two such races run side by side, the first player's game in
# English and in German (LANGUAGE); each one's frame 45 frames after the
# other player is gone holds the notice, and its lobby, half a second after
# it shows, says in the game's language what the first player chooses
# (compared in German). The race behind the notice follows the
# moment the other player went, in wall time, so the notice's panel alone
# is compared with its reference (MODE=compare), or the whole frame
# becomes it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUTS=<content/lan>
#         -DRUNNER=<two-players.sh> -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P TwoPlayersPeerLeaves.cmake
set(frames 1500)
set(tolerance 8)
# The notice's panel inside its rounded corners, in the 320x240 frame.
set(panel 156x26+82+57)
# The lobby's words and buttons.
set(lobby_words 160x120+80+60)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TwoPlayersPictures.cmake)

run_in_both_languages(kill ${INPUTS}/host-peer-leaves.txt ${INPUTS}/guest.txt ${frames}
  --screenshot 15@1:${WORK}/%l/%s-lobby.png --screenshot 45@3:${WORK}/%l/%s-notice.png)

foreach(language en de)
  set(folder ${WORK}/${language})
  file(READ ${folder}/host.log log)
  file(READ ${folder}/host.status host_status)
  if(NOT host_status MATCHES "^0")
    message(FATAL_ERROR "the first player ended with ${host_status}; see ${folder}/host.log")
  endif()
  expect_run_reached_its_end("the first player (${language})" "${log}" ${folder}/host.log)
  if(log MATCHES "Exception")
    message(FATAL_ERROR "the first player threw; see ${folder}/host.log")
  endif()
  expect_none(${folder}/host.log "Localization: no " "\\[\\[[a-z_]+\\]\\]" "HudTextNotice: [^sh]")
  # Told once, as the racer goes, and the word taken away again.
  expect_once_in_order("${log}" ${folder}/host.log
    "sample-race two players released frame"
    "RaceSession: two players Player2 is gone; its racer leaves the race\n"
    "HudTextNotice: shows race_peer_left\n"
    "HudTextNotice: hides race_peer_left\n")

  if(language STREQUAL "de")
    compare_part(${folder}/host-lobby.png ${REFERENCES}/sample-two-players-host-lobby-de.png ${lobby_words} lobby-de)
  endif()
  if(language STREQUAL "en")
    set(reference ${REFERENCES}/sample-two-players-host-peer-left.png)
  else()
    set(reference ${REFERENCES}/sample-two-players-host-peer-left-${language}.png)
  endif()
  set(shot ${folder}/host-notice.png)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "the first player's frame after the other was gone was not pictured (${shot}); see ${folder}/host.log")
  endif()
  compare_part(${shot} ${reference} ${panel} panel-${language})
endforeach()
message(STATUS "the first player's HUD said the other player left the race, in English and German, and hid it again")
