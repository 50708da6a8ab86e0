# Gives a race level run on its own (the race's folder, the second track's)
# the loading line of LevelAloneCover.description: its objects go before the
# level's shared assets, and the race's covering overlay takes the line as
# its companion. The game's race levels have the start-up loader's cover
# with its line instead. It also gives the level the pause menu's quit
# question (LevelAloneQuestion.description, at the end of the shared assets,
# in the level's resources), which the game's levels find in the menu's.
#   level_alone_cover(<var holding the level's description>), after AppFolder.cmake
function(level_alone_cover var)
  set(level "${${var}}")
  set(shared_line "file \"sharedassets0.assets\"\n")
  set(overlay_transform "object 13551 Transform\n  m_GameObject = ref 13550\n  m_LocalPosition.y = -5000\n  m_Children = [ref 13554]\n")
  set(overlay "  overlay = ref 13553\n  overlaySprite = ref 13557\n")
  foreach(part shared_line overlay_transform overlay)
    string(FIND "${level}" "${${part}}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the race level has no ${part} for the level's loading line:\n${${part}}")
    endif()
  endforeach()
  string(REPLACE "m_Children = [ref 13554]\n" "m_Children = [ref 13554, ref 311101]\n" moved "${overlay_transform}")
  string(REPLACE "${overlay_transform}" "${moved}" level "${level}")
  string(REPLACE "${overlay}" "${overlay}  companion = ref 311100\n" level "${level}")
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LevelAloneCover.description cover)
  string(REPLACE "${shared_line}" "${cover}${shared_line}" level "${level}")
  level_alone_question(level)
  set(${var} "${level}" PARENT_SCOPE)
endfunction()

# The question's prefab after the level's last shared asset, its path after
# the highest slot of the level's resources.
function(level_alone_question var)
  set(level "${${var}}")
  resource_manager_next_slot("${level}" block slot "the quit question")
  set(path "  m_Container[${slot}].first = \"popups/popupkind29\"\n  m_Container[${slot}].second = ref \"sharedassets0.assets\" 311200\n")
  string(REPLACE "${block}" "${block}${path}" level "${level}")
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LevelAloneQuestion.description question)
  set(${var} "${level}\n${question}" PARENT_SCOPE)
endfunction()
