# The timed events in the online game against the local cloud, its content
# host serving a copy of the game's own Raw folder: the world map's events
# button opens "Popups/TimedEvents", whose panel lists the catalogue's two
# running events, the winter sprint and the harbour dash, as cards in a row;
# each card names its event in the player's language, downloads its picture from events/<id> below the host's address
# and counts down to its event's end (a picture of each card, the second
# dragged into view, in English and in German, at a fixed clock); the winter
# sprint's join, once dragged back, records the event and starts the
# event's race. With the host lacking the winter sprint's picture: one error
# naming the event, the card keeps its placeholder (a picture) and the join
# still starts the race. The extras' event results, online, ask the cloud
# for its time and, with none of the player's events over, say there is
# nothing new (a picture), neither that there is no connection nor that the
# server did not answer.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineTimedEvents.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
# The countdown's clock: 1,086 days and 12 hours before the event ends, so the
# picture, some 20 seconds of game time later, shows 11 hours and 59 minutes.
set(clock 2027-01-10T12:00:00)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(host "https://127\\.0\\.0\\.1:[0-9]+/api/bundles/")
set(list_stages
  "sample-game menu shown in frame [0-9]+"
  "sample-game panel timed events opened\n"
  "${host}events/winter_sprint\n"
  "${host}events/harbour_dash\n")
set(race_stages
  "TimedEventsPanel: join of winter_sprint pressed\n"
  "Timed events: the race of winter_sprint is set up\n"
  "LevelRaceLaunch: race starts: SampleRace\n")

# One run with the host serving `content`; the list's picture is taken 20
# frames after both cards' downloads have ended, the second card's once the
# drag's glide has stopped.
macro(run_events what language content name)
  desktop_language(${language} language_env)
  run_with_content_host("${what}" ${WORK}/cloud-${name} ${content} ${WORK}/home-${name} ${WORK}/${name}.log 3000
    ENV ${language_env} ORVEX_SAMPLE_CLOCK=${clock} OPTIONS --input ${INPUTS}/play-cloud-timed-events.txt
    --screenshot 20@3:${WORK}/${name}.png --screenshot 180@3:${WORK}/${name}-second.png)
  file(READ ${WORK}/home-${name}/Preferences/UserDefaults.txt saved)
endmacro()

# The join went into the save: the event among the entered ones.
function(expect_joined what)
  if(NOT saved MATCHES "winter_sprint")
    message(FATAL_ERROR "${what}: the save does not record the joined event; see ${WORK}")
  endif()
endfunction()

file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/content)
foreach(language IN ITEMS en de)
  set(name sample-online-timed-events)
  if(language STREQUAL "de")
    set(name sample-online-timed-events-de)
  endif()
  run_events("the timed events (${language})" ${language} ${WORK}/content ${name})
  set(log ${WORK}/${name}.log)
  expect_once_in_order("${output}" ${log} ${list_stages}
    "TimedEventCard: picture for event winter_sprint shown\n" ${race_stages})
  expect_once_in_order("${output}" ${log} ${list_stages}
    "TimedEventCard: picture for event harbour_dash shown\n" ${race_stages})
  foreach(event IN ITEMS winter_sprint harbour_dash)
    if(NOT trace MATCHES "GET /api/bundles/events/${event} 200\n")
      message(FATAL_ERROR "the host did not serve the picture of ${event}; see ${WORK}/cloud-${name}/cloud.out")
    endif()
  endforeach()
  # The pictures go to the device as they are, with no conversion warned of.
  expect_none(${log} "no picture for event" "no definition for event" "no native support for texture format")
  expect_no_complaints_but("the timed events" "start-up: loading complete" ${log})
  expect_joined("the timed events (${language})")
  check_picture(${WORK}/${name}.png ${REFERENCES}/${name}.png)
  check_picture(${WORK}/${name}-second.png ${REFERENCES}/${name}-second.png)
endforeach()

# The host without the event's picture: its answer is a 404, the card names
# the event once and keeps its placeholder; the join still starts the race.
file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/bare)
spoil_file(${WORK}/bare/events/winter_sprint missing)
set(run_errors "^TimedEventCard: no picture for event winter_sprint\n")
run_events("the timed events without the picture on the host" en ${WORK}/bare sample-online-timed-events-missing)
unset(run_errors)
set(log ${WORK}/sample-online-timed-events-missing.log)
expect_once_in_order("${output}" ${log} ${list_stages}
  "TimedEventCard: no picture for event winter_sprint\n" ${race_stages})
expect_one_error("the event without its picture" "^TimedEventCard: no picture for event winter_sprint\n" ${log})
expect_none(${log} "picture for event winter_sprint shown")
if(NOT trace MATCHES "GET /api/bundles/events/winter_sprint 404\n")
  message(FATAL_ERROR "the host did not refuse the missing picture; see ${WORK}/cloud-sample-online-timed-events-missing/cloud.out")
endif()
expect_joined("the timed events without the picture")
check_picture(${WORK}/sample-online-timed-events-missing.png ${REFERENCES}/sample-online-timed-events-missing.png)
# The event results: past the network check, the popup's time request is
# answered by the cloud; no result is due, so the message is nothing-new.
set(name sample-online-event-results)
run_with_content_host("the event results" ${WORK}/cloud-${name} ${WORK}/content ${WORK}/home-${name} ${WORK}/${name}.log
  1500 OPTIONS --input ${INPUTS}/play-cloud-event-results.txt --screenshot 90@2:${WORK}/${name}.png)
set(log ${WORK}/${name}.log)
expect_once_in_order("${output}" ${log} "sample-game menu shown in frame [0-9]+" "sample-game panel extras opened\n"
  "sample-game panel event results opened\n")
expect_none(${log} "Backend: " "Timed events: ")
expect_no_complaints_but("the event results" "start-up: loading complete" ${log})
check_picture(${WORK}/${name}.png ${REFERENCES}/${name}.png)
message(STATUS "the two events' cards showed their pictures from the host in a row in English and German, the winter sprint's kept its placeholder without its picture, and its join started the race; the event results got past the cloud's time to nothing new")
