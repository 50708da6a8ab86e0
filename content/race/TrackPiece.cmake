# A lane per entry of `lanes` under the transform `father`, each with
# `nodes` nodes `node_spacing` apart, read by the lane followers.
macro(piece_lanes father)
  set(lane_id 0)
  foreach(lane_x IN LISTS lanes)
    math(EXPR lane_behaviour "${next_id} + 2")
    game_object(lane "Lane${lane_id}" ${father} "0 0 0" "114:${lane_behaviour}")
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
endmacro()

# A tile set's road piece as the track's segment spawner and lane followers
# read it: the piece (its group behaviour), a lane per entry of `lanes` with
# `nodes` nodes `node_spacing` apart, the road surface and the socket the
# next piece is placed at, `piece_length` on. The caller's bundle holds the
# scripts (`group_script`, `lane_script`, `node_script`), `road_mesh` and
# `road_material`; the piece's ids are in piece_go and piece_tf.
macro(track_piece piece_name)
  math(EXPR piece_group "${next_id} + 2")
  game_object(piece "${piece_name}" "" "0 0 0" "114:${piece_group}")
  list(APPEND container "${piece_name}|${piece_go}")
  behaviour(piece_group_id ${piece_go} ${group_script})
  piece_lanes(${piece_tf})
  math(EXPR half "${piece_length} / 2")
  visual(road "Road" ${piece_tf} "0 0 ${half}" ${road_mesh} ${road_material})
  # The ground: nothing below it to shade.
  emit("  m_CastShadows = 0")
  game_object(socket "Socket" ${piece_tf} "0 0 ${piece_length}" "")
endmacro()
