# Writes the description of the second track's tile set, "ridge_sections":
# the sections the world-section manager lays one after another. Each piece
# is two prefabs: its template "<piece>" (the lanes in its socket, four
# lanes of twelve nodes 10 units apart, the anchor the next piece is placed at
# 120 units on, the child its combined meshes go under) and its art holder
# "<piece>Art" (the road and the kerbs, listed in its section content).
# Object IDs 150000 on. The world these pieces make is the level's
# (RidgeWorld.json).
#   cmake -DOUT=<description to write> -DSHADERS=<shader sources' folder, relative to OUT's>
#         [-DLEAVE_OUT=<piece>] -P Sections.cmake
set(lanes -4.5 -1.5 1.5 4.5)
set(node_spacing 10)
set(nodes 12)
set(piece_length 120)

set(text "")
set(next_id 150000)
set(preload "")
set(transforms "")
set(container "")
include(${CMAKE_CURRENT_LIST_DIR}/../race/DescriptionText.cmake)

take(shader)
emit("object ${shader} Shader")
emit("  m_Name = \"Lit-Diffuse\"")
emit("  m_Script = text \"${SHADERS}/Lit-Diffuse.shader\"")
script(group_script SplineGroup)
script(lane_script Spline)
script(node_script SplineNode)
script(content_script SectionContent)

mesh(road_mesh "Ridge Road" "plane 12.4 ${piece_length}")
mesh(kerb_mesh "Ridge Kerb" "box 0.6 0.3 ${piece_length}")
mesh(marker_mesh "Ridge Marker" "box 0.3 2.2 0.3")
mesh(gate_mesh "Ridge Gate" "box 15 0.6 0.6")
lit_material(road_material "Ridge Road" 0.22 0.42 0.4)
lit_material(kerb_material "Ridge Kerb" 0.92 0.92 0.88)
lit_material(marker_material "Ridge Marker" 0.95 0.3 0.25)

# The template: lanes in the socket, the anchor at the piece's end, the
# parent of its combined meshes.
macro(section_template piece_name)
  game_object(piece "${piece_name}" "" "0 0 0" "")
  list(APPEND container "${piece_name}|${piece_go}")
  math(EXPR socket_group "${next_id} + 2")
  game_object(socket "Socket" ${piece_tf} "0 0 0" "114:${socket_group}")
  behaviour(socket_group_id ${socket_go} ${group_script})
  set(lane_id 0)
  foreach(lane_x IN LISTS lanes)
    math(EXPR lane_behaviour "${next_id} + 2")
    game_object(lane "Lane${lane_id}" ${socket_tf} "0 0 0" "114:${lane_behaviour}")
    take(lane_behaviour_id)
    set(node_refs "")
    foreach(number RANGE 1 ${nodes})
      math(EXPR z "(${number} - 1) * ${node_spacing}")
      math(EXPR node_behaviour "${next_id} + 2")
      game_object(node "Node${number}" ${lane_tf} "${lane_x} 0 ${z}" "114:${node_behaviour}")
      behaviour(node_behaviour_id ${node_go} ${node_script})
      emit("  number = ${number}")
      list(APPEND node_refs "ref ${node_behaviour_id}")
    endforeach()
    list(JOIN node_refs ", " node_refs)
    emit("object ${lane_behaviour_id} MonoBehaviour")
    emit("  m_GameObject = ref ${lane_go}")
    emit("  m_Enabled = 1")
    emit("  m_Script = ref ${lane_script}")
    emit("  id = ${lane_id}")
    emit("  nodes = [${node_refs}]")
    math(EXPR lane_id "${lane_id} + 1")
  endforeach()
  game_object(anchor "Anchor" ${piece_tf} "0 0 ${piece_length}" "")
  game_object(combined "Combined" ${piece_tf} "0 0 0" "")
endmacro()

# The art holder: the road, a kerb on each side and, with "gate", a red
# marker post on each side and a beam over the road at its start.
macro(section_art piece_name)
  math(EXPR art_content "${next_id} + 2")
  game_object(art "${piece_name}Art" "" "0 0 0" "114:${art_content}")
  list(APPEND container "${piece_name}Art|${art_go}")
  take(art_content_id)
  math(EXPR half "${piece_length} / 2")
  set(art_refs "")
  visual(road "Road" ${art_tf} "0 0 ${half}" ${road_mesh} ${road_material})
  list(APPEND art_refs "ref ${road_go}")
  foreach(side -6.5 6.5)
    visual(kerb "Kerb" ${art_tf} "${side} 0.15 ${half}" ${kerb_mesh} ${kerb_material})
    list(APPEND art_refs "ref ${kerb_go}")
  endforeach()
  if("${ARGN}" STREQUAL "gate")
    foreach(side -7.2 7.2)
      visual(marker "Marker" ${art_tf} "${side} 1.1 2" ${marker_mesh} ${marker_material})
      list(APPEND art_refs "ref ${marker_go}")
    endforeach()
    visual(gate "Gate" ${art_tf} "0 2.4 2" ${gate_mesh} ${marker_material})
    list(APPEND art_refs "ref ${gate_go}")
  endif()
  list(JOIN art_refs ", " art_refs)
  emit("object ${art_content_id} MonoBehaviour")
  emit("  m_GameObject = ref ${art_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${content_script}")
  emit("  propObjects = [${art_refs}]")
endmacro()

# A test leaves one piece out of the bundle: the road must go on without it.
macro(section_piece piece_name)
  if(NOT "${piece_name}" STREQUAL "${LEAVE_OUT}")
    section_template(${piece_name})
    section_art(${piece_name} ${ARGN})
  endif()
endmacro()

section_piece(RidgeStart gate)
section_piece(RidgeStraight)
section_piece(RidgeGate gate)

write_bundle(ridge_sections ${shader})
