# Lays out the sample game's application folder OUT/Data: the player's
# script assemblies and default resources, the boot and menu levels and the
# resources from the game's description (the parts in game/, with the text
# pack zipped from texts/), the race level made from the race's own
# description as the game's third level, the race's track bundle in the Raw
# folder and the sample's clips (sampleaudio.assets, their paths in the game's
# resources, the sound table in the text pack).
#   cmake -DBUILDER=<orvex-content-builder> -DENGINE_DATA=<player Data folder>
#         -DRACE_DESCRIPTION=<SampleRace.description> -DRACE_BUNDLE=<race.bundle>
#         -DAUDIO_ASSETS=<sampleaudio.assets>
#         [-DDEV_START=<description>] -DOUT=<folder to lay out> -P BuildGame.cmake
# DEV_START makes the development variant: its objects join the boot level
# (the main data) and the build settings say it is a development build.
set(source ${CMAKE_CURRENT_LIST_DIR})
include(${source}/../AppFolder.cmake)
include(${source}/../race/hud/HudAtlas.cmake)
include(${source}/map/MapContent.cmake)
include(${source}/../track2/GameLevel.cmake)
app_folder_start("${OUT}" "${ENGINE_DATA}" "${AUDIO_ASSETS}" ${OUT}/texts)

# The text pack: each file an entry, stored by the game under its name
# without the extension; the sample's sound table among them.
file(GLOB texts ${source}/texts/*.json)
file(COPY ${texts} ${SAMPLE_AUDIO_SOUND_TABLE} DESTINATION ${OUT}/texts)
file(GLOB texts RELATIVE ${OUT}/texts ${OUT}/texts/*.json)
list(SORT texts)
run("zipping the text pack" ${CMAKE_COMMAND} -E chdir ${OUT}/texts
  ${CMAKE_COMMAND} -E tar cf ${OUT}/textpack.zip --format=zip --mtime=2020-01-01 ${texts})

# The builder reads text values relative to the description.
get_filename_component(shaders ${source}/../shaders ABSOLUTE)
file(RELATIVE_PATH shaders ${OUT} ${shaders})
file(RELATIVE_PATH menu ${OUT} ${source})
# The race's description is a first level with its own global settings:
# without them (objects 1 to 15, 17 and 18 of its main data) it is the game's level 2,
# its shared assets the level's own. Its tags and layers and its layers'
# collision settings become the game's (the game's shaders found by name are
# its own, the race's among them: keep the two lists alike); its render
# settings (ambient light, sky) stay with the level, which replaces the
# menu's when it loads.
file(READ ${RACE_DESCRIPTION} race)
hud_atlas_fill(race)
string(FIND "${race}" "file \"sharedassets0.assets\"" shared)
if(shared EQUAL -1)
  message(FATAL_ERROR "${RACE_DESCRIPTION} has no shared assets file")
endif()
string(SUBSTRING "${race}" 0 ${shared} level)
string(SUBSTRING "${race}" ${shared} -1 assets)
# The menus' additions to the race's shared assets (the results' friends
# and rate prompt, the pause menu's mission group header); the second
# track's levels, made from the race's, take them too.
file(READ ${source}/RaceResultsFriends.description friends)
file(READ ${source}/RaceRatePrompt.description rate_prompt)
file(READ ${source}/RacePauseGroup.description pause_group)
set(race_additions "${friends}${rate_prompt}${pause_group}")
string(APPEND assets "${race_additions}")

# The game's description, kept in parts: joined in their names' order, the
# numbers fixing it.
file(GLOB parts ${source}/game/*.description)
if(NOT parts)
  message(FATAL_ERROR "${source}/game holds no parts of the game's description")
endif()
list(SORT parts)
set(game "")
foreach(part IN LISTS parts)
  file(READ ${part} text)
  # Its last line would run into the next part's first.
  if(NOT text MATCHES "\n$")
    message(FATAL_ERROR "${part} does not end with a line break")
  endif()
  string(APPEND game "${text}")
endforeach()
foreach(settings "3 TagManager" "11 PhysicsManager")
  set(block "object ${settings}\n(  [^\n]*\n)*")
  string(REGEX MATCH "${block}" taken "${level}")
  string(REGEX MATCH "${block}" own "${game}")
  if(taken STREQUAL "" OR own STREQUAL "")
    message(FATAL_ERROR "object ${settings} is missing from ${RACE_DESCRIPTION} or ${source}/game")
  endif()
  string(REPLACE "${own}" "${taken}" game "${game}")
endforeach()
second_track_game_settings(game)
if(DEV_START)
  file(READ ${DEV_START} dev_start)
  string(FIND "${game}" "\nfile \"level0\"" boot_end)
  string(FIND "${game}" "object 7 BuildSettings\n" build_settings)
  if(boot_end EQUAL -1 OR build_settings EQUAL -1)
    message(FATAL_ERROR "${source}/game has no boot level or build settings for ${DEV_START}")
  endif()
  string(SUBSTRING "${game}" 0 ${boot_end} boot)
  string(SUBSTRING "${game}" ${boot_end} -1 rest)
  string(REPLACE "object 7 BuildSettings\n" "object 7 BuildSettings\n  isDebugBuild = 1\n" boot "${boot}")
  set(game "${boot}\n${dev_start}${rest}")
endif()
string(REPLACE "@TEXTPACK@" "textpack.zip" game "${game}")
string(REPLACE "@SHADERS@" "${shaders}" game "${game}")
string(REPLACE "@MENU@" "${menu}" game "${game}")
app_folder_add_audio_resources(game)
map_atlas_fill(game)
file(WRITE ${OUT}/Game.description "${game}")
string(REGEX REPLACE "object ([1-9]|1[0-578]) [A-Za-z0-9]+\n(  [^\n]*\n)*" "" level "${level}")
string(REPLACE "file \"mainData\"" "file \"level1\"" level "${level}")
string(REPLACE "sharedassets0.assets" "sharedassets2.assets" race "${level}${assets}")
# Its text values name files relative to the race's own folder.
get_filename_component(race_folder ${RACE_DESCRIPTION} DIRECTORY)
app_folder_rebase_texts(race ${race_folder} ${OUT})
file(WRITE ${OUT}/SampleRaceLevel.description "${race}")

set(scripts Assembly-CSharp.dll,SampleRace.dll,SampleMenu.dll,HalveryCloud.dll,SecondTrack.dll)
run("building the game's description from ${source}/game"
  ${BUILDER} build --scripts ${OUT}/Data ${scripts} ${OUT}/Game.description ${OUT}/Data)
run("building the race level from ${RACE_DESCRIPTION}"
  ${BUILDER} build --scripts ${OUT}/Data ${scripts} ${OUT}/SampleRaceLevel.description ${OUT}/Data)
# The race's roadside scenery, which the race streams in: the game's sixth level.
file(READ ${race_folder}/RaceScenery.description scenery)
string(REPLACE "file \"level0\"" "file \"level4\"" scenery "${scenery}")
string(REPLACE "sharedassets1.assets" "sharedassets5.assets" scenery "${scenery}")
app_folder_rebase_texts(scenery ${race_folder} ${OUT})
file(WRITE ${OUT}/RaceScenery.description "${scenery}")
run("building the race's scenery from ${race_folder}/RaceScenery.description"
  ${BUILDER} build --scripts ${OUT}/Data ${scripts} ${OUT}/RaceScenery.description ${OUT}/Data)
map_bundles(${OUT} ${BUILDER} ${scripts})
# The second track, the game's seventh level.
second_track_game_level(${OUT} ${BUILDER} ${scripts} ${RACE_DESCRIPTION} "${race_additions}")
file(COPY ${RACE_BUNDLE} DESTINATION ${OUT}/Data/Raw)
# The racers' model bundles beside it.
get_filename_component(race_raw ${RACE_BUNDLE} DIRECTORY)
file(COPY ${race_raw}/characters ${race_raw}/boards DESTINATION ${OUT}/Data/Raw)
# The race's second tile set beside them.
file(COPY ${race_raw}/tileset_dusk.bundle DESTINATION ${OUT}/Data/Raw)
# What the device's store sells of the game, read by its store beside Data.
file(COPY ${source}/store/Catalogue.json DESTINATION ${OUT}/Store)
# The cloud's account screens' texts in the languages the game speaks
# beyond the screens' own English, beside Data.
file(COPY ${source}/halverydata DESTINATION ${OUT})
# The launch image the window shows until the first frame, in the start
# screen's colour, beside Data.
file(COPY ${source}/launch/LaunchImage-700.png DESTINATION ${OUT})
