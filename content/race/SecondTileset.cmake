# Writes the description of the race's second tile set, "tileset_dusk": its
# layout (the segment spawner's sequence table of its pieces), its sky (a
# dusk gradient) and its road pieces, four lanes of three nodes 10 units
# apart like the first set's, on a dark violet road with amber kerb posts
# along both sides ("DuskStraight") and lamp arches over it ("DuskArch").
# Object IDs 24000 on.
#   cmake -DOUT=<description to write> -DSHADERS=<shader sources' folder, relative to OUT's> -P SecondTileset.cmake
set(lanes -4.5 -1.5 1.5 4.5)
set(node_spacing 10)
set(nodes 3)
set(piece_length 30)
# The level's tag settings list the tag the computer racers' forward sensors
# react to seventh.
set(sensed_tag 20006)

set(text "")
set(next_id 24000)
set(preload "")
set(transforms "")
set(container "")
include(${CMAKE_CURRENT_LIST_DIR}/DescriptionText.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TrackPiece.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TrackFeatures.cmake)


take(shader)
emit("object ${shader} Shader")
emit("  m_Name = \"Lit-Diffuse\"")
emit("  m_Script = text \"${SHADERS}/Lit-Diffuse.shader\"")
take(sky_shader)
emit("object ${sky_shader} Shader")
emit("  m_Name = \"Skybox-Gradient\"")
emit("  m_Script = text \"${SHADERS}/Skybox-Gradient.shader\"")
script(group_script SplineGroup)
script(lane_script Spline)
script(node_script SplineNode)

# The layout: two plain pieces, then arches and plain pieces in turn.
take(layout)
emit("object ${layout} TextAsset")
emit("  m_Name = \"Layout\"")
emit("  m_Script = \"dusk,DuskStraight,sequential,1\\\\n,DuskArch,,\\\\nnight,DuskStraight,sequential,2\\\\n,DuskArch,,\\\\n\"")
list(APPEND container "Layout|${layout}")
# The sky at dusk: violet above, orange at the horizon, dark land.
take(sky)
emit("object ${sky} Material")
emit("  m_Name = \"Skybox\"")
emit("  m_Shader = ref ${sky_shader}")
material_colour(0 _SkyColor 0.2 0.12 0.38)
material_colour(1 _HorizonColor 0.95 0.55 0.3)
material_colour(2 _GroundColor 0.16 0.14 0.2)
list(APPEND container "Skybox|${sky}")

mesh(road_mesh "Dusk Road" "plane 12.4 ${piece_length}")
mesh(post_mesh "Kerb Post" "box 0.4 1.6 0.4")
mesh(beam_mesh "Arch Beam" "box 14 0.5 0.5")
mesh(pillar_mesh "Arch Pillar" "box 0.5 5 0.5")
lit_material(road_material "Dusk Road" 0.3 0.2 0.42)
lit_material(post_material "Kerb Post" 1 0.62 0.15)
lit_material(arch_material "Arch" 0.95 0.85 0.55)

# A road piece: the lanes, the road, the socket the next piece is placed
# at, kerb posts every 10 units along both sides, and, with "arch", lamp
# arches over the road at its start and middle.
macro(dusk_piece piece_name)
  track_piece(${piece_name})
  foreach(side -6.8 6.8)
    foreach(z 0 10 20)
      visual(post "Kerb Post" ${piece_tf} "${side} 0.8 ${z}" ${post_mesh} ${post_material})
    endforeach()
  endforeach()
  if("${ARGN}" STREQUAL "arch")
    foreach(z 2 17)
      foreach(side -7 7)
        visual(pillar "Arch Pillar" ${piece_tf} "${side} 2.5 ${z}" ${pillar_mesh} ${arch_material})
      endforeach()
      visual(beam "Arch Beam" ${piece_tf} "0 5 ${z}" ${beam_mesh} ${arch_material})
    endforeach()
  endif()
endmacro()

track_features_assets()
dusk_piece(DuskStraight)
# The cue the player rides through onto the set, a marker that notes in the
# log that the piece is laid, crates in the fourth lane a racer knocks
# flying and beside the road a cart that comes towards the player.
feature_cue(${piece_tf} 1 "dusk")
feature_marker(${piece_tf})
feature_crates(${piece_tf} "4.5 0 6")
feature_approaching_cart(${piece_tf} "9 0 24" 4)
# On the other side a wagon rolling along with the race.
feature_rolling_wagon(${piece_tf} "-9 0 4" 6)
dusk_piece(DuskArch arch)
# Lamps swinging from both arches.
feature_swinging_lamp(${piece_tf} "0 4.7 2")
feature_swinging_lamp(${piece_tf} "0 4.7 17")
# Between them, beside the road, a board that jumps up as the player rides
# towards it.
feature_pop_up_board(${piece_tf} "-9.5 0 10")

write_bundle(tileset_dusk ${layout})
