# The sample content places the game's classes and leaves their work to
# them. CHECK=multiplayer: the race's own two-player script is gone and no
# content script holds multiplayer code (observers, the session's sends, the
# pick-up gate, the race seed). CHECK=racers: no content script writes a
# racer's position.
#   cmake -DSOURCE=<source folder> -DCHECK=multiplayer|racers -P TwoPlayersContentCheck.cmake
if(CHECK STREQUAL "multiplayer")
  if(EXISTS ${SOURCE}/content/race/scripts/SampleTwoPlayerRace.cs)
    message(FATAL_ERROR "content/race/scripts/SampleTwoPlayerRace.cs is back")
  endif()
  set(pattern "NetObserver|Bluetooth\\.(Core|ProcessGameMessages|Send)|SendRemoteEvent|PickupSyncGate|ReportMovement|ApplyState|RaceSeed|LoadPeerRacer|PeerRacerEvent|MultiplayerState\\.[A-Za-z]+ *=[^=]")
elseif(CHECK STREQUAL "racers")
  set(pattern "(Player|Peer|Racer|racer|Follower|follower)[A-Za-z]*(\\.transform)?\\.(local)?[pP]osition *[-+]?=[^=]")
else()
  message(FATAL_ERROR "CHECK is multiplayer or racers")
endif()
file(GLOB_RECURSE scripts ${SOURCE}/content/*.cs)
set(found)
foreach(script IN LISTS scripts)
  file(STRINGS ${script} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "${pattern}")
      file(RELATIVE_PATH name ${SOURCE} ${script})
      list(APPEND found "${name}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "content scripts doing the game's work (${CHECK}):\n${found}")
endif()
