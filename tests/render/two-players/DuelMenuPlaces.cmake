# The duel menu's buttons, as its log places them ("DuelRaceController: the
# menu shows: race button at <left> <bottom> <right> <top>, host button at
# ..."), against every tap area the race's HUD log placed ("sample-hud tap
# area <name> at <left> <bottom> <right> <top>"), both in screen pixels from
# the bottom left: a button over a HUD control would take the taps meant for
# it and hide it. A run that placed neither the menu nor a HUD control fails.
#   include(DuelMenuPlaces.cmake); expect_duel_menu_clear_of_the_hud("${output}" ${log})
function(expect_duel_menu_clear_of_the_hud output log)
  set(number "(-?[0-9]+) (-?[0-9]+) (-?[0-9]+) (-?[0-9]+)")
  string(REGEX MATCHALL "DuelRaceController: the menu shows: race button at [-0-9 ]+, host button at [-0-9 ]+\n" menus "${output}")
  if(menus STREQUAL "")
    message(FATAL_ERROR "the duel's log never placed its menu; see ${log}")
  endif()
  string(REGEX MATCHALL "sample-hud tap area [^\n]+ at -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ frame" areas "${output}")
  if(areas STREQUAL "")
    message(FATAL_ERROR "the HUD's log placed no tap area; see ${log}")
  endif()
  foreach(menu IN LISTS menus)
    string(REGEX MATCH "race button at ${number}, host button at ${number}" parsed "${menu}")
    set(buttons "race|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_4}"
                "host|${CMAKE_MATCH_5}|${CMAKE_MATCH_6}|${CMAKE_MATCH_7}|${CMAKE_MATCH_8}")
    foreach(button IN LISTS buttons)
      string(REPLACE "|" ";" b "${button}")
      list(GET b 0 what)
      list(GET b 1 bx0)
      list(GET b 2 by0)
      list(GET b 3 bx1)
      list(GET b 4 by1)
      foreach(area IN LISTS areas)
        string(REGEX MATCH "^sample-hud tap area (.+) at ${number} frame$" found "${area}")
        set(name "${CMAKE_MATCH_1}")
        if(bx0 LESS CMAKE_MATCH_4 AND CMAKE_MATCH_2 LESS bx1 AND by0 LESS CMAKE_MATCH_5 AND CMAKE_MATCH_3 LESS by1)
          message(FATAL_ERROR "the duel menu's ${what} button (${bx0} ${by0} ${bx1} ${by1}) lies over the HUD's ${name} "
            "(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}); see ${log}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
