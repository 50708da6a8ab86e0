# Runs the whole game headless against the local cloud over TLS: the menu
# shows the local cloud's image banner in its strip below the buttons, drawn
# by the cloud's banner renderer; then the sample's keys open the cloud's
# account screens
# (content/menu/inputs/play-cloud-account.txt): the sign-in with the e-mail error
# popup beside its field after an empty sign-in, the registration reached
# through the sign-in's link with its date boxes filled through their
# pickers (the day picker open again), its second page with an address and
# a masked password typed, and the age prompt above it with a picker open,
# then answered. The menu below hears none of the taps; neither the typed
# password nor the answered date reaches the log. In English and German: the
# German screens take their texts from the game's German table, which holds
# every key the screens name (SCREENS, their sources).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -DSCREENS=<cloud/identity/loginui> -P OnlineAccountScreens.cmake
set(step 0.0166666667)
set(size 480x320)
set(frames 1200)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# Every key the screens name has its German text in the game's table, and
# the table holds no other.
file(GLOB screen_sources ${SCREENS}/*.cpp)
set(named)
foreach(source IN LISTS screen_sources)
  file(READ ${source} code)
  string(REGEX MATCHALL "\"norvash_id_[a-z0-9_]+\"" keys "${code}")
  list(APPEND named ${keys})
endforeach()
list(REMOVE_DUPLICATES named)
set(table ${GAME}/halverydata/de.lproj/Localizable.strings)
file(STRINGS ${table} entries ENCODING UTF-8 REGEX "^\"norvash_id_")
set(german)
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^(\"norvash_id_[a-z0-9_]+\") = \"[^\"]+\";$")
    message(FATAL_ERROR "the German table's line ${entry} is not a key and its text")
  endif()
  list(APPEND german ${CMAKE_MATCH_1})
endforeach()
set(missing ${named})
set(unknown ${german})
if(german)
  list(REMOVE_ITEM missing ${german})
  list(REMOVE_ITEM unknown ${named})
endif()
if(missing OR unknown)
  message(FATAL_ERROR "the German table ${table} lacks the account screens' keys (${missing}) "
    "or holds keys they do not name (${unknown})")
endif()

# The visit in each language. Each picture counts from the line that says
# its screen is shown (the input's after lines: the menu, the sign-in, the
# registration's pages, the age prompt).
foreach(language en de)
  game_language(${language})
  set(run account${suffix})
  screenshot_arguments(shots sample-online-screens banner${suffix}:245@1 signin${suffix}:69@2 register${suffix}:230@3
    register-second${suffix}:90@4 age${suffix}:40@5)
  seed_finished_tutorial(${WORK}/home-${run})
  run_online_player(${WORK}/cloud-${run} PLAYER_ENV ${run_language} ORVEX_DATA_HOME=${WORK}/home-${run} FRAMES ${frames}
    OPTIONS --input ${INPUTS}/play-cloud-account.txt ${shots})
  check_online_run("the account screens (${language})" ${WORK}/${run}.log "${result}" "${output}")

  expect_once_in_order("${output}" ${WORK}/${run}.log
    "Ads: logged in\n"
    "Ad placement menu_banner banner 320x50 ready\n"
    "Ad placement menu_banner banner shown\n"
    "sample-game opens the account screens at ViewSignIn\n"
    "Halvery login screen 0 shown\n"
    "Halvery login screen 2 shown\n"
    "sample-game opens the age prompt\n"
    "Halvery login screen 100 shown\n"
    "sample-game age prompt answered\n")
  # The second registration page comes before the age prompt and is back
  # below it once it is answered.
  string(REGEX MATCHALL "Halvery login screen 3 shown\n" second "${output}")
  list(LENGTH second count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the second registration page was shown ${count} times, not twice; see ${WORK}/${run}.log")
  endif()
  expect_none(${WORK}/${run}.log "secret-pass" "[0-9][0-9][0-9][0-9]-01-01"
    "sample-game panel [a-z]+ opened" "clip press frame")
  foreach(name banner signin register register-second age)
    check_picture(${WORK}/sample-online-screens-${name}${suffix}.png
      ${REFERENCES}/sample-online-screens-${name}${suffix}.png)
  endforeach()
endforeach()
