# The game's save in the local cloud, over TLS, on two data homes of one
# device's account (two devices of one player). The first home races: its
# save reaches the cloud's state. The second, fresh, takes the cloud's save
# without asking (the coins come back), races and saves later. The first
# then finds the cloud's save newer than its own: the conflict popup
# (a picture, and one in German on a copy of that home), the cloud's save
# chosen, the menu with the cloud's coins;
# on its next start it asks nothing. The second races again, the first
# keeps its own save on the next conflict, and the second's next start
# finds that save in the cloud. The second races with the cloud gone; back
# with it, its later save goes up without a question (the cloud held its
# own earlier one), and the first finds it. No secret of the run is in the
# data homes whose saves go to the cloud.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P OnlineSave.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CloudSecrets.cmake)
set(state ${WORK}/cloud)

# One run of the player on WORK/<home> with the local cloud around it, its
# clock starting at `clock` (the save times the popup shows stay the same
# from run to run); extra player options follow.
function(run_save what home input frames clock log)
  seed_finished_tutorial(${WORK}/${home})
  run_online_player(${state} PLAYER_ENV ${save_language} ORVEX_DATA_HOME=${WORK}/${home} ORVEX_SAMPLE_CLOCK=${clock}
    FRAMES ${frames} OPTIONS --input ${INPUTS}/${input} ${ARGN})
  check_online_run("${what}" ${log} "${result}" "${output}")
  # The save's way to the cloud and back is without a complaint.
  expect_none(${log} "Ads: login failed" "Cloud conflict: the report" "Cloud key-value (upload|read) failed" "Cloud save: the cloud's copy could not"
              "Cloud save: no account" "nothing was written" "gives no popup with a panel")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The first home: no save in the cloud yet; its save is copied there, and
# the race's save follows.
run_save("the first home's race" first play-race.txt 2994 2026-05-04T10:00:00 ${WORK}/first.log)
expect_once_in_order("${output}" ${WORK}/first.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Cloud save: the cloud held no save of this account; this device's is copied there\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_none(${WORK}/first.log "Cloud conflict" "panel save conflict")
file(READ ${state}/storage.json stored)
if(NOT stored MATCHES "keyValueStore")
  message(FATAL_ERROR "the local cloud's state holds no saved game; see ${state}/storage.json")
endif()

# The second home, fresh: the cloud's save without a question, then its
# own race, saved later than the first home's (its clock set half a minute
# before the hour, so the race's save falls within the hour's first minute).
run_save("the second home's race" second play-cloud-race.txt 1931 2026-05-04T10:59:30 ${WORK}/second.log)
expect_once_in_order("${output}" ${WORK}/second.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Cloud save: this device had no save of its own; the cloud's is taken\n"
  "sample-game menu shown in frame [0-9]+, 253 coins"
  "sample-race results frame [0-9]+ coins 3 saved 256\n"
  "sample-game menu shown in frame [0-9]+, 256 coins")
expect_none(${WORK}/second.log "panel save conflict")

# The same conflict in German on a copy of the first home, left unanswered;
# the cloud's state is put back after it.
file(COPY ${WORK}/first/ DESTINATION ${WORK}/first-de)
file(COPY ${state}/ DESTINATION ${WORK}/cloud-kept)
set(save_language LANGUAGE=de)
run_save("the first home's conflict in German" first-de play-cloud-wait.txt 1800 2026-05-04T12:00:00
  ${WORK}/conflict-de.log --screenshot 134@1:${WORK}/sample-online-save-conflict-de.png)
unset(save_language)
expect_once_in_order("${output}" ${WORK}/conflict-de.log "sample-game panel save conflict opened\n")
expect_none(${WORK}/conflict-de.log "Cloud save: the cloud's save was chosen" "Localization: no ")
check_picture(${WORK}/sample-online-save-conflict-de.png ${REFERENCES}/sample-online-save-conflict-de.png)
file(REMOVE_RECURSE ${state})
file(COPY ${WORK}/cloud-kept/ DESTINATION ${state})

# The first home again: its own 253 against the cloud's 256, saved later.
# The popup shows both; the cloud's is chosen and the menu shows its coins.
run_save("the first home's conflict" first play-cloud-conflict-cloud.txt 1800 2026-05-04T12:00:00 ${WORK}/conflict.log
  --screenshot 134@1:${WORK}/sample-online-save-conflict.png)
expect_once_in_order("${output}" ${WORK}/conflict.log
  "sample-game menu shown in frame [0-9]+, 253 coins"
  "Cloud save: asking, this device 253 saved 2026-05-04 10:01:[0-9]+, cloud 256 saved 2026-05-04 11:00:[0-9]+\n"
  "sample-game panel save conflict opened\n"
  "Cloud save: the cloud's save was chosen\n"
  "sample-game menu shown in frame [0-9]+, 256 coins")
check_picture(${WORK}/sample-online-save-conflict.png ${REFERENCES}/sample-online-save-conflict.png)

# One save: the first home's next start finds the cloud's copy its own.
set(run_input_may_stop_short "its input answers a conflict popup, which this run must not show (below)")
run_save("the first home after its choice" first play-cloud-conflict-cloud.txt 300 2026-05-04T12:30:00 ${WORK}/settled.log)
unset(run_input_may_stop_short)
expect_once_in_order("${output}" ${WORK}/settled.log
  "sample-game menu shown in frame [0-9]+, 256 coins"
  "Cloud save: the cloud's copy is this device's save\n")
expect_none(${WORK}/settled.log "panel save conflict" "Cloud save: asking")

# The second home races again (259), without a question: the cloud holds
# its save, or the first home's start saved that progress again later,
# which the second takes. The first, on its next start, keeps its own 256
# this time.
run_save("the second home's next race" second play-cloud-race.txt 1931 2026-05-04T12:59:30 ${WORK}/second-again.log)
expect_once_in_order("${output}" ${WORK}/second-again.log
  "Cloud save: (the cloud's copy is this device's save|the cloud's save has the same progress and is later, it is taken)\n"
  "sample-race results frame [0-9]+ coins 3 saved 259\n")
expect_none(${WORK}/second-again.log "panel save conflict")
run_save("the first home keeping its save" first play-cloud-conflict-device.txt 1800 2026-05-04T14:00:00 ${WORK}/kept.log)
expect_once_in_order("${output}" ${WORK}/kept.log
  "sample-game menu shown in frame [0-9]+, 256 coins"
  "Cloud save: asking, this device 256 saved 2026-05-04 1[12]:[0-9]+:[0-9]+, cloud 259 saved 2026-05-04 13:00:[0-9]+\n"
  "Cloud save: this device's save was chosen\n")
expect_none(${WORK}/kept.log "Cloud save: the cloud's save was chosen")
string(REGEX MATCHALL "sample-game menu shown in frame [0-9]+, [0-9]+ coins" menus "${output}")
foreach(menu IN LISTS menus)
  if(NOT menu MATCHES ", 256 coins$")
    message(FATAL_ERROR "keeping this device's save changed the menu (${menu}); see ${WORK}/kept.log")
  endif()
endforeach()

# The second home now finds the first home's 256 in the cloud.
run_save("the second home after the other's choice" second play-cloud-conflict-device.txt 1800 2026-05-04T15:00:00
  ${WORK}/second-finds.log)
expect_once_in_order("${output}" ${WORK}/second-finds.log
  "sample-game menu shown in frame [0-9]+, 259 coins"
  "Cloud save: asking, this device 259 saved 2026-05-04 13:00:[0-9]+, cloud 256 saved 2026-05-04 14:00:[0-9]+\n")

# The cloud gone while the second home races (262 coins saved on the device
# only): on its next start with the cloud the cloud still holds this home's
# own earlier save, so the later one goes up without a question, and the
# first home's next start finds it there.
file(READ ${state}/client.json client)
string(JSON secret GET "${client}" clientSecret)
file(STRINGS ${state}/cloud.out gone_server LIMIT_COUNT 1 REGEX "^https://")
seed_finished_tutorial(${WORK}/second)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/second ORVEX_SAMPLE_CLOCK=2026-05-04T16:00:00
    ORVEX_CLOUD_CA_FILE=${state}/cloud-ca.pem ORVEX_CLOUD_CLIENT_SECRET=${secret} ORVEX_CLOUD_SERVER_URL=${gone_server}
    ${PLAYER} --headless --frames 2840 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-race.txt ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/second-offline.log "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the player did not run the second home without its cloud (${result}); see ${WORK}/second-offline.log")
endif()
# With its cloud gone the game says so of the texts.
set(run_errors "Cloud texts: scene_[a-z]+_texts failed: ")
expect_run_reached_its_end("the second home without its cloud" "${output}" ${WORK}/second-offline.log)
unset(run_errors)
expect_once_in_order("${output}" ${WORK}/second-offline.log
  "Ads: login failed" "sample-race results frame [0-9]+ coins 3 saved 262\n")
expect_none(${WORK}/second-offline.log "Cloud save")
set(run_input_may_stop_short "its input ends a conflict popup, which this run must not show (below)")
run_save("the second home with its cloud back" second play-cloud-wait.txt 400 2026-05-04T17:00:00 ${WORK}/second-back.log)
unset(run_input_may_stop_short)
expect_once_in_order("${output}" ${WORK}/second-back.log
  "sample-game menu shown in frame [0-9]+, 262 coins"
  "Cloud save: the cloud holds an earlier save of this device, its later one is kept\n")
expect_none(${WORK}/second-back.log "panel save conflict" "Cloud save: asking")
run_save("the first home after the second's offline race" first play-cloud-wait.txt 300 2026-05-04T18:00:00
  ${WORK}/first-finds.log)
expect_once_in_order("${output}" ${WORK}/first-finds.log
  "Cloud save: asking, this device 256 saved 2026-05-04 14:00:[0-9]+, cloud 262 saved 2026-05-04 1[67]:[0-9]+:[0-9]+\n")

# What the saves carry to the cloud holds none of the run's secrets (the
# client secret, the tokens the local cloud issued): nothing in the two
# data homes names one.
read_secrets(${state} secrets)
expect_in_no_file(${WORK}/first ${secrets})
expect_in_no_file(${WORK}/second ${secrets})

message(STATUS "the save reached the local cloud, came back on a fresh data home, and a later save on the other "
  "home brought the conflict popup; either choice left one save")
