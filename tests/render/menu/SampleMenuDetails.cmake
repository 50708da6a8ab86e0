# Runs the sample game (build/sample-game) headless through the board's
# details (content/menu/inputs/play-details.txt): the main menu's board opens the
# board's preview, whose buttons rise into place by the game's
# SequencePlayerGroup, and whose details button carries the game's SequenceToggle;
# it opens the details card by the card's sequence player, a press while the
# card still moves is ignored, the next closes it and the next opens it
# again, then the preview closes. Each clip the card plays is logged beside
# the game's players, in English and German (LANGUAGE=de); the frames must
# match sample-details-<screen>.png and sample-details-<screen>-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end.
# Then the run on copies of the game with the toggle's button and the card's
# note text missing: each named in one error, the preview going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuDetails.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 560)
set(complaints ${menu_complaints})

# The buttons' rise as the preview opens, then the card's clips in the
# order the visit plays them: the press at 210, while the card opens, plays
# nothing.
set(visit
  "sample-game panel item preview opened\n"
  "sample-game preview close clip intro frame 9[0-9]\n"
  "sample-game details clip intro frame 9[0-9]\n"
  "sample-game details clip press frame 20[0-9]\n"
  "sample-game board details clip open frame 20[0-9]\n"
  "sample-game board details clip close frame 32[0-9]\n"
  "sample-game board details clip open frame 42[0-9]\n"
  "sample-game preview close clip press frame 52[0-9]\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-details intro:97 open:300 closed:400)
  set(log ${WORK}/details${suffix}.log)
  run_headless_player("the board's details" ${GAME} ${frames} ${log} --input ${INPUTS}/play-details.txt ${shots})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${visit})
  string(REGEX MATCHALL "sample-game board details clip [a-z]+ frame" played "${output}")
  list(LENGTH played count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "the details card played ${count} clips, not open, close and open; see ${log}")
  endif()
  expect_no_complaints_but("the board's details" "start-up: loading complete" ${log})
endforeach()

# A copy of the game in WORK/<name> with one edit; its run on a fresh home
# names exactly one error, matching named, and the preview still closes.
function(play_broken name file from to named)
  broken_game_play(${name} ${file} "${from}" "${to}" "the board's details" play-details.txt)
  set(log ${WORK}/${name}.log)
  broken_game_expect_named(${name} "${errors}" "${named}" ${log})
  expect_once_in_order("${output}" ${log} "sample-game panel item preview opened\n"
    "sample-game preview close clip press frame 52[0-9]\n")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Without its button the toggle opens nothing, and the details button
# plays its own clips at every press.
play_broken(button Game.description "  toggleButton = ref 201003\n" ""
  "SequenceToggle details has no button to follow\n")
expect_none(${WORK}/button.log "sample-game board details clip")
string(REGEX MATCHALL "sample-game details clip press frame" pressed "${output}")
list(LENGTH pressed count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the details button pressed ${count} times without its toggle, not 4; see ${WORK}/button.log")
endif()
play_broken(text-key texts/strings_en.json "  \"board_details_note\": \"For every rider\",\n" ""
  "Localization: no text board_details_note in strings_en\n")
expect_once_in_order("${output}" ${WORK}/text-key.log "sample-game board details clip open frame 20[0-9]\n"
  "sample-game board details clip close frame 32[0-9]\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the board's details opened and closed by their toggle, in English and German")
