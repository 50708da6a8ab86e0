# The second track in the sample game (included by ../menu/BuildGame.cmake):
# its level the game's seventh ("SecondTrack", in BuildSettings.levels of
# Game.description), the sections' bundle in the Raw folder.
#   second_track_game_settings(<var>): the game's description in <var> gets
#     the "Player" layer the second track's player rides on and the second
#     track's scripts among its assemblies.
#   second_track_game_level(<out> <builder> <scripts> <first race's description>)
include(${CMAKE_CURRENT_LIST_DIR}/SecondTrackLevel.cmake)

function(second_track_game_settings var)
  set(game "${${var}}")
  string(REPLACE "  User Layer 23 = \"Charge\"\n" "  User Layer 23 = \"Charge\"\n  User Layer 24 = \"Player\"\n" game "${game}")
  string(REPLACE "\"HalveryCloud.dll\"]" "\"HalveryCloud.dll\", \"SecondTrack.dll\"]" game "${game}")
  set(${var} "${game}" PARENT_SCOPE)
endfunction()

function(second_track_game_level out builder scripts race_description)
  second_track_level(level ${race_description} ${out})
  hud_atlas_fill(level)
  # Without its global settings it is the game's seventh level, its shared
  # assets the level's own.
  string(FIND "${level}" "file \"sharedassets0.assets\"" shared)
  string(SUBSTRING "${level}" 0 ${shared} own)
  string(SUBSTRING "${level}" ${shared} -1 assets)
  string(REGEX REPLACE "object ([1-9]|1[0-578]) [A-Za-z0-9]+\n(  [^\n]*\n)*" "" own "${own}")
  # The game's boot object holds the coroutine scheduler.
  foreach(id 150530 150531 150503)
    string(REGEX REPLACE "\nobject ${id} [A-Za-z]+\n(  [^\n]*\n)*" "\n" own "${own}")
  endforeach()
  string(REPLACE "file \"mainData\"" "file \"level5\"" own "${own}")
  string(REPLACE "sharedassets0.assets" "sharedassets6.assets" level "${own}${assets}")
  file(WRITE ${out}/SecondTrackLevel.description "${level}")
  run("building the second track's level"
    ${builder} build --scripts ${out}/Data ${scripts} ${out}/SecondTrackLevel.description ${out}/Data)
  second_track_sections(${out} ${builder} ${scripts})
endfunction()
