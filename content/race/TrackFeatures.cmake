# What the track's pieces hold besides their lanes, coins and power-ups: the
# game's scene components a track designer places along the road. Included
# by a bundle generator after DescriptionText.cmake (it defines macros
# only); the caller has taken its lit shader into `shader` and calls
# track_features_assets() once before the pieces, then the feature macros
# with a piece's transform as father. Object IDs 38000-38999 in each bundle,
# the rigid groups' 196000 on.
set(features_next_id 38000)
# The rigid groups the features' moving parts are gathered under; a range of
# their own, so that the features' ids stay where they were.
set(rigid_next_id 196000)

# The features' scripts, meshes and materials, once per bundle. The tag the
# computer racers' forward sensors react to comes from the caller when it
# has one (`sensed_tag`).
macro(track_features_assets)
  id_range_begin(features)
  script(rotator_script AxisRotator)
  script(bobber_script SineBobber)
  script(launch_pad_script LaunchPad)
  script(knockable_script KnockableProp)
  script(approach_script ApproachMover)
  script(cue_script CueTrigger)
  script(marker_script MessageLogger)
  script(lane_visual_script LaneSideVisual)
  script(arc_preview_script ArcPreview)
  script(spinner_script RaceSpeedSpinner)
  script(track_mover_script TrackMover)
  mesh(feature_post_mesh "Windmill Post" "box 0.4 6 0.4")
  mesh(feature_blade_mesh "Windmill Blade" "box 0.5 3.2 0.12")
  mesh(feature_sign_mesh "Floating Sign" "box 2.4 1 0.2")
  mesh(feature_pad_mesh "Launch Pad" "box 2.2 0.16 2")
  mesh(feature_arrow_mesh "Launch Arrow" "box 0.5 0.18 1.2")
  mesh(feature_crate_mesh "Crate" "box 0.8 0.8 0.8")
  mesh(feature_cart_mesh "Cart" "box 1.6 1.2 2.6")
  mesh(feature_wheel_mesh "Cart Wheel" "box 0.3 0.7 0.7")
  mesh(feature_lamp_mesh "Arch Lamp" "box 0.9 0.2 0.9")
  mesh(feature_pole_mesh "Signpost Pole" "box 0.3 3 0.3")
  mesh(feature_star_mesh "Coin Star" "box 1.8 1.8 0.25")
  mesh(feature_board_mesh "Sign Board" "box 3 1.2 0.15")
  mesh(feature_arrow_sign_mesh "Sign Arrow" "box 1.2 0.4 0.18")
  lit_material(feature_post_material "Windmill Post" 0.55 0.45 0.35)
  lit_material(feature_blade_material "Windmill Blade" 0.95 0.95 0.9)
  lit_material(feature_sign_material "Floating Sign" 0.2 0.65 0.95)
  lit_material(feature_pad_material "Launch Pad" 0.15 0.9 0.45)
  lit_material(feature_arrow_material "Launch Arrow" 0.95 1 0.95)
  lit_material(feature_crate_material "Crate" 0.72 0.5 0.25)
  lit_material(feature_cart_material "Cart" 0.35 0.6 0.3)
  lit_material(feature_wheel_material "Cart Wheel" 0.15 0.15 0.15)
  lit_material(feature_lamp_material "Arch Lamp" 1 0.95 0.6)
  lit_material(feature_board_material "Sign Board" 0.95 0.85 0.2)
  lit_material(feature_star_material "Coin Star" 1 0.75 0.1)
  lit_material(feature_wagon_material "Lantern Wagon" 0.55 0.25 0.6)
  lit_material(feature_arrow_sign_material "Sign Arrow" 0.15 0.15 0.5)
  script(pop_up_script PopUpProp)
  script(rigid_group_script RigidMeshGroup)
  id_range_end(features)
endmacro()

# A quaternion rotation on the Transform of the object var just made.
macro(features_rotate var x y z w)
  string(APPEND transform_${${var}_tf} "  m_LocalRotation.x = ${x}\n  m_LocalRotation.y = ${y}\n  m_LocalRotation.z = ${z}\n  m_LocalRotation.w = ${w}\n")
endmacro()

# An object under father at its origin whose parts, made after it, move only
# with it: the game's rigid group combines those sharing a material. Ids in
# <var>_go and <var>_tf, from the rigid groups' range.
macro(features_rigid_group var name father)
  id_range_begin(rigid)
  math(EXPR ${var}_group "${next_id} + 2")
  game_object(${var} "${name}" ${father} "0 0 0" "114:${${var}_group}")
  behaviour(${var}_group_id ${${var}_go} ${rigid_group_script})
  id_range_end(rigid)
endmacro()

# A windmill beside the road at position: a post and a hub whose four
# blades the game's rotator turns about the road's direction, at a speed
# that follows the race's speed.
macro(feature_windmill father position)
  id_range_begin(features)
  game_object(windmill "Windmill" ${father} "${position}" "")
  visual(windmill_post "Windmill Post" ${windmill_tf} "0 3 0" ${feature_post_mesh} ${feature_post_material})
  math(EXPR hub_behaviour "${next_id} + 2")
  game_object(windmill_hub "Windmill Hub" ${windmill_tf} "0 5.8 -0.4" "114:${hub_behaviour}")
  behaviour(hub_behaviour_id ${windmill_hub_go} ${rotator_script})
  emit("  rotateZ = 1")
  emit("  raceLinked = 1")
  emit("  speed = 120")
  # The blades turn as one: a rigid group, so that they draw as one batch.
  features_rigid_group(windmill_blades "Windmill Blades" ${windmill_hub_tf})
  visual(windmill_blade "Windmill Blade" ${windmill_blades_tf} "0 1.6 0" ${feature_blade_mesh} ${feature_blade_material})
  visual(windmill_blade "Windmill Blade" ${windmill_blades_tf} "0 -1.6 0" ${feature_blade_mesh} ${feature_blade_material})
  visual(windmill_blade "Windmill Blade" ${windmill_blades_tf} "1.6 0 0" ${feature_blade_mesh} ${feature_blade_material})
  features_rotate(windmill_blade 0 0 0.70711 0.70711)
  visual(windmill_blade "Windmill Blade" ${windmill_blades_tf} "-1.6 0 0" ${feature_blade_mesh} ${feature_blade_material})
  features_rotate(windmill_blade 0 0 0.70711 0.70711)
  id_range_end(features)
endmacro()

# A sign floating beside the road at position, bobbing up and down.
macro(feature_floating_sign father position)
  id_range_begin(features)
  math(EXPR sign_filter "${next_id} + 2")
  math(EXPR sign_renderer "${next_id} + 3")
  math(EXPR sign_behaviour "${next_id} + 4")
  game_object(sign "Floating Sign" ${father} "${position}" "33:${sign_filter};23:${sign_renderer};114:${sign_behaviour}")
  take(sign_filter_id)
  take(sign_renderer_id)
  emit("object ${sign_filter_id} MeshFilter")
  emit("  m_GameObject = ref ${sign_go}")
  emit("  m_Mesh = ref ${feature_sign_mesh}")
  emit("object ${sign_renderer_id} MeshRenderer")
  emit("  m_GameObject = ref ${sign_go}")
  emit("  m_Materials = [ref ${feature_sign_material}]")
  behaviour(sign_behaviour_id ${sign_go} ${bobber_script})
  emit("  amplitude = 0.5")
  emit("  period = 0.4")
  id_range_end(features)
endmacro()

# A launch pad across one lane at position: the game's pad throws every
# racer that runs onto it into the air. It stands on a holder of its own,
# which the pad hides when it lies by the player's start.
macro(feature_launch_pad father position height)
  id_range_begin(features)
  game_object(pad_holder "Launch Pad Holder" ${father} "${position}" "")
  math(EXPR pad_collider "${next_id} + 2")
  math(EXPR pad_behaviour "${next_id} + 3")
  math(EXPR pad_arc "${next_id} + 4")
  game_object(pad "Launch Pad" ${pad_holder_tf} "0 0 0" "65:${pad_collider};114:${pad_behaviour};114:${pad_arc}")
  take(pad_collider_id)
  emit("object ${pad_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${pad_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = 2.2")
  emit("  m_Size.y = 1")
  emit("  m_Size.z = 2")
  emit("  m_Center.y = 0.5")
  behaviour(pad_behaviour_id ${pad_go} ${launch_pad_script})
  emit("  jumpHeight = ${height}")
  # The flight over it for the designers: the racers' launch arc, twice the
  # pad's height high (a racer on the road rises twice what it is given),
  # over the launch's 0.9 s at the race's two speeds, 20 and 30.
  behaviour(pad_arc_id ${pad_go} ${arc_preview_script})
  math(EXPR arc_height "${height} * 2")
  emit("  NearDistance = 0.9")
  emit("  FarDistance = 1.35")
  emit("  DistanceScale = 20")
  emit("  HeightScale = ${arc_height}")
  features_curve(HeightCurve)
  visual(pad_plate "Launch Pad Plate" ${pad_tf} "0 0.08 0" ${feature_pad_mesh} ${feature_pad_material})
  visual(pad_arrow "Launch Arrow" ${pad_tf} "0 0.2 0" ${feature_arrow_mesh} ${feature_arrow_material})
  id_range_end(features)
endmacro()

# A stack of crates across one lane at position: the game's knockable prop,
# which a racer running into it knocks flying (a protected racer rides on;
# any other is hit). It carries the tag the computer racers' forward
# sensors react to, so their drivers steer round it.
macro(feature_crates father position)
  id_range_begin(features)
  game_object(crates "Crates" ${father} "${position}" "")
  math(EXPR crate_collider "${next_id} + 2")
  math(EXPR crate_behaviour "${next_id} + 3")
  game_object(crate "Crate" ${crates_tf} "0 0 0" "65:${crate_collider};114:${crate_behaviour}")
  if(DEFINED sensed_tag)
    emit("  m_Tag = ${sensed_tag}")
  endif()
  take(crate_collider_id)
  emit("object ${crate_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${crate_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = 2.2")
  emit("  m_Size.y = 0.8")
  emit("  m_Size.z = 0.8")
  emit("  m_Center.y = 0.4")
  behaviour(crate_behaviour_id ${crate_go} ${knockable_script})
  emit("  launchHeight = 6")
  emit("  launchSpreadLeft = 4")
  emit("  launchSpreadRight = 4")
  # The boxes fly with the crate: under the stack, the game's rigid group
  # draws them as one. The right-hand box keeps its own mesh: drawn from the
  # combined one it would cover another pixel in the race's pictures.
  math(EXPR crate_group "${next_id} + 2")
  game_object(crate_stack "Crate Stack" ${crate_tf} "0 0 0" "114:${crate_group}")
  behaviour(crate_group_id ${crate_stack_go} ${rigid_group_script})
  foreach(crate_position "-0.5 0.4 0" "0 1.2 0")
    visual(crate_box "Crate Box" ${crate_stack_tf} "${crate_position}" ${feature_crate_mesh} ${feature_crate_material})
  endforeach()
  visual(crate_box "Crate Box" ${crate_tf} "0.5 0.4 0" ${feature_crate_mesh} ${feature_crate_material})
  id_range_end(features)
endmacro()

# An object at position whose one behaviour (its script's id) moves a child
# made with it: ids in <var>_go, <var>_tf, <child>_go, <child>_tf; the
# behaviour's fields follow.
# With RIGID after the script id the child is a rigid group: its parts sharing
# a material draw as one batch as it moves.
macro(feature_moved_child var name father position child child_name child_position script_id)
  math(EXPR ${var}_behaviour "${next_id} + 2")
  game_object(${var} "${name}" ${father} "${position}" "114:${${var}_behaviour}")
  take(${var}_behaviour_id)
  if("${ARGN}" STREQUAL "RIGID")
    math(EXPR ${child}_group "${next_id} + 2")
    game_object(${child} "${child_name}" ${${var}_tf} "${child_position}" "114:${${child}_group}")
    behaviour(${child}_group_id ${${child}_go} ${rigid_group_script})
  else()
    game_object(${child} "${child_name}" ${${var}_tf} "${child_position}" "")
  endif()
  behaviour_at(${${var}_behaviour_id} ${${var}_go} ${script_id})
endmacro()

# A cart beside the road at position: the game's approach mover slides it
# along the road in step with the player's approach, so that it comes to
# rest beside the mover when the player is `offset` units short of it.
macro(feature_approaching_cart father position offset)
  id_range_begin(features)
  feature_moved_child(cart_mover "Cart Mover" ${father} "${position}" cart "Cart" "0 0 0" ${approach_script} RIGID)
  emit("  movedObject = ref ${cart_tf}")
  emit("  axis = 2")
  emit("  offset = ${offset}")
  emit("  range = 100")
  emit("  stopAtRest = 1")
  visual(cart_body "Cart Body" ${cart_tf} "0 0.95 0" ${feature_cart_mesh} ${feature_cart_material})
  foreach(wheel_position "-0.85 0.35 0.8" "0.85 0.35 0.8" "-0.85 0.35 -0.8" "0.85 0.35 -0.8")
    visual(cart_wheel "Cart Wheel" ${cart_tf} "${wheel_position}" ${feature_wheel_mesh} ${feature_wheel_material})
  endforeach()
  id_range_end(features)
endmacro()

# A cue across the whole road at z: the player's racer riding through it
# asks the race for the cue `cue`.
macro(feature_cue father z cue)
  id_range_begin(features)
  math(EXPR cue_collider "${next_id} + 2")
  math(EXPR cue_behaviour "${next_id} + 3")
  game_object(cue_item "Cue" ${father} "0 0 ${z}" "65:${cue_collider};114:${cue_behaviour}")
  take(cue_collider_id)
  emit("object ${cue_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${cue_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = 12.4")
  emit("  m_Size.y = 3")
  emit("  m_Size.z = 0.5")
  emit("  m_Center.y = 1.5")
  behaviour(cue_behaviour_id ${cue_item_go} ${cue_script})
  emit("  cueText = \"${cue}\"")
  id_range_end(features)
endmacro()

# A lamp hanging at position that the game's rotator swings to and fro.
macro(feature_swinging_lamp father position)
  id_range_begin(features)
  math(EXPR lamp_behaviour "${next_id} + 2")
  game_object(lamp "Arch Lamp" ${father} "${position}" "114:${lamp_behaviour}")
  behaviour(lamp_behaviour_id ${lamp_go} ${rotator_script})
  emit("  rotateZ = 1")
  emit("  speed = 60")
  emit("  swingLimit = 25")
  emit("  startPositive = 1")
  visual(lamp_shade "Arch Lamp Shade" ${lamp_tf} "0 -0.8 0" ${feature_lamp_mesh} ${feature_lamp_material})
  id_range_end(features)
endmacro()

# A marker that writes the game's scene marker line to the log as its piece
# is laid.
macro(feature_marker father)
  id_range_begin(features)
  math(EXPR marker_behaviour "${next_id} + 2")
  game_object(marker "Scene Marker" ${father} "0 0 0" "114:${marker_behaviour}")
  behaviour(marker_behaviour_id ${marker_go} ${marker_script})
  id_range_end(features)
endmacro()

# A signpost beside the road at position whose board the game's lane-aware
# decoration picks by the side it stands on: the side variant (its arrow
# pointing at the road, mirrored on the left but for the sign's text
# plate) or, in the middle, the overhead variant. The post stands under a
# holder, so the post itself is the decoration's reference.
macro(feature_lane_sign father position)
  id_range_begin(features)
  game_object(sign_holder "Sign Holder" ${father} "0 0 0" "")
  game_object(signpost "Signpost" ${sign_holder_tf} "${position}" "")
  visual(signpost_pole "Signpost Pole" ${signpost_tf} "0 1.5 0" ${feature_pole_mesh} ${feature_post_material})
  game_object(sign_mount "Mount" ${signpost_tf} "0 3 0" "")
  math(EXPR lane_visual_behaviour "${next_id} + 2")
  game_object(lane_sign "Lane Sign" ${sign_mount_tf} "0 0 0" "114:${lane_visual_behaviour}")
  behaviour(lane_visual_id ${lane_sign_go} ${lane_visual_script})
  game_object(sign_middle "Middle" ${lane_sign_tf} "0 1.5 0" "")
  visual(sign_middle_board "Overhead Board" ${sign_middle_tf} "0 0 0" ${feature_board_mesh} ${feature_board_material})
  game_object(sign_side "Side" ${lane_sign_tf} "0 0 0" "")
  visual(sign_side_board "Side Board" ${sign_side_tf} "0 0 0" ${feature_board_mesh} ${feature_board_material})
  visual(sign_side_arrow "Side Arrow" ${sign_side_tf} "-1.6 0 -0.1" ${feature_arrow_sign_mesh} ${feature_arrow_sign_material})
  visual(sign_side_plate "Sign Plate" ${sign_side_tf} "0.6 0 -0.1" ${feature_arrow_sign_mesh} ${feature_post_material})
  id_range_end(features)
endmacro()

# The launch's arc as the curve field named field: up to 1 halfway and
# back down.
macro(features_curve field)
  set(key_index 0)
  foreach(key "0 0 4" "0.5 1 0" "1 0 -4")
    string(REPLACE " " ";" key "${key}")
    list(GET key 0 key_time)
    list(GET key 1 key_value)
    list(GET key 2 key_slope)
    emit("  ${field}.m_Curve[${key_index}].time = ${key_time}")
    emit("  ${field}.m_Curve[${key_index}].value = ${key_value}")
    emit("  ${field}.m_Curve[${key_index}].inSlope = ${key_slope}")
    emit("  ${field}.m_Curve[${key_index}].outSlope = ${key_slope}")
    math(EXPR key_index "${key_index} + 1")
  endforeach()
  emit("  ${field}.m_PreInfinity = 2")
  emit("  ${field}.m_PostInfinity = 2")
endmacro()

# Inside a racer's controller: the arc and the time a launch pad's throw
# takes (a rise to the pad's height and back down in 0.9 s).
macro(features_controller_fields)
  emit("  launchDuration = 0.9")
  features_curve(launchCurve)
endmacro()

# A big coin standing on a post beside the road at position, which the
# game's spinner turns about the upright while it is in sight, faster as
# the race runs faster.
macro(feature_spinning_coin father position)
  id_range_begin(features)
  game_object(coin_stand "Coin Stand" ${father} "${position}" "")
  visual(coin_stand_pole "Coin Stand Pole" ${coin_stand_tf} "0 1.5 0" ${feature_pole_mesh} ${feature_post_material})
  math(EXPR star_filter "${next_id} + 2")
  math(EXPR star_renderer "${next_id} + 3")
  math(EXPR star_behaviour "${next_id} + 4")
  game_object(star "Coin Star" ${coin_stand_tf} "0 3.8 0" "33:${star_filter};23:${star_renderer};114:${star_behaviour}")
  take(star_filter_id)
  take(star_renderer_id)
  emit("object ${star_filter_id} MeshFilter")
  emit("  m_GameObject = ref ${star_go}")
  emit("  m_Mesh = ref ${feature_star_mesh}")
  emit("object ${star_renderer_id} MeshRenderer")
  emit("  m_GameObject = ref ${star_go}")
  emit("  m_Materials = [ref ${feature_star_material}]")
  behaviour(star_behaviour_id ${star_go} ${spinner_script})
  id_range_end(features)
endmacro()

# A wagon beside the road at position that the game's track mover rolls
# along the road at `speed`, whatever the racers do.
macro(feature_rolling_wagon father position speed)
  id_range_begin(features)
  feature_moved_child(wagon_mover "Wagon Mover" ${father} "${position}" wagon "Lantern Wagon" "0 0 0" ${track_mover_script} RIGID)
  emit("  moved = ref ${wagon_tf}")
  emit("  running = 1")
  emit("  currentSpeed = ${speed}")
  visual(wagon_body "Wagon Body" ${wagon_tf} "0 0.95 0" ${feature_cart_mesh} ${feature_wagon_material})
  visual(wagon_lamp "Wagon Lamp" ${wagon_tf} "0 1.8 0.9" ${feature_lamp_mesh} ${feature_lamp_material})
  foreach(wheel_position "-0.85 0.35 0.8" "0.85 0.35 0.8" "-0.85 0.35 -0.8" "0.85 0.35 -0.8")
    visual(wagon_wheel "Wagon Wheel" ${wagon_tf} "${wheel_position}" ${feature_wheel_mesh} ${feature_wheel_material})
  endforeach()
  id_range_end(features)
endmacro()

# A board beside the road at position that the game's pop-up prop throws up
# once and drops back to rest as the player rides towards it.
macro(feature_pop_up_board father position)
  id_range_begin(features)
  feature_moved_child(pop_up "Pop-up Board" ${father} "${position}" pop_up_child "Pop-up Board Face" "0 0.9 0" ${pop_up_script})
  emit("  movingChild = ref ${pop_up_child_go}")
  emit("  animates = 1")
  visual(pop_up_face "Pop-up Board Plate" ${pop_up_child_tf} "0 0.6 0" ${feature_board_mesh} ${feature_sign_material})
  id_range_end(features)
endmacro()
