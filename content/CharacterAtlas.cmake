# Sprite images drawn in characters, made into 16x16 RGBA textures of a
# description: the format of content/race/hud/HudAtlas.txt (a "colour <c> r g
# b a" line per character, a "sprite <name>" line and sixteen rows of
# sixteen characters per picture, "# " comments).
#   character_atlas_fill(<var> <source> <marker> <first id> <texture prefix> <comment> <names var>)
# Appends one texture per picture of <source> to the description held in
# <var>, local IDs from <first id> in the pictures' order, named
# "<texture prefix> <name>", after the line <comment>; replaces in it
# "@<marker>:<name>@" by the local ID of that picture's texture and sets
# <names var> to the pictures' names. A picture the description asks for
# and the source lacks stops the build, naming both.

# One picture's rows (top first) as the texture's bytes (bottom row first).
function(character_atlas_pixels out source name rows)
  list(LENGTH rows height)
  if(NOT height EQUAL 16)
    message(FATAL_ERROR "${source}: the picture ${name} has ${height} rows, not 16")
  endif()
  list(REVERSE rows)
  set(bytes "")
  foreach(row IN LISTS rows)
    string(LENGTH "${row}" width)
    if(NOT width EQUAL 16)
      message(FATAL_ERROR "${source}: a row of the picture ${name} is ${width} wide, not 16: \"${row}\"")
    endif()
    foreach(x RANGE 15)
      string(SUBSTRING "${row}" ${x} 1 c)
      string(HEX "${c}" c)
      if(NOT DEFINED ATLAS_COLOUR_${c})
        message(FATAL_ERROR "${source}: the picture ${name} paints the character of hex code ${c}, which no colour line names")
      endif()
      string(APPEND bytes "${ATLAS_COLOUR_${c}}, ")
    endforeach()
  endforeach()
  string(REGEX REPLACE ", $" "" bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

function(character_atlas_fill var source marker first_id prefix comment names_var)
  set(description "${${var}}")
  file(STRINGS ${source} lines)
  set(names "")
  set(objects "${comment}\n")
  set(name "")
  set(rows "")
  set(id ${first_id})
  # A sentinel picture closes the last one.
  list(APPEND lines "sprite")
  foreach(line IN LISTS lines)
    if(line MATCHES "^colour (.) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)$")
      string(HEX "${CMAKE_MATCH_1}" c)
      set(ATLAS_COLOUR_${c} "${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}")
    elseif(line MATCHES "^sprite( ([a-z_]+))?$")
      if(NOT name STREQUAL "")
        character_atlas_pixels(bytes ${source} ${name} "${rows}")
        string(APPEND objects "object ${id} Texture2D\n  m_Name = \"${prefix} ${name}\"\n  m_TextureDimension = 2\n"
          "  m_Width = 16\n  m_Height = 16\n  m_CompleteImageSize = 1024\n  m_TextureFormat = 4\n"
          "  m_ImageCount = 1\n  image data = [${bytes}]\n")
        list(APPEND names "${name}")
        string(REPLACE "@${marker}:${name}@" "${id}" description "${description}")
        math(EXPR id "${id} + 1")
      endif()
      set(name "${CMAKE_MATCH_2}")
      set(rows "")
    elseif(NOT name STREQUAL "" AND NOT line STREQUAL "" AND NOT line MATCHES "^# ")
      list(APPEND rows "${line}")
    endif()
  endforeach()
  if(description MATCHES "@${marker}:([^@]*)@")
    message(FATAL_ERROR "the description asks for the picture \"${CMAKE_MATCH_1}\", which ${source} lacks")
  endif()
  set(${var} "${description}${objects}" PARENT_SCOPE)
  set(${names_var} "${names}" PARENT_SCOPE)
endfunction()
