# The second track in the sample game (included by ../menu/BuildGame.cmake):
# its level the game's seventh ("SecondTrack", in BuildSettings.levels of
# ../menu/game/000-main-data.description), its duel the eighth ("SecondTrackDuel"), the sections'
# bundle in the Raw folder.
#   second_track_game_settings(<var>): the game's description in <var> gets
#     the "Player" layer the second track's player rides on, the
#     "Smashable" layer of the obstacles its movers carry, the "Sensed"
#     layer of its drifting box and the second track's scripts among its
#     assemblies.
#   second_track_game_level(<out> <builder> <scripts> <first race's description> <results' additions>)
#     builds both levels and the bundle; the additions (the menu's friends
#     ranking) join the levels' results as they join the first race's.
include(${CMAKE_CURRENT_LIST_DIR}/SecondTrackLevel.cmake)

function(second_track_game_settings var)
  set(game "${${var}}")
  string(REPLACE "  User Layer 23 = \"Charge\"\n" "  User Layer 23 = \"Charge\"\n  User Layer 24 = \"Player\"\n  User Layer 25 = \"Smashable\"\n  User Layer 26 = \"Sensed\"\n" game "${game}")
  string(REPLACE "\"HalveryCloud.dll\"]" "\"HalveryCloud.dll\", \"SecondTrack.dll\"]" game "${game}")
  set(${var} "${game}" PARENT_SCOPE)
endfunction()

function(second_track_game_level out builder scripts race_description results_additions)
  set(additions "${results_additions}")
  second_track_game_level_as(${out} ${builder} ${scripts} ${race_description} SecondTrackLevel 6)
  second_track_game_level_as(${out} ${builder} ${scripts} ${race_description} SecondTrackDuelLevel 7 DUEL)
  second_track_sections(${out} ${builder} ${scripts})
endfunction()

# One of them as the game's level <index> (its data file "level<index - 1>").
function(second_track_game_level_as out builder scripts race_description name index)
  second_track_level(level ${race_description} ${out} ${ARGN})
  hud_atlas_fill(level)
  # Without its global settings it is a level of the game, its shared
  # assets the level's own.
  string(FIND "${level}" "file \"sharedassets0.assets\"" shared)
  string(SUBSTRING "${level}" 0 ${shared} own)
  string(SUBSTRING "${level}" ${shared} -1 assets)
  string(APPEND assets "${additions}")
  string(REGEX REPLACE "object ([1-9]|1[0-578]) [A-Za-z0-9]+\n(  [^\n]*\n)*" "" own "${own}")
  # The game's boot object holds the coroutine scheduler.
  foreach(id 150530 150531 150503)
    string(REGEX REPLACE "\nobject ${id} [A-Za-z]+\n(  [^\n]*\n)*" "\n" own "${own}")
  endforeach()
  math(EXPR file_index "${index} - 1")
  string(REPLACE "file \"mainData\"" "file \"level${file_index}\"" own "${own}")
  string(REPLACE "sharedassets0.assets" "sharedassets${index}.assets" level "${own}${assets}")
  file(WRITE ${out}/${name}.description "${level}")
  run("building ${name}" ${builder} build --scripts ${out}/Data ${scripts} ${out}/${name}.description ${out}/Data)
endfunction()
