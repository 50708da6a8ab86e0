# Runs the sample game (build/sample-game) headless to its menu and lets it
# lose the focus, as a device sends the game to the background: the two
# local reminders wait in the data home's schedule, the come-back one five
# days on and the one naming the player's selection (the classic item) ten
# days on, in English and in German (LANGUAGE=de); the system then ends
# it. Back in the foreground instead, the schedule is empty again. No complaint but the start-up's end.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DWORK=<scratch folder> -P SampleReminders.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The reminders' texts in the schedule, in fire-date order, become `bodies`
# and their fire dates' distances from the first in days `days`.
function(read_reminders schedule)
  file(READ ${schedule} text)
  string(JSON count LENGTH "${text}")
  set(found)
  set(spans)
  if(count GREATER 0)
    string(JSON first GET "${text}" 0 fireDate)
    string(REGEX REPLACE "[.].*" "" first "${first}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON body GET "${text}" ${i} alertBody)
      string(JSON date GET "${text}" ${i} fireDate)
      string(REGEX REPLACE "[.].*" "" date "${date}")
      math(EXPR span "(${date} - ${first}) / 86400")
      list(APPEND found "${body}")
      list(APPEND spans ${span})
    endforeach()
  endif()
  set(bodies "${found}" PARENT_SCOPE)
  set(days "${spans}" PARENT_SCOPE)
endfunction()

foreach(case "en|Your rider is waiting: come back for a race!|Classic is waiting for you"
             "de|Dein Fahrer wartet: komm zurück zu einem Rennen!|Klassisch wartet auf dich")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 language)
  list(GET case 1 first)
  list(GET case 2 second)
  set(WORK_ROOT ${WORK})
  set(WORK ${WORK_ROOT}/${language})
  file(MAKE_DIRECTORY ${WORK}/home)
  set(run_language LANGUAGE=${language})
  set(log ${WORK}/background.log)
  # The run ends at the termination it was given, not at its last frame.
  set(run_ends "terminated")
  run_headless_player("the sample game sent to the background (${language})" ${GAME} 400 ${log} --resign-at 250 --terminate-at 270)
  unset(run_ends)
  expect_no_complaints_but("the sample game sent to the background" "start-up: loading complete" ${log})
  read_reminders(${WORK}/home/Preferences/LocalNotifications.json)
  if(NOT bodies STREQUAL "${first};${second}" OR NOT days STREQUAL "0;5")
    message(FATAL_ERROR "in the background (${language}) the reminders are \"${bodies}\" at days ${days} from the first, "
                        "not \"${first}\" and, 5 days later, \"${second}\"; see ${WORK}/home/Preferences/LocalNotifications.json")
  endif()

  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  set(log ${WORK}/back.log)
  run_headless_player("the sample game back in the foreground (${language})" ${GAME} 300 ${log} --resign-at 250 --activate-at 260)
  expect_no_complaints_but("the sample game back in the foreground" "start-up: loading complete" ${log})
  read_reminders(${WORK}/home/Preferences/LocalNotifications.json)
  if(NOT bodies STREQUAL "")
    message(FATAL_ERROR "back in the foreground (${language}) the reminders \"${bodies}\" still wait; see ${WORK}/home/Preferences/LocalNotifications.json")
  endif()
  set(WORK ${WORK_ROOT})
endforeach()
