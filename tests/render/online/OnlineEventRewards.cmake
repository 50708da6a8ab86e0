# A timed event's reward in the online game against the local cloud: the
# player joins the winter sprint from the world map's events and races it,
# the race's score going to the cloud's race level, the race counted among
# the player's races of the event. Later, the cloud's clock
# past the event's end, the extras' event results ask the cloud for the
# player's result on the event's board (the event's id over the race level)
# and show one reward row: the event's name, the result and the reward's
# text (a picture in English and in German); its take grants the coins once
# and hides itself (a picture), and the next visit finds nothing new, the
# coins in the menu.
# With the cloud's boards failing, the results say there is nothing new
# (a picture): no row and no hang. On copies of the game with the row's
# prefab missing and with the reward's English text missing, each is named
# in one error and the results go on (the text's row is still taken).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DBUILDER=<orvex-content-builder>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineEventRewards.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
# The game's clock while the event runs; the cloud's a day after it ended
# (2030-01-02, the winter sprint ends on 2030-01-01).
set(clock 2027-01-10T12:00:00)
set(ended 1893542400)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "EventResultsPopup: no row prefab at Popups/EventRewardRow|Localization: no text event_reward_coins_small in strings_en|Timed events: the results of winter_sprint failed: ")
include(${CMAKE_CURRENT_LIST_DIR}/../../support/BrokenGame.cmake)

file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/content)

# The event's race: joined from the list, raced, back in the menu.
run_with_content_host("the winter sprint's race" ${WORK}/cloud-race ${WORK}/content ${WORK}/home-race
  ${WORK}/race.log 6000 ENV LANGUAGE=en ORVEX_SAMPLE_CLOCK=${clock}
  OPTIONS --input ${INPUTS}/play-cloud-event-race.txt)
expect_once_in_order("${output}" ${WORK}/race.log
  "TimedEventsPanel: join of winter_sprint pressed\n"
  "Timed events: the race of winter_sprint is set up\n"
  "LevelRaceLaunch: race starts: SampleRace\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_no_complaints_but("the winter sprint's race" "start-up: loading complete" ${WORK}/race.log)
if(NOT trace MATCHES "POST /api/leaderboard/1.0/score 200\n")
  message(FATAL_ERROR "the race's score did not reach the cloud; see ${WORK}/cloud-race/cloud.out")
endif()
# The race was posted for the event: the cloud counts it among the
# player's races of the winter sprint, once.
expect_once_in_order("${output}" ${WORK}/race.log "Event races: a race of winter_sprint posted\n")
file(READ ${WORK}/cloud-race/player-values.json values)
if(NOT values MATCHES "\"winter_sprint\":1[,}]")
  message(FATAL_ERROR "the cloud did not count the race of the winter sprint once: ${values}")
endif()

# A visit after the event's end on a copy of the race's cloud and home
# (the same device, its account and its save); ARGN: more of the cloud's
# options. Sets output and trace.
macro(visit_results what name language input)
  file(REMOVE_RECURSE ${WORK}/cloud-${name} ${WORK}/home-${name})
  file(COPY ${WORK}/cloud-race/ DESTINATION ${WORK}/cloud-${name})
  file(COPY ${WORK}/home-race/ DESTINATION ${WORK}/home-${name})
  desktop_language(${language} language_env)
  string(JOIN " " cloud_options --time ${ended} ${ARGN})
  set(ENV{LOCAL_CLOUD_OPTIONS} "${cloud_options}")
  run_with_content_host("${what}" ${WORK}/cloud-${name} ${WORK}/content ${WORK}/home-${name} ${WORK}/${name}.log
    1500 ENV ${language_env} ORVEX_SAMPLE_CLOCK=${clock} OPTIONS --input ${input}
    --screenshot 30@2:${WORK}/${name}.png --screenshot 100@2:${WORK}/${name}-taken.png)
  unset(ENV{LOCAL_CLOUD_OPTIONS})
endmacro()

set(row_stages
  "sample-game menu shown in frame [0-9]+, 253 coins"
  "sample-game panel event results opened\n"
  "EventRewardRow: winter_sprint result 120 earns reward_coins_small\n"
  "EventRewardRow: reward_coins_small of winter_sprint taken\n")
foreach(language IN ITEMS en de)
  set(name sample-online-event-rewards)
  if(language STREQUAL "de")
    set(name sample-online-event-rewards-de)
  endif()
  visit_results("the event's reward (${language})" ${name} ${language} ${INPUTS}/play-cloud-event-rewards.txt)
  expect_once_in_order("${output}" ${WORK}/${name}.log ${row_stages})
  if(NOT trace MATCHES "GET /api/leaderboard/1.0/winter_sprint-race 200\n")
    message(FATAL_ERROR "the cloud did not answer the event's board; see ${WORK}/cloud-${name}/cloud.out")
  endif()
  expect_no_complaints_but("the event's reward (${language})" "start-up: loading complete" ${WORK}/${name}.log)
  check_picture(${WORK}/${name}.png ${REFERENCES}/${name}.png)
endforeach()
check_picture(${WORK}/sample-online-event-rewards-taken.png ${REFERENCES}/sample-online-event-rewards-taken.png)

# The next visit on the English one's cloud and home: the reward's coins
# are in the menu, and the collected event is not offered again.
set(ENV{LOCAL_CLOUD_OPTIONS} "--time ${ended}")
run_with_content_host("the results after the take" ${WORK}/cloud-sample-online-event-rewards ${WORK}/content
  ${WORK}/home-sample-online-event-rewards ${WORK}/again.log 1500 ENV LANGUAGE=en
  OPTIONS --input ${INPUTS}/play-cloud-event-results.txt)
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/again.log "sample-game menu shown in frame [0-9]+, 353 coins"
  "sample-game panel event results opened\n")
expect_none(${WORK}/again.log "EventRewardRow: ")
expect_no_complaints_but("the results after the take" "start-up: loading complete" ${WORK}/again.log)
if(trace MATCHES "winter_sprint-race")
  message(FATAL_ERROR "the collected event's board was asked for again; see ${WORK}/cloud-sample-online-event-rewards/cloud.out")
endif()

# The cloud's boards failing: the event's result counts as answered with
# none, so the results say there is nothing new.
visit_results("the event's reward with the boards failing" sample-online-event-rewards-failing en
  ${INPUTS}/play-cloud-event-results.txt --fault leaderboard-500)
set(log ${WORK}/sample-online-event-rewards-failing.log)
expect_once_in_order("${output}" ${log} "sample-game panel event results opened\n"
  "Timed events: the results of winter_sprint failed")
expect_none(${log} "EventRewardRow: ")
expect_one_error("the failing board" "^Timed events: the results of winter_sprint failed: " ${log})
check_picture(${WORK}/sample-online-event-rewards-failing-taken.png ${REFERENCES}/sample-online-event-rewards-failing.png)
# The broken copies, each visited after the event's end as above.
function(visit_broken name file from to)
  broken_game_copy(${name})
  broken_game_edit(${name} ${file} "${from}" "${to}")
  broken_game_build(${name})
  set(GAME ${WORK}/${name})
  # A broken piece may keep what the input waits for from showing: the
  # caller checks what shows instead.
  set(run_input_may_stop_short "the results are broken on purpose")
  visit_results("the event's reward with its ${name} broken" ${name} en ${INPUTS}/play-cloud-event-rewards.txt)
  logged_complaints(errors Error)
  set(errors "${errors}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

visit_broken(row-prefab Game.description "= \"popups/eventrewardrow\"\n" "= \"popups/eventrewardrow-gone\"\n")
broken_game_expect_named(row-prefab "${errors}" "^EventResultsPopup: no row prefab at Popups/EventRewardRow\n"
  ${WORK}/row-prefab.log)
expect_none(${WORK}/row-prefab.log "EventRewardRow: ")
visit_broken(reward-text texts/strings_en.json "  \"event_reward_coins_small\": " "  \"event_reward_coins_small_gone\": ")
broken_game_expect_named(reward-text "${errors}" "^Localization: no text event_reward_coins_small in strings_en\n"
  ${WORK}/reward-text.log)
expect_once_in_order("${output}" ${WORK}/reward-text.log ${row_stages})
message(STATUS "the winter sprint's result came from the event's board once it had ended: its reward row in English and German, taken once, not offered again; with the boards failing, nothing new")
