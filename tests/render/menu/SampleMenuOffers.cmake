# The main menu's offers in the sample game (build/sample-game), played
# headless: a first start meets no offer; a start a day later announces the
# configured offer with the game's offer panel (its caption, its value in the
# description), whose take button (content/menu/inputs/play-offers.txt) pays the
# offer's coins and closes it; the next start announces nothing again. Once
# in English, once in German.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-offers.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuOffers.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} desktop)

  set(run_language ${desktop} ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
  set(log ${WORK}/sample-menu-offers-first${suffix}.log)
  run_headless_player("the first start (${language})" ${GAME} 120 ${log})
  expect_once_in_order("${output}" ${log} "sample-game menu shown in frame [0-9]+, 250 coins")
  if(output MATCHES "panel timed offer opened")
    message(FATAL_ERROR "the first start met an offer; see ${log}")
  endif()

  set(run_language ${desktop} ORVEX_SAMPLE_CLOCK=2026-05-05T12:00:00)
  set(log ${WORK}/sample-menu-offers${suffix}.log)
  screenshot_arguments(shots sample-menu-offers offer${suffix}:120 taken${suffix}:200)
  run_headless_player("the offer a day later (${language})" ${GAME} 220 ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "sample-game panel timed offer opened"
    "sample-game take clip press frame"
    "Offers: offer_starter taken")

  set(log ${WORK}/sample-menu-offers-again${suffix}.log)
  run_headless_player("the start after the offer was taken (${language})" ${GAME} 120 ${log})
  expect_once_in_order("${output}" ${log} "sample-game menu shown in frame [0-9]+, 750 coins")
  if(output MATCHES "panel timed offer opened")
    message(FATAL_ERROR "a taken offer was announced again; see ${log}")
  endif()

  foreach(run first "" again)
    if(run STREQUAL "")
      set(name sample-menu-offers${suffix}.log)
    else()
      set(name sample-menu-offers-${run}${suffix}.log)
    endif()
    file(READ ${WORK}/${name} text)
    if(text MATCHES "OrvexEngine.Debug:LogError|Exception")
      message(FATAL_ERROR "the offers' visit logged an error; see ${WORK}/${name}")
    endif()
  endforeach()
  foreach(name offer taken)
    check_picture(${WORK}/sample-menu-offers-${name}${suffix}.png ${REFERENCES}/sample-menu-offers-${name}${suffix}.png)
  endforeach()
endforeach()
