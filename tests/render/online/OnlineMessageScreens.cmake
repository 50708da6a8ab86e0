# The cloud's message screens in the online game: the account screens of
# content/menu/inputs/play-cloud-account.txt to the registration's second page,
# whose register button is then pressed. Against the local cloud the guest's
# registration goes through and the thanks screen names the address; with
# the cloud gone as the registration reaches it, the network-failure
# screen; with the identity service failing (500), the registration-failure
# screen. A picture of each, five seconds after it shows; the typed
# password never reaches the log. Each in English and German (the game's
# language, LANGUAGE). Then a fresh device signs in with the registered
# address on the sign-in screen, to the end, and the sign-in's password is
# typed in both languages.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P OnlineMessageScreens.cmake
set(step 0.0166666667)
set(size 480x320)
set(frames 1800)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

file(READ ${INPUTS}/play-cloud-account.txt visit)

# One visit on a fresh home with the cloud of its own, in the caller's
# language (game_language); `screen` is the login screen's number the press
# ends on. ARGN: the launcher's environment.
# Its input: the account visit, then, once the age prompt is answered, the
# register button of the second page; the picture counts from the screen
# the press ends on, which comes when the cloud answers.
function(visit name screen)
  set(name ${name}${suffix})
  file(WRITE ${WORK}/register-${name}.txt "${visit}"
    "# Once the age prompt is answered, the register button of the second page.\n"
    "after \"sample-game age prompt answered\"\n20 touch 1 began 240 257\n21 touch 1 ended 240 257\n"
    "after \"Halvery login screen ${screen} shown\"\n320 quit\n")
  seed_finished_tutorial(${WORK}/home-${name})
  run_online_player(${WORK}/cloud-${name} ENV ${ARGN} PLAYER_ENV ${run_language} ORVEX_DATA_HOME=${WORK}/home-${name}
    FRAMES ${frames} OPTIONS --input ${WORK}/register-${name}.txt --screenshot 298@7:${WORK}/online-message-${name}.png)
  check_online_run("the registration (${name})" ${WORK}/${name}.log "${result}" "${output}")
  expect_once_in_order("${output}" ${WORK}/${name}.log
    "sample-game age prompt answered\n" "Halvery login screen 12 shown\n" "Halvery login screen ${screen} shown\n")
  expect_none(${WORK}/${name}.log "secret-pass")
  check_picture(${WORK}/online-message-${name}.png ${REFERENCES}/online-message-${name}.png)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Registered: the guest's account takes the address.
game_language(en)
visit(thanks 5)
file(READ ${WORK}/cloud-thanks/accounts.json accounts)
if(NOT accounts MATCHES "\"emails\": *{[^}]*\"player@example\\.test\"")
  message(FATAL_ERROR "the guest's account did not take the address; see ${WORK}/cloud-thanks/accounts.json")
endif()
if(accounts MATCHES "secret-pass")
  message(FATAL_ERROR "the cloud kept the password; see ${WORK}/cloud-thanks/accounts.json")
endif()

# The address registered, a fresh device signs in with it on the cloud's
# sign-in screen: the screens close and the identity takes the account;
# the typed password stays out of the log. A picture just after the press,
# while the screen waits for the cloud.
file(COPY ${WORK}/cloud-thanks/ DESTINATION ${WORK}/cloud-sign-in)
seed_finished_tutorial(${WORK}/home-sign-in)
run_online_player(${WORK}/cloud-sign-in PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-sign-in FRAMES 3600 OPTIONS
  --input ${INPUTS}/play-cloud-sign-in.txt --screenshot 50@2:${WORK}/online-message-sign-in-typed.png)
check_online_run("the sign-in" ${WORK}/sign-in.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/sign-in.log
  "Halvery login screen 0 shown\n" "Halvery login screen 12 shown\n[^$]*Ads: logged in\n")
expect_none(${WORK}/sign-in.log "secret-pass" "Halvery login screen 13 shown")
file(READ ${WORK}/cloud-sign-in/cloud.out requests)
if(NOT requests MATCHES "POST /api/identity/3.0/sklid/login 200\nGET /api/identity/3.0/profile/own 200\n")
  message(FATAL_ERROR "the sign-in did not take the registered account; see ${WORK}/cloud-sign-in/cloud.out")
endif()
check_picture(${WORK}/online-message-sign-in-typed.png ${REFERENCES}/online-message-sign-in-typed.png)

# The password typed on the on-screen keyboard, in both languages: while
# the keyboard is open the field shows its stars and no placeholder; a tap on
# the e-mail field then closes the keyboard and the field keeps the password.
file(READ ${INPUTS}/play-cloud-sign-in.txt sign_in)
string(FIND "${sign_in}" "text \"secret-pass\"\n" typed_at)
if(typed_at LESS 0)
  message(FATAL_ERROR "${INPUTS}/play-cloud-sign-in.txt no longer types the password")
endif()
string(SUBSTRING "${sign_in}" 0 ${typed_at} sign_in_typing)
foreach(language en de)
  game_language(${language})
  set(run typing${suffix})
  file(WRITE ${WORK}/${run}.txt "${sign_in_typing}text \"secret-pass\"\n"
    "# The keyboard left open, a tap on the e-mail field.\n52 touch 1 began 240 89\n53 touch 1 ended 240 89\n60 quit\n")
  seed_finished_tutorial(${WORK}/home-${run})
  run_online_player(${WORK}/cloud-${run} PLAYER_ENV ${run_language} ORVEX_DATA_HOME=${WORK}/home-${run} FRAMES 3600
    OPTIONS --input ${WORK}/${run}.txt --screenshot 48@2:${WORK}/online-message-sign-in-typing${suffix}.png
            --screenshot 58@2:${WORK}/online-message-sign-in-typed-left${suffix}.png)
  check_online_run("the password typed (${language})" ${WORK}/${run}.log "${result}" "${output}")
  expect_once_in_order("${output}" ${WORK}/${run}.log "Halvery login screen 0 shown\n")
  expect_none(${WORK}/${run}.log "secret-pass")
  check_picture(${WORK}/online-message-sign-in-typing${suffix}.png ${REFERENCES}/online-message-sign-in-typing${suffix}.png)
  check_picture(${WORK}/online-message-sign-in-typed-left${suffix}.png
    ${REFERENCES}/online-message-sign-in-typed-left${suffix}.png)
endforeach()

# The cloud gone before the press: the network-failure screen; the identity
# service failing: the registration-failure screen. In both languages, and
# the thanks in German too.
foreach(language en de)
  game_language(${language})
  if(language STREQUAL "de")
    visit(thanks 5)
  endif()
  visit(network-failure 13 "LOCAL_CLOUD_OPTIONS=--fault upgrade-gone")
  visit(registration-failure 6 "LOCAL_CLOUD_OPTIONS=--fault sign-in-500")
endforeach()

message(STATUS "the registration's thanks, network-failure and registration-failure screens were drawn; the registered address signed in")
