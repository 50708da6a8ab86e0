# Checks the race HUD's image maker (content/race/hud/HudAtlas.cmake): the
# repository's pictures each become a 16 by 16 RGBA texture whose bytes are
# the pictures' colours, bottom row first, with the level's placeholders
# replaced; asked for, the sheet holds them all, each with a border copied
# from its opposite edges, at the places it names; a picture of the wrong
# size, a character no colour names and a placeholder for a picture the
# source lacks each stop the build, naming what is wrong.
#   cmake -DWORK=<scratch folder> -P HudAtlas.cmake
# (run with -DCASE=<source> -DTEXT=<description> it only fills TEXT from SOURCE)
set(maker ${CMAKE_CURRENT_LIST_DIR}/../../../content/race/hud/HudAtlas.cmake)

if(DEFINED CASE)
  set(HUD_ATLAS_SOURCE ${CASE})
  include(${maker})
  hud_atlas_fill(TEXT)
  message("${TEXT}")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Fills the description text from the source; result and output to the caller.
function(fill source text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCASE=${source} "-DTEXT=${text}" -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(result ${result} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  # Error messages come wrapped; their checks read them on one line.
  string(REGEX REPLACE "[ \n]+" " " flat "${out}")
  set(flat "${flat}" PARENT_SCOPE)
endfunction()

# The bytes of a width by height RGBA texture in the filled text, in
# "bytes" and their number in "count"; what is missing stops the test.
function(texture_bytes id name width height what)
  math(EXPR size "${width} * ${height} * 4")
  string(REGEX MATCH "object ${id} Texture2D\n  m_Name = \"${name}\"\n[^\n]*\n  m_Width = ${width}\n  m_Height = ${height}\n  m_CompleteImageSize = ${size}\n  m_TextureFormat = 4\n  m_ImageCount = 1\n  image data = \\[([^]]*)\\]" found "${out}")
  if(found STREQUAL "")
    message(FATAL_ERROR "${what} is not a ${width} by ${height} RGBA texture:\n${out}")
  endif()
  string(REPLACE ", " ";" texels "${CMAKE_MATCH_1}")
  list(LENGTH texels number)
  set(bytes "${texels}" PARENT_SCOPE)
  set(count ${number} PARENT_SCOPE)
endfunction()

# A small source of its own: two pictures, the first with a known corner.
set(row_clear "................")
set(row_mark "r...............")
set(small "# two pictures\ncolour . 0 0 0 0\ncolour r 200 10 20 255\n\nsprite first\n${row_mark}\n")
foreach(i RANGE 1 15)
  string(APPEND small "${row_clear}\n")
endforeach()
string(APPEND small "\nsprite second\n")
foreach(i RANGE 1 16)
  string(APPEND small "${row_mark}\n")
endforeach()
file(WRITE ${WORK}/small.txt "${small}")
fill(${WORK}/small.txt "names = @HUD_ATLAS_NAMES@ at @HUD_ATLAS:second@\n")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a sound source was refused:\n${out}")
endif()
if(NOT out MATCHES "names = \\[\"first\", \"second\"\\] at 13101\n")
  message(FATAL_ERROR "the names and the second picture's ID were not filled in:\n${out}")
endif()
texture_bytes(13100 "Hud first" 16 16 "the first picture")
# The marked pixel is the top row's first: after fifteen clear rows.
list(SUBLIST bytes 960 4 corner)
list(SUBLIST bytes 0 4 bottom)
if(NOT count EQUAL 1024 OR NOT corner STREQUAL "200;10;20;255" OR NOT bottom STREQUAL "0;0;0;0")
  message(FATAL_ERROR "the first picture's bytes are wrong (${count} bytes, top left ${corner}, bottom left ${bottom})")
endif()

# The sheet: both pictures in cells of 18 texels from the bottom left, each
# inside a border copied from its opposite edge (the top row again below the
# bottom, the first column again right of the last).
fill(${WORK}/small.txt "sheet @HUD_ATLAS_SHEET@ at @HUD_ATLAS_RECTS@\n")
if(NOT result EQUAL 0 OR NOT out MATCHES "sheet 191300 at \\[0.0078125, 0.0156250, 0.1250000, 0.2500000, 0.1484375, 0.0156250, 0.1250000, 0.2500000\\]\n")
  message(FATAL_ERROR "the sheet's ID and the pictures' places were not filled in:\n${out}")
endif()
texture_bytes(191300 "Hud sheet" 128 64 "the sheet")
if(NOT count EQUAL 32768)
  message(FATAL_ERROR "the sheet holds ${count} bytes, not 32768")
endif()
# x y and whether the texel is the mark's red.
foreach(texel "1 16 red" "17 16 red" "1 0 red" "17 0 red" "0 16 clear" "2 16 clear" "1 15 clear" "1 17 clear"
              "19 5 red" "35 5 red" "18 5 clear" "20 5 clear" "40 5 clear" "1 20 clear")
  string(REPLACE " " ";" texel "${texel}")
  list(GET texel 0 x)
  list(GET texel 1 y)
  list(GET texel 2 expected)
  math(EXPR at "(${y} * 128 + ${x}) * 4")
  list(SUBLIST bytes ${at} 4 found)
  if(expected STREQUAL "red")
    set(wanted "200;10;20;255")
  else()
    set(wanted "0;0;0;0")
  endif()
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "the sheet's texel ${x}, ${y} is ${found}, not ${expected}")
  endif()
endforeach()

# The repository's pictures: one texture each, IDs in order.
set(source ${CMAKE_CURRENT_LIST_DIR}/../../../content/race/hud/HudAtlas.txt)
file(STRINGS ${source} pictures REGEX "^sprite ")
list(LENGTH pictures wanted)
fill(${source} "@HUD_ATLAS_TEXTURES@\n")
string(REGEX MATCHALL "object 131[0-9][0-9] Texture2D" textures "${out}")
list(LENGTH textures made)
if(NOT result EQUAL 0 OR NOT made EQUAL wanted OR NOT out MATCHES "^\\[ref \"sharedassets0.assets\" 13100, ")
  message(FATAL_ERROR "the HUD's ${wanted} pictures made ${made} textures:\n${out}")
endif()

# Faults in a source, each named.
set(rows15 "")
foreach(i RANGE 1 15)
  string(APPEND rows15 "${row_mark}\n")
endforeach()
foreach(case
    "few|colour . 0 0 0 0\ncolour r 1 1 1 1\nsprite bad\n${row_mark}\n|the picture bad has 1 rows, not 16"
    "short|colour . 0 0 0 0\ncolour r 1 1 1 1\nsprite bad\n${rows15}...\n|a row of the picture bad is 3 wide, not 16"
    "wide|colour . 0 0 0 0\ncolour r 1 1 1 1\nsprite bad\n${rows15}${row_mark}${row_mark}\n|a row of the picture bad is 32 wide, not 16")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 text)
  list(GET case 2 expected)
  file(WRITE ${WORK}/${name}.txt "${text}")
  fill(${WORK}/${name}.txt "nothing\n")
  if(result EQUAL 0 OR NOT flat MATCHES "${expected}")
    message(FATAL_ERROR "the source \"${name}\" was not refused with \"${expected}\":\n${out}")
  endif()
endforeach()
set(rows "")
foreach(i RANGE 1 16)
  string(APPEND rows "${row_mark}\n")
endforeach()
file(WRITE ${WORK}/colourless.txt "colour . 0 0 0 0\nsprite bad\n${rows}")
fill(${WORK}/colourless.txt "nothing\n")
if(result EQUAL 0 OR NOT flat MATCHES "the picture bad paints the character of hex code 72, which no colour line names")
  message(FATAL_ERROR "a character without a colour was not refused:\n${out}")
endif()
fill(${WORK}/small.txt "ref @HUD_ATLAS:third@\n")
if(result EQUAL 0 OR NOT flat MATCHES "asks for the picture \"third\", which [^ ]*small.txt lacks")
  message(FATAL_ERROR "a picture the source lacks was not refused:\n${out}")
endif()
message(STATUS "the HUD's pictures became their textures; faulty sources were refused by name")
