# Runs the sample game (build/sample-game) headless through the featured
# screen's pages (content/menu/inputs/play-featured.txt): the main menu's featured
# button shows the featured screen in the main menu's place (the game's
# navigator replaces one screen by the other), the selected rider's model
# with the strip of the game's page navigator along its foot; the strip's
# tip button shows the tip in the caption's place, back goes back to the
# caption; the screen's menu button asks the game's menu controller to take
# the navigator back, and the main menu shows again; the featured screen
# shown once more is a fresh one, at its caption. Each switch is logged by
# the navigator. In English and German (LANGUAGE=de); the frames must match
# sample-featured-<page>.png and sample-featured-<page>-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end. Then a run on a copy of the game
# without the tip's text: named in one error, the pages going on. Then
# Escape, the device's back (content/menu/inputs/play-featured-escape.txt):
# at the tip back to the caption, at the caption back to the main menu, on
# the main menu nothing.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuFeatured.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/BrokenGame.cmake)
set(broken_what "the featured screen's pages")
set(broken_input play-featured.txt)

set(frames 900)
set(complaints "Localization: no " "\\[\\[[a-z_]+\\]\\]" "ModelPresenter: nothing to show" "ModelPresenter: refused" "PageNavigator: there is no"
  "is not a number" "has no page navigator" "no routine for command" "ModelPresenter: nothing to go back to"
  "no navigator to go back with")

set(visit
  "sample-game menu shown in frame [1-9][0-9], "
  "sample-game featured clip press frame 10[0-9]\n"
  "sample-game menu shown in frame 5[0-9][0-9], "
  "sample-game featured clip press frame 60[0-9]\n"
  "sample-game menu shown in frame 8[0-9][0-9], ")

# Each featured screen shows the rider's model once, and the navigator's
# switches in the run's output are the strip's four, in order: the tip,
# back to the caption, the tip, and on the fresh screen the tip again.
function(expect_the_strips_switches log)
  string(REGEX MATCHALL "FeaturedModelScreen: rider rider_default shown\n" models "${output}")
  list(LENGTH models shown)
  if(NOT shown EQUAL 2)
    message(FATAL_ERROR "the rider's model was shown ${shown} times, not once on each featured screen; see ${log}")
  endif()
  string(REGEX MATCHALL "PageNavigator: [^\n]*\n" switched "${output}")
  string(REGEX MATCH "featured clip press frame 60[0-9]\n.*" after_second_show "${output}")
  string(REGEX MATCHALL "PageNavigator: [^\n]*\n" switched_after "${after_second_show}")
  set(shows "PageNavigator: Featuredclassic page 0 shows group")
  set(expected "${shows} tip\n" "${shows} caption\n" "${shows} tip\n" "${shows} tip\n")
  if(NOT switched STREQUAL expected OR NOT switched_after STREQUAL "${shows} tip\n")
    message(FATAL_ERROR "the navigator's switches were not the strip's four in order (${switched}); see ${log}")
  endif()
endfunction()

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/featured${suffix}.log)
  language_screenshots(shots sample-featured caption:180 tip:280 back:380 menu:580 again:680 end:890)
  play_visit(${log} ${shots})
  expect_the_strips_switches(${log})
endforeach()

play_broken_text(tip-key featured_tip "Drag the rider to turn it")
expect_the_strips_switches(${WORK}/tip-key.log)

# Escape as the screen's back buttons: the tip to the caption, the caption
# to the main menu, twice; on the main menu it does nothing.
game_language(en)
set(broken_input play-featured-escape.txt)
set(frames 760)
set(visit
  "sample-game menu shown in frame [1-9][0-9], "
  "sample-game featured clip press frame 10[0-9]\n"
  "PageNavigator: Featuredclassic page 0 shows group tip\n"
  "FeaturedModelScreen: the back key goes back through the pages\n"
  "PageNavigator: Featuredclassic page 0 shows group caption\n"
  "sample-game menu shown in frame 4[0-9][0-9], "
  "sample-game featured clip press frame 50[0-9]\n"
  "sample-game menu shown in frame 6[0-9][0-9], ")
language_screenshots(shots sample-featured escape-caption:380 escape-menu:480 escape-again:580 escape-end:750)
play_visit(${WORK}/escape.log ${shots})
# Each way back once where it belongs: the pages', then the menu's on each
# featured screen; the main menu's Escape goes nowhere.
string(REGEX MATCHALL "FeaturedModelScreen: the back key goes back [^\n]*\n" backs "${output}")
set(through "FeaturedModelScreen: the back key goes back through the pages\n")
set(to_menu "FeaturedModelScreen: the back key goes back to the menu\n")
string(REGEX MATCH "featured clip press frame 50[0-9]\n.*" second_screen "${output}")
string(REGEX MATCHALL "FeaturedModelScreen: the back key goes back [^\n]*\n" second_backs "${second_screen}")
if(NOT backs STREQUAL "${through};${to_menu};${to_menu}" OR NOT second_backs STREQUAL "${to_menu}")
  message(FATAL_ERROR "Escape did not go back through the pages, to the menu, and to the menu from the second featured screen (${backs}); see ${WORK}/escape.log")
endif()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the featured screen took the main menu's place, its page navigator switched its strip's groups and went back, and the main menu came back, in English and German; Escape went back as its buttons do")
