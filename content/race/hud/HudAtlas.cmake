# The race HUD's sprite images, made from the character pictures of
# HudAtlas.txt into the textures of a level's shared assets.
#   hud_atlas_fill(<var>)
# Appends one RGBA texture per picture to the description held in <var>
# (whose last file is its shared assets), local IDs from 13100 in the
# pictures' order, and replaces in it "@HUD_ATLAS_NAMES@" by the list of the
# pictures' names, "@HUD_ATLAS_TEXTURES@" by the list of their textures and
# "@HUD_ATLAS:<name>@" by the local ID of that picture's texture.
# Another source may be given (the checks of this file do).
if(NOT DEFINED HUD_ATLAS_SOURCE)
  set(HUD_ATLAS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/HudAtlas.txt)
endif()
set(HUD_ATLAS_FIRST_ID 13100)

include(${CMAKE_CURRENT_LIST_DIR}/../../CharacterAtlas.cmake)

function(hud_atlas_fill var)
  set(description "${${var}}")
  character_atlas_fill(description ${HUD_ATLAS_SOURCE} HUD_ATLAS ${HUD_ATLAS_FIRST_ID} Hud
    "# The race HUD's sprite images, made from HudAtlas.txt." names)
  set(quoted "")
  set(textures "")
  set(id ${HUD_ATLAS_FIRST_ID})
  foreach(name IN LISTS names)
    list(APPEND quoted "\"${name}\"")
    list(APPEND textures "ref \"sharedassets0.assets\" ${id}")
    math(EXPR id "${id} + 1")
  endforeach()
  list(JOIN quoted ", " quoted)
  list(JOIN textures ", " textures)
  string(REPLACE "@HUD_ATLAS_NAMES@" "[${quoted}]" description "${description}")
  string(REPLACE "@HUD_ATLAS_TEXTURES@" "[${textures}]" description "${description}")
  set(${var} "${description}" PARENT_SCOPE)
endfunction()
