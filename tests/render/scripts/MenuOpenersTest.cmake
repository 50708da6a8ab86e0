# The main menu's panels opened by the screen's own buttons (MenuOpeners.cmake).
add_test(NAME render.MenuContentLeavesTheMainMenusPanelsToItsButtons
  COMMAND ${CMAKE_COMMAND} -DDESCRIPTIONS=${PROJECT_SOURCE_DIR}/content/menu/game -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/MenuOpeners.cmake)
set_tests_properties(render.MenuContentLeavesTheMainMenusPanelsToItsButtons PROPERTIES LABELS render)

# Each case plants a description in a folder of its own: the screen with
# its slots (all but the case's unset one), the resource table naming panel
# A's prefab, and a popup button opening the case's popup; the check must
# refuse it with the case's reason (none: pass).
function(menu_openers_refuse name unset popup named)
  set(planted ${CMAKE_CURRENT_BINARY_DIR}/menu-openers-${name})
  file(REMOVE_RECURSE ${planted})
  set(slots "")
  foreach(slot panelAButton panelCElement panelDButton panelEToggle panelFElement)
    if(NOT slot STREQUAL unset)
      string(APPEND slots "  ${slot} = ref 3\n")
    endif()
  endforeach()
  file(WRITE ${planted}/000-planted.description
    "object 10 ResourceManager\n  m_Container[0].first = \"popups/panela\"\n  m_Container[0].second = ref \"resources.assets\" 20\n"
    "object 2 MonoBehaviour\n${slots}"
    "object 20 GameObject\n  m_Name = \"Missions\"\n"
    "object 4 MonoBehaviour\n  m_GameObject = ref 3\n  popup = \"${popup}\"\n")
  set(test render.MenuContentRefusesOpeningTheMainMenusPanels.${name})
  set(check ${CMAKE_COMMAND} -DDESCRIPTIONS=${planted} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/MenuOpeners.cmake)
  if(named STREQUAL "")
    add_test(NAME ${test} COMMAND ${check})
  else()
    add_test(NAME ${test}
      COMMAND ${CMAKE_COMMAND} "-DSAYS=the content opens the main menu's panels itself:[\n ]*[^\n]*${named}"
        "-DCHECK=${check}" -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
  endif()
  set_tests_properties(${test} PROPERTIES LABELS render)
endfunction()

# A popup button that opens panel A's prefab fails it; so does a panel
# button the screen leaves unset; with every slot set, a popup button that
# opens another popup passes.
menu_openers_refuse(popup "" Missions "000-planted.description:14 opens Missions")
menu_openers_refuse(slot panelEToggle Share "the main menu's[\n ]*panelEToggle is not set")
menu_openers_refuse(other "" Share "")
