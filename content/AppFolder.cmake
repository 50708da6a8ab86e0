# What the layout scripts of the sample's application folders share (race/
# BuildRace.cmake, menu/BuildGame.cmake): an emptied OUT/Data with the
# player's script assemblies, default resources and the sample's clips, the
# clips' lines in a level's ResourceManager, and text values rebased when a
# description is copied away from its folder.
include(${CMAKE_CURRENT_LIST_DIR}/audio/SampleAudio.cmake)
# In script mode the table's cache entry is not set.
set(SAMPLE_AUDIO_SOUND_TABLE ${CMAKE_CURRENT_LIST_DIR}/audio/soundTable.json)
set(SAMPLE_AUDIO_ASSETS_NAME sampleaudio.assets)

# Runs a command; its failure stops the layout, naming what failed.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

#   app_folder_start(<out> <engine data folder> <clips file> [extra folders...])
# Empties <out> and lays out <out>/Data: Managed with the assemblies, Raw,
# the default resources and the clips file.
function(app_folder_start out engine_data audio_assets)
  if(NOT out)
    message(FATAL_ERROR "an application folder's layout needs OUT, the folder to lay out")
  endif()
  if(NOT EXISTS "${audio_assets}")
    message(FATAL_ERROR "the sample's clips file \"${audio_assets}\" is missing (pass -DAUDIO_ASSETS)")
  endif()
  file(REMOVE_RECURSE ${out})
  file(MAKE_DIRECTORY ${out}/Data/Managed ${out}/Data/Raw ${ARGN})
  file(GLOB assemblies ${engine_data}/Managed/*.dll)
  # Their ahead-of-time images beside them, and the runtime root with the
  # class library's (the player takes any it finds, compiles what they lack).
  file(GLOB images ${engine_data}/Managed/*.dll.so)
  file(COPY ${assemblies} ${images} DESTINATION ${out}/Data/Managed)
  if(IS_DIRECTORY ${engine_data}/Managed/mono)
    file(CREATE_LINK ${engine_data}/Managed/mono ${out}/Data/Managed/mono SYMBOLIC)
  endif()
  # The player checks each assembly against this list before loading it.
  run("the assemblies' digest list" ${BUILDER} digests ${out}/Data/Managed)
  file(COPY "${engine_data}/orvex default resources" DESTINATION ${out}/Data)
  file(COPY ${audio_assets} DESTINATION ${out}/Data)
endfunction()

# The ResourceManager (object 10 of the main data) of a description, into
# <block_var>, and the slot after its highest, into <slot_var>: after the
# highest, not the count, as the slots need not be contiguous. <what> names
# the entries to append, for the error when there is no such object.
function(resource_manager_next_slot description block_var slot_var what)
  string(REGEX MATCH "object 10 ResourceManager\n(  [^\n]*\n)*" block "${description}")
  if(block STREQUAL "")
    message(FATAL_ERROR "the description has no object 10 ResourceManager for ${what}")
  endif()
  string(REGEX MATCHALL "m_Container\\[[0-9]+\\]\\.first" entries "${block}")
  set(next 0)
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "[0-9]+" slot "${entry}")
    if(slot GREATER_EQUAL next)
      math(EXPR next "${slot} + 1")
    endif()
  endforeach()
  set(${block_var} "${block}" PARENT_SCOPE)
  set(${slot_var} ${next} PARENT_SCOPE)
endfunction()

# Appends the clips' entries to the ResourceManager of the description held
# in <var>, numbered after its highest.
function(app_folder_add_audio_resources var)
  set(description "${${var}}")
  resource_manager_next_slot("${description}" block first "the sample's clips")
  orvex_sample_audio_resources(lines FIRST_INDEX ${first})
  string(REPLACE "${block}" "${block}${lines}" description "${description}")
  set(${var} "${description}" PARENT_SCOPE)
endfunction()

# Text values of the description in <var> name files relative to <from>;
# makes them relative to <to>, where the copy is built.
function(app_folder_rebase_texts var from to)
  file(RELATIVE_PATH folder ${to} ${from})
  string(REGEX REPLACE "text \"([^/\"][^\"]*)\"" "text \"${folder}/\\1\"" rebased "${${var}}")
  set(${var} "${rebased}" PARENT_SCOPE)
endfunction()
