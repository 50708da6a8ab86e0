# The main menu opens its own panels: the screen's five panel buttons are
# set, and no popup button of the content opens a prefab that stands under
# one of the screen's panel names ("popups/panela" to "popups/panelf" in
# the resource table), since the screen's own button opens it. Fails
# naming the slot left unset or each such button's line.
#   cmake -DDESCRIPTIONS=<content/menu/game> -P MenuOpeners.cmake
file(GLOB parts ${DESCRIPTIONS}/*.description)
if(parts STREQUAL "")
  message(FATAL_ERROR "no descriptions in ${DESCRIPTIONS}")
endif()
# The whole text, and each popup button's line as "<file>:<line>|<popup>".
set(text "")
set(buttons "")
foreach(part IN LISTS parts)
  file(READ ${part} content)
  string(APPEND text "${content}")
  file(STRINGS ${part} lines)
  get_filename_component(name ${part} NAME)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^  popup = \"([^\"]+)\"$")
      list(APPEND buttons "${name}:${number}|${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

# The screen's own buttons, each set.
foreach(slot panelAButton panelCElement panelDButton panelEToggle panelFElement)
  if(NOT text MATCHES "\n  ${slot} = ref [0-9]+\n")
    message(FATAL_ERROR "the content opens the main menu's panels itself: the main menu's ${slot} is not set")
  endif()
endforeach()

# The panels' prefabs: their object ids in the resource table, then their names.
string(REGEX MATCHALL "\"popups/panel[a-f]\"\n  m_Container\\[[0-9]+\\]\\.second = ref \"resources.assets\" [0-9]+" entries "${text}")
set(panels "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "([0-9]+)$" id "${entry}")
  if(text MATCHES "\nobject ${id} GameObject\n  m_Name = \"([^\"]+)\"")
    list(APPEND panels "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(panels STREQUAL "")
  message(FATAL_ERROR "the resource table of ${DESCRIPTIONS} names no prefab of the main menu's panels")
endif()

set(found "")
foreach(button IN LISTS buttons)
  string(REPLACE "|" ";" button "${button}")
  list(GET button 0 where)
  list(GET button 1 popup)
  list(FIND panels "${popup}" panel)
  if(NOT panel EQUAL -1)
    string(APPEND found "\n  ${where} opens ${popup}, a panel of the main menu's own buttons")
  endif()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "the content opens the main menu's panels itself:${found}")
endif()
message(STATUS "no popup button of the content opens a panel of the main menu (${panels})")
