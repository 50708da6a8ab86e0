# Writes the description text of the textures the showcase camera's filters
# read (noise, film scratches, a colour ramp, an overlay and a colour lookup
# volume), pasted into content/mainData.description after "# The camera
# filters' textures". The same bytes on every run (a fixed-seed generator).
#   cmake -DOUT=<file> -P FilterTextures.cmake
# Local IDs: 2300 noise, 2301 scratches, 2302 ramp, 2303 overlay, 2304 lookup.

function(clamp_byte out value)
  if(value LESS 0)
    set(value 0)
  elseif(value GREATER 255)
    set(value 255)
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(texture2d out id name width height bytes)
  math(EXPR size "${width} * ${height} * 4")
  string(REPLACE ";" ", " list "${bytes}")
  set(${out} "object ${id} Texture2D
  m_Name = \"${name}\"
  m_TextureDimension = 2
  m_Width = ${width}
  m_Height = ${height}
  m_CompleteImageSize = ${size}
  m_TextureFormat = 4
  m_ImageCount = 1
  image data = [${list}]
" PARENT_SCOPE)
endfunction()

set(seed 20261)
macro(next_random out)
  math(EXPR seed "(${seed} * 1103515245 + 12345) % 2147483648")
  math(EXPR ${out} "(${seed} >> 16) & 255")
endmacro()

# Noise: every channel of every texel its own random byte.
set(noise "")
foreach(i RANGE 1023)
  next_random(r)
  next_random(g)
  next_random(b)
  next_random(a)
  list(APPEND noise ${r} ${g} ${b} ${a})
endforeach()
texture2d(noise_text 2300 "FilterNoise" 32 32 "${noise}")

# Scratches: mid grey (no change) crossed by a few thin vertical lines, light
# and dark, of a random length.
set(scratch_columns 2 6 7 10 14)
set(scratch_levels 250 40 90 235 20)
set(scratches "")
foreach(y RANGE 15)
  foreach(x RANGE 15)
    set(level 128)
    list(FIND scratch_columns ${x} at)
    if(NOT at EQUAL -1)
      list(GET scratch_levels ${at} line)
      math(EXPR from "(${at} * 5) % 7")
      math(EXPR to "${from} + 6 + (${at} * 3) % 5")
      if(NOT y LESS from AND NOT y GREATER to)
        set(level ${line})
      endif()
    endif()
    list(APPEND scratches ${level} ${level} ${level} 255)
  endforeach()
endforeach()
texture2d(scratch_text 2301 "FilmScratches" 16 16 "${scratches}")

# Ramp: night blue through purple and orange to a pale yellow.
set(stops "16 12 60" "130 30 120" "235 115 40" "255 240 170")
set(ramp "")
foreach(x RANGE 63)
  math(EXPR segment "${x} * 3 / 64")
  math(EXPR next "${segment} + 1")
  math(EXPR along "${x} * 3 - ${segment} * 64")
  list(GET stops ${segment} low)
  list(GET stops ${next} high)
  string(REPLACE " " ";" low "${low}")
  string(REPLACE " " ";" high "${high}")
  foreach(c RANGE 2)
    list(GET low ${c} a)
    list(GET high ${c} b)
    math(EXPR v "${a} + (${b} - ${a}) * ${along} / 64")
    list(APPEND ramp ${v})
  endforeach()
  list(APPEND ramp 255)
endforeach()
texture2d(ramp_text 2302 "FilterRamp" 64 1 "${ramp}")

# Overlay: light in the middle, dark towards the corners.
set(overlay "")
foreach(y RANGE 15)
  foreach(x RANGE 15)
    math(EXPR d2 "(2 * ${x} - 15) * (2 * ${x} - 15) + (2 * ${y} - 15) * (2 * ${y} - 15)")
    math(EXPR v "215 - ${d2} * 190 / 450")
    clamp_byte(v ${v})
    list(APPEND overlay ${v} ${v} ${v} 255)
  endforeach()
endforeach()
texture2d(overlay_text 2303 "FilterOverlay" 16 16 "${overlay}")

# Lookup volume, 8 per side (red along x, green along y, blue along z): the
# colours half as saturated again, shadows pushed to teal and highlights to
# orange.
set(lut "")
foreach(z RANGE 7)
  foreach(y RANGE 7)
    foreach(x RANGE 7)
      math(EXPR r "${x} * 255 / 7")
      math(EXPR g "${y} * 255 / 7")
      math(EXPR b "${z} * 255 / 7")
      math(EXPR lum "(${r} * 77 + ${g} * 150 + ${b} * 29) / 256")
      math(EXPR shift "(${lum} - 128) * 2 / 5")
      math(EXPR rr "${lum} + (${r} - ${lum}) * 3 / 2 + ${shift} + 8")
      math(EXPR gg "${lum} + (${g} - ${lum}) * 3 / 2 + 4")
      math(EXPR bb "${lum} + (${b} - ${lum}) * 3 / 2 - ${shift} + 8")
      clamp_byte(rr ${rr})
      clamp_byte(gg ${gg})
      clamp_byte(bb ${bb})
      list(APPEND lut ${rr} ${gg} ${bb} 255)
    endforeach()
  endforeach()
endforeach()
string(REPLACE ";" ", " lut "${lut}")
set(lut_text "object 2304 Texture3D
  m_Name = \"FilterGradeVolume\"
  m_Width = 8
  m_Height = 8
  m_Depth = 8
  m_Format = 4
  m_MipMap = 0
  m_DataSize = 2048
  image data = [${lut}]
")

file(WRITE ${OUT} "${noise_text}${scratch_text}${ramp_text}${overlay_text}${lut_text}")
