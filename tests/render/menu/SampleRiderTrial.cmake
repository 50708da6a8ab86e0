# The rider screen's trial panel in the sample game (build/sample-game),
# played headless with content/menu/inputs/play-riders-trial.txt: the selected
# rider is owned, so no trial is offered; the next rider, neither owned nor
# held with tokens, offers its trial for gems; the new save has none, so
# the shortfall's question shows, answered no: no tokens granted, the
# rider not selected. Once in English, once in German. Then bought with
# gems the save holds, and sent to the gem packs.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-riders-trial.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRiderTrial.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(frames 360)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/sample-rider-trial${suffix}.log)
  screenshot_arguments(shots sample-rider-trial owned${suffix}:140 offered${suffix}:240 shortfall${suffix}:290)
  run_headless_player("the rider trial (${language})" ${GAME} ${frames} ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default"
    "sample-game panel riders opened"
    "sample-game rider shown rider_bolt"
    "sample-game trial tokens clip press frame"
    "sample-game panel question opened")
  if(output MATCHES "OrvexEngine.Debug:LogError|Exception")
    message(FATAL_ERROR "the rider trial logged an error; see ${log}")
  endif()
  foreach(name owned offered shortfall)
    check_picture(${WORK}/sample-rider-trial-${name}${suffix}.png ${REFERENCES}/sample-rider-trial-${name}${suffix}.png)
  endforeach()
endforeach()

# The trial bought with gems the save holds: the trial's notice shows over
# the rider screen (a picture) without a complaint; closed, the rider is
# selected and held with the configured tokens, his card in the row reading
# so (a picture), the gems paid.
foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  save_holds(${WORK}/home dataVersion 1)
  save_holds_number(${WORK}/home counterB 20)
  desktop_language(${language} run_language)
  get_filename_component(inputs ${INPUT} DIRECTORY)
  set(log ${WORK}/sample-rider-trial-bought${suffix}.log)
  screenshot_arguments(shots sample-rider-trial granted${suffix}:290 held${suffix}:320)
  run_headless_player("the rider trial bought (${language})" ${GAME} ${frames} ${log}
    --input ${inputs}/play-riders-trial-bought.txt ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game rider cards rider_default owned, rider_bolt locked, rider_mika locked"
    "sample-game trial tokens clip press frame"
    "sample-game panel trial granted opened"
    "sample-game rider cards rider_default owned, rider_bolt rides 3, rider_mika locked"
    "sample-game trial granted close clip release frame")
  expect_none(${log} "gives no popup with a panel" "OrvexEngine.Debug:LogError" "Localization: no ")
  expect_no_complaints_but("the rider trial bought (${language})" "start-up: loading complete" ${log})
  file(STRINGS ${WORK}/home/Preferences/UserDefaults.txt saved REGEX "\t(counterB|selectedItemIds|ownedItems)\t")
  if(NOT saved MATCHES "\tcounterB\t15" OR NOT saved MATCHES "\[\"rider_bolt\",\"board_default\"\]"
     OR NOT saved MATCHES "\{\"id\":\"rider_bolt\",[^}]*\"count\":3,")
    message(FATAL_ERROR "the bought trial did not take its gems, grant its tokens or select its rider: ${saved}")
  endif()
  foreach(name granted held)
    check_picture(${WORK}/sample-rider-trial-${name}${suffix}.png ${REFERENCES}/sample-rider-trial-${name}${suffix}.png)
  endforeach()
endforeach()

# The shortfall's question answered yes: the shop opens over the rider
# screen at its gem packs, its rows where they stand and clear of its close
# (a picture); its close goes back to the rider screen, not to the main menu.
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
set(run_language LANGUAGE=en)
get_filename_component(inputs ${INPUT} DIRECTORY)
run_headless_player("the rider trial sent to the gem packs" ${GAME} 420 ${WORK}/sample-rider-trial-shop.log
  --input ${inputs}/play-riders-trial-shop.txt --screenshot 360:${WORK}/sample-rider-trial-gem-packs.png
  --screenshot 415:${WORK}/sample-rider-trial-shop-closed.png)
expect_once_in_order("${output}" ${WORK}/sample-rider-trial-shop.log
  "sample-game trial tokens clip press frame"
  "sample-game panel question opened"
  "sample-game yes clip release frame"
  "sample-game variant shop: ")
expect_no_complaints_but("the rider trial sent to the gem packs" "start-up: loading complete" ${WORK}/sample-rider-trial-shop.log)
check_picture(${WORK}/sample-rider-trial-gem-packs.png ${REFERENCES}/sample-rider-trial-gem-packs.png)
check_picture(${WORK}/sample-rider-trial-shop-closed.png ${REFERENCES}/sample-rider-trial-shop-closed.png)

# The refused trial left the save as it was: the first rider still selected.
file(WRITE ${WORK}/idle.txt "# no touches\n")
set(run_language LANGUAGE=en)
run_headless_player("the rider trial again" ${GAME} 90 ${WORK}/sample-rider-trial-again.log --input ${WORK}/idle.txt)
expect_once_in_order("${output}" ${WORK}/sample-rider-trial-again.log
  "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default")
