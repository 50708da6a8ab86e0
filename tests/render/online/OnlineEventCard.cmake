# The winter sprint's card in the online game against the local cloud, its
# content host serving a copy of the game's own Raw folder: the sample's key
# F7 opens "Popups/EventCard", whose remote image card downloads
# cards/winter_sprint.png below the host's address and shows it (a picture,
# in English and in German), then closes. With the host lacking the card's
# picture: one error naming the card, the card keeps its badge (a picture),
# and the card still closes and the menu goes on. The English run's host is
# slow (each bundle and picture answered after 2.5 s of the wall clock):
# the game's clock waits for them, so its pictures are those of the fast
# host's runs.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineEventCard.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(host "https://127\\.0\\.0\\.1:[0-9]+/api/bundles/")
set(card_stages
  "sample-game menu shown in frame [0-9]+"
  "sample-game panel event card opened\n"
  "RemoteImageCard: downloading ${host}cards/winter_sprint\\.png\n")

# One run with the host serving `content`; the card's picture is taken 30
# frames after the download has ended, the menu's after the card's close.
# ARGN: the local cloud's options.
macro(run_card what language content name)
  desktop_language(${language} language_env)
  string(JOIN " " cloud_options ${ARGN})
  set(ENV{LOCAL_CLOUD_OPTIONS} "${cloud_options}")
  run_with_content_host("${what}" ${WORK}/cloud-${name} ${content} ${WORK}/home-${name} ${WORK}/${name}.log 3000
    ENV ${language_env} OPTIONS --input ${INPUTS}/play-cloud-event-card.txt
    --screenshot 30@2:${WORK}/${name}.png --screenshot 120@2:${WORK}/${name}-closed.png)
  unset(ENV{LOCAL_CLOUD_OPTIONS})
endmacro()

file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/content)
foreach(language IN ITEMS en de)
  set(name sample-online-event-card)
  set(slow --content-delay 2500)
  if(language STREQUAL "de")
    set(name sample-online-event-card-de)
    set(slow)
  endif()
  run_card("the winter sprint's card (${language})" ${language} ${WORK}/content ${name} ${slow})
  set(log ${WORK}/${name}.log)
  expect_once_in_order("${output}" ${log} ${card_stages}
    "RemoteImageCard: card winter_sprint shows its picture\n" "sample-game panel event card closed dismissed\n")
  if(NOT trace MATCHES "GET /api/bundles/cards/winter_sprint\\.png 200\n")
    message(FATAL_ERROR "the host did not serve the card's picture; see ${WORK}/cloud-${name}/cloud.out")
  endif()
  # The picture goes up to the device as it is: no conversion warned of.
  expect_none(${log} "no picture for card" "has no sprite" "no native support for texture format")
  expect_no_complaints_but("the winter sprint's card" "start-up: loading complete" ${log})
  check_picture(${WORK}/${name}.png ${REFERENCES}/${name}.png)
endforeach()

# The host without the card's picture: its answer is a 404, the card names
# itself once and keeps its badge; the card closes and the menu shows as
# before the card was opened.
file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/bare)
spoil_file(${WORK}/bare/cards/winter_sprint.png missing)
set(run_errors "^RemoteImageCard: no picture for card winter_sprint: 404: not found\n")
run_card("the card without its picture on the host" en ${WORK}/bare sample-online-event-card-missing)
unset(run_errors)
set(log ${WORK}/sample-online-event-card-missing.log)
expect_once_in_order("${output}" ${log} ${card_stages}
  "RemoteImageCard: no picture for card winter_sprint: [^\n]*404[^\n]*\n" "sample-game panel event card closed dismissed\n")
expect_one_error("the card without its picture" "^RemoteImageCard: no picture for card winter_sprint: " ${log})
expect_none(${log} "shows its picture")
if(NOT trace MATCHES "GET /api/bundles/cards/winter_sprint\\.png 404\n")
  message(FATAL_ERROR "the host did not refuse the missing picture; see ${WORK}/cloud-sample-online-event-card-missing/cloud.out")
endif()
check_picture(${WORK}/sample-online-event-card-missing.png ${REFERENCES}/sample-online-event-card-missing.png)
# Nothing else broke: the menu after the close is the menu of the run with
# the picture.
same_picture(${WORK}/sample-online-event-card-missing-closed.png ${WORK}/sample-online-event-card-closed.png)
message(STATUS "the winter sprint's card showed its picture from the host in English and German, and kept its badge without it")
