# The world map's sprite images, made from the character pictures of
# MapAtlas.txt into textures of the menu's resources.
#   map_atlas_fill(<var>)
# Appends one RGBA texture per picture to the description held in <var>
# (whose last file is the menu's resources), local IDs from 29900 in the
# pictures' order, and replaces in it "@MAP_ATLAS:<name>@" by the local ID
# of that picture's texture. A picture the description asks for and the
# source lacks stops the build, naming both.
if(NOT DEFINED MAP_ATLAS_SOURCE)
  set(MAP_ATLAS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/MapAtlas.txt)
endif()
set(MAP_ATLAS_FIRST_ID 29900)

include(${CMAKE_CURRENT_LIST_DIR}/../../CharacterAtlas.cmake)

function(map_atlas_fill var)
  set(description "${${var}}")
  character_atlas_fill(description ${MAP_ATLAS_SOURCE} MAP_ATLAS ${MAP_ATLAS_FIRST_ID} Map
    "# The world map's sprite images, made from map/MapAtlas.txt." names)
  set(${var} "${description}" PARENT_SCOPE)
endfunction()
