# What the sample's level folders call to get the clips. A level takes three
# things, all by name: the clips file in its Data folder (orvex_sample_audio,
# or a layout script's copy of SAMPLE_AUDIO_ASSETS after it empties its
# folder), the clips' paths in its ResourceManager
# (orvex_sample_audio_resources) and the table in its text pack as
# soundTable.json (SAMPLE_AUDIO_SOUND_TABLE), which the game reads once the
# text pack step is done.
#
# The sound table (soundTable.json) is the one list of sounds: each key's
# "path" is where Resources.Load finds its clip, "clip" the generated file it
# plays. Every key has its own clip object named after the key, since the
# game's sound service finds a playing sound's key by its clip's name.

set(SAMPLE_AUDIO_SOUND_TABLE ${CMAKE_CURRENT_LIST_DIR}/soundTable.json CACHE INTERNAL "the sample's sound table")
set(SAMPLE_AUDIO_ASSETS_NAME sampleaudio.assets CACHE INTERNAL "the file holding the sample's clips")

# Sets <keys_var> to the table's keys in document order.
function(sample_audio_keys keys_var)
  file(READ ${SAMPLE_AUDIO_SOUND_TABLE} table)
  string(JSON count LENGTH "${table}")
  set(keys)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON key MEMBER "${table}" ${index})
    list(APPEND keys ${key})
  endforeach()
  set(${keys_var} ${keys} PARENT_SCOPE)
endfunction()

# Sets <var> to the member <name> of the table's entry <key>; a missing one
# stops the configuration, naming the key.
function(sample_audio_member var key name)
  file(READ ${SAMPLE_AUDIO_SOUND_TABLE} table)
  string(JSON value ERROR_VARIABLE error GET "${table}" ${key} ${name})
  if(error)
    message(FATAL_ERROR "${SAMPLE_AUDIO_SOUND_TABLE}: sound \"${key}\" has no \"${name}\"")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()

# Sets <var> to the ResourceManager lines (m_Container entries from
# FIRST_INDEX on, default 0) that make every clip of the table loadable by
# its path. Paste-free: a level description made with configure_file can
# take them as @VAR@.
function(orvex_sample_audio_resources var)
  cmake_parse_arguments(R "" "FIRST_INDEX" "" ${ARGN})
  if(NOT DEFINED R_FIRST_INDEX)
    set(R_FIRST_INDEX 0)
  endif()
  sample_audio_keys(keys)
  set(lines "")
  set(index ${R_FIRST_INDEX})
  set(id 1)
  foreach(key IN LISTS keys)
    sample_audio_member(path ${key} path)
    string(APPEND lines "  m_Container[${index}].first = \"${path}\"\n"
      "  m_Container[${index}].second = ref \"${SAMPLE_AUDIO_ASSETS_NAME}\" ${id}\n")
    math(EXPR index "${index} + 1")
    math(EXPR id "${id} + 1")
  endforeach()
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# Writes the data description of the clips file: one AudioClip per key, its
# bytes read from CLIPS_FOLDER (relative to the description).
function(sample_audio_write_description description clips_folder)
  sample_audio_keys(keys)
  set(text "# Written by the build from ${SAMPLE_AUDIO_SOUND_TABLE}.\nfile \"${SAMPLE_AUDIO_ASSETS_NAME}\"\n")
  set(id 1)
  foreach(key IN LISTS keys)
    sample_audio_member(clip ${key} clip)
    # The loader's type hint: 14 Ogg Vorbis, streamed as it plays; 20 WAV, decoded on load.
    if(clip MATCHES "\\.ogg$")
      set(type 14)
      set(stream 2)
    else()
      set(type 20)
      set(stream 0)
    endif()
    string(APPEND text "object ${id} AudioClip\n  m_Name = \"${key}\"\n  m_Type = ${type}\n  m_3D = 0\n"
      "  m_Stream = ${stream}\n  m_AudioData = text \"${clips_folder}/${clip}\"\n")
    math(EXPR id "${id} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${description} CONTENT "${text}" @ONLY)
endfunction()

#   orvex_sample_audio(TARGET <name> DESTINATION_DATA_DIR <Data folder>)
# Copies the built clips file into the Data folder through the target <name>
# (built with ALL). The level's ResourceManager must list the clips
# (orvex_sample_audio_resources) and the text pack must carry the table.
function(orvex_sample_audio)
  cmake_parse_arguments(A "" "TARGET;DESTINATION_DATA_DIR" "" ${ARGN})
  if(NOT A_TARGET OR NOT A_DESTINATION_DATA_DIR)
    message(FATAL_ERROR "orvex_sample_audio: TARGET and DESTINATION_DATA_DIR are required")
  endif()
  set(copied ${A_DESTINATION_DATA_DIR}/${SAMPLE_AUDIO_ASSETS_NAME})
  add_custom_command(OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${A_DESTINATION_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${SAMPLE_AUDIO_ASSETS} ${copied}
    DEPENDS ${SAMPLE_AUDIO_ASSETS} content_audio
    COMMENT "Copying the sample's clips into ${A_DESTINATION_DATA_DIR}"
    VERBATIM)
  add_custom_target(${A_TARGET} ALL DEPENDS ${copied})
endfunction()
