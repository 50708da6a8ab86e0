# The lobby on a 640x480 screen: its words and buttons grow with the screen
# and stay inside the lobby's area, the middle quarter of the screen. Two
# players meet on 640x480 screens, in English and in German (LANGUAGE), and
# each one's lobby half a second after it shows is compared with its
# reference: the first player's whole lobby, the second's waiting words (its
# countdown follows the first player's messages in wall time).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUTS=<content/lan>
#         -DRUNNER=<two-players.sh> -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P TwoPlayersLobbyLarge.cmake
set(frames 700)
set(tolerance 8)
# The lobby's area, and the second player's waiting words above its countdown.
set(host_words 320x240+160+120)
set(guest_words 320x45+160+115)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TwoPlayersPictures.cmake)

run_in_both_languages(loopback ${INPUTS}/lobby-large.txt ${INPUTS}/lobby-large.txt ${frames}
  --size 640x480 --screenshot 15@1:${WORK}/%l/%s-lobby.png)

foreach(language en de)
  set(folder ${WORK}/${language})
  foreach(role host guest)
    file(READ ${folder}/${role}.log output)
    expect_no_complaints_but("the ${role} (${language})" "start-up: loading complete" ${folder}/${role}.log)
    expect_none(${folder}/${role}.log "Localization: no " "\\[\\[[a-z_]+\\]\\]")
    if(language STREQUAL "en")
      set(suffix "")
    else()
      set(suffix "-${language}")
    endif()
    compare_part(${folder}/${role}-lobby.png ${REFERENCES}/sample-two-players-${role}-lobby-640${suffix}.png
      ${${role}_words} ${role}-${language})
  endforeach()
endforeach()
message(STATUS "both lobbies' words grew with a 640x480 screen, in English and German")
