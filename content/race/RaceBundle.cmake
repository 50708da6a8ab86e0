# Writes the description of the sample track's tile-set bundle: the road
# pieces (four lanes of three nodes 10 units apart, a socket 30 units ahead,
# the road surface under them; one plain, one with a coin row, one with a
# power-up box and a barrier, one with a ramp and a barrier), the coin the
# rows lay and the racer prefabs with their lane follower, collider, body,
# contact router, loadout, surface zone tracker and racer controller (the
# computer racers' with the game's opponent driver and action users).
# Generated because the pieces repeat lane by lane.
#   cmake -DOUT=<description to write> -DSHADERS=<shader sources' folder, relative to OUT's> -P RaceBundle.cmake
set(lanes -4.5 -1.5 1.5 4.5)
# The level's tag settings list the timer contact tag fourth and the tag the
# computer racers' forward sensors react to seventh.
set(timer_contact_tag 20003)
set(sensed_tag 20006)
set(node_spacing 10)
set(nodes 3)
set(piece_length 30)

set(text "")
set(next_id 2)
set(preload "")
set(transforms "")
include(${CMAKE_CURRENT_LIST_DIR}/DescriptionText.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TrackPiece.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TrackFeatures.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SceneComponents.cmake)

take(shader)
emit("object ${shader} Shader")
emit("  m_Name = \"Lit-Diffuse\"")
emit("  m_Script = text \"${SHADERS}/Lit-Diffuse.shader\"")
script(group_script SplineGroup)
script(lane_script Spline)
script(node_script SplineNode)
script(follower_script SplineFollower)
script(box_script PowerupBox)
script(controller_script RacerController)
script(router_script RacerContactRouter)
script(loadout_script RacerLoadout)
script(pickup_script PickupItem)
script(coin_display_script CoinDisplay)
script(coin_row_script LineCoinSpawner)
script(obstacle_script BreakableObstacle)
script(emitter_script SoundEmitter)
script(ramp_script RampSurfaceZone)
script(tracker_script SurfaceZoneTracker)
script(driver_a_script OpponentDriverA)
script(driver_b_script OpponentDriverB)
script(charge_releaser_script OpponentChargeReleaser)
script(ability_user_script OpponentAbilityUser)
script(action_set_script OpponentActionSet)
# Two-device races (object IDs 90000-90999): the game's `PickupSyncGate`
# beside every coin's and power-up pick-up's `PickupItem`, which sends the
# player's takes to the other device and takes the other's out of this race.
set(twoplayer_next_id 90000)
id_range_begin(twoplayer)
script(gate_script PickupSyncGate)
id_range_end(twoplayer)
# Takes the id of a gate for the game object made next.
macro(pickup_gate_id var)
  id_range_begin(twoplayer)
  take(${var})
  id_range_end(twoplayer)
endmacro()
macro(pickup_gate id owner)
  emit("object ${id} MonoBehaviour")
  emit("  m_GameObject = ref ${owner}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${gate_script}")
endmacro()
mesh(road_mesh "Road" "plane 12.4 ${piece_length}")
mesh(body_mesh "Racer Body" "box 1 0.8 1.6")
lit_material(road_material "Road" 0.32 0.33 0.36)
lit_material(body_material "Racer" 0.9 0.9 0.9)
mesh(coin_mesh "Coin" "box 0.6 0.6 0.12")
lit_material(coin_material "Coin" 1 0.82 0.2)
mesh(powerup_mesh "Power-up" "box 0.9 0.9 0.9")
mesh(obstacle_mesh "Obstacle" "box 2.4 0.7 0.6")
lit_material(obstacle_material "Obstacle" 0.85 0.2 0.15)
lit_material(powerup_material "Power-up" 0.75 0.3 0.95)
# The ramp's deck (tilted to rise ramp_top over ramp_length) and the post
# under its high end; numbers worked out for these sizes, since the script
# has no trigonometry.
set(ramp_length 8)
set(ramp_width 2.4)
# Anchor B stands this much above A: the ramp zone rises by it and its lift.
set(ramp_rise 0.2)
set(ramp_top 1.7)
set(ramp_deck_rotation "-0.1045 0.99452")
set(ramp_deck_y 0.7478)
set(ramp_post_position "0 0.85 3.85")
mesh(ramp_deck_mesh "Ramp Deck" "box ${ramp_width} 0.2 8.1786")
mesh(ramp_post_mesh "Ramp Post" "box ${ramp_width} ${ramp_top} 0.3")
lit_material(ramp_material "Ramp" 0.8 0.42 0.15)

# The coin the coin rows lay: a pick-up tagged for the racers' timer
# contact (the racer that touches it is credited), its trigger, its display
# and its visual.
macro(coin_prefab)
  math(EXPR coin_collider "${next_id} + 2")
  math(EXPR coin_behaviour "${next_id} + 3")
  math(EXPR coin_display "${next_id} + 4")
  id_range_begin(magnet)
  take(coin_attracted_id)
  id_range_end(magnet)
  pickup_gate_id(coin_gate_id)
  game_object(coin_item "Coin" "" "0 0 0" "135:${coin_collider};114:${coin_behaviour};114:${coin_display};114:${coin_attracted_id};114:${coin_gate_id}")
  emit("  m_Tag = ${timer_contact_tag}")
  emit("  m_Layer = ${coin_layer}")
  list(APPEND container "Coin|${coin_item_go}")
  take(coin_collider_id)
  take(coin_behaviour_id)
  behaviour(coin_display_id ${coin_item_go} ${coin_display_script})
  emit("object ${coin_collider_id} SphereCollider")
  emit("  m_GameObject = ref ${coin_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Radius = 0.6")
  visual(coin_visual "Coin Visual" ${coin_item_tf} "0 0 0" ${coin_mesh} ${coin_material})
  emit("object ${coin_behaviour_id} MonoBehaviour")
  emit("  m_GameObject = ref ${coin_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${pickup_script}")
  emit("  visuals = [ref ${coin_visual_go}]")
  emit("  colliders = [ref ${coin_collider_id}]")
  # It flies to the racer whose magnet touches it.
  emit("object ${coin_attracted_id} MonoBehaviour")
  emit("  m_GameObject = ref ${coin_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${attracted_script}")
  pickup_gate(${coin_gate_id} ${coin_item_go})
endmacro()

# A row of coins the game lays along the lane at run time, from position
# under father: count coins spacing units apart, ahead of it.
macro(coin_row father position count spacing)
  math(EXPR row_behaviour "${next_id} + 2")
  game_object(coin_row_item "Coin Row" ${father} "${position}" "114:${row_behaviour}")
  behaviour(row_behaviour_id ${coin_row_item_go} ${coin_row_script})
  emit("  coinCount = ${count}")
  emit("  spacing = ${spacing}")
  emit("  rowMode = 1")
endmacro()

# A low barrier across one lane at position under father: racers that run
# into its trigger are hit; a racer in the air passes over it. Its tag makes
# the computer racers' forward sensors see it.
macro(obstacle father position)
  math(EXPR obstacle_collider "${next_id} + 2")
  math(EXPR obstacle_behaviour "${next_id} + 3")
  game_object(obstacle_item "Obstacle" ${father} "${position}" "65:${obstacle_collider};114:${obstacle_behaviour}")
  emit("  m_Tag = ${sensed_tag}")
  take(obstacle_collider_id)
  take(obstacle_behaviour_id)
  emit("object ${obstacle_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${obstacle_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = 2.4")
  emit("  m_Size.y = 0.7")
  emit("  m_Size.z = 0.6")
  emit("  m_Center.y = 0.35")
  visual(obstacle_visual "Obstacle Visual" ${obstacle_item_tf} "0 0.35 0" ${obstacle_mesh} ${obstacle_material})
  emit("object ${obstacle_behaviour_id} MonoBehaviour")
  emit("  m_GameObject = ref ${obstacle_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${obstacle_script}")
endmacro()

# A ramp up one lane, centred at position under father: the game's ramp
# zone between its anchors A and B, whose trigger (named for the racers'
# surface zone trackers) spans it, and the deck and post racers see.
macro(ramp father position)
  math(EXPR ramp_collider "${next_id} + 2")
  math(EXPR ramp_behaviour "${next_id} + 3")
  game_object(ramp_item "Ramp" ${father} "${position}" "65:${ramp_collider};114:${ramp_behaviour}")
  take(ramp_collider_id)
  behaviour(ramp_behaviour_id ${ramp_item_go} ${ramp_script})
  emit("object ${ramp_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${ramp_item_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = ${ramp_width}")
  emit("  m_Size.y = 6")
  emit("  m_Size.z = ${ramp_length}")
  math(EXPR half "${ramp_length} / 2")
  game_object(anchor_a "AnchorA" ${ramp_item_tf} "0 0 -${half}" "")
  game_object(anchor_b "AnchorB" ${ramp_item_tf} "0 ${ramp_rise} ${half}" "")
  # The deck and post stand still: kept clear of the zone's behaviour, so the piece combines them into one draw.
  game_object(ramp_look "Ramp Look" ${father} "${position}" "")
  visual(ramp_deck "Ramp Deck" ${ramp_look_tf} "0 ${ramp_deck_y} 0" ${ramp_deck_mesh} ${ramp_material})
  string(REPLACE " " ";" rotation "${ramp_deck_rotation}")
  list(GET rotation 0 rotation_x)
  list(GET rotation 1 rotation_w)
  string(APPEND transform_${ramp_deck_tf} "  m_LocalRotation.x = ${rotation_x}\n  m_LocalRotation.w = ${rotation_w}\n")
  visual(ramp_post "Ramp Post" ${ramp_look_tf} "${ramp_post_position}" ${ramp_post_mesh} ${ramp_material})
endmacro()

# A road piece named piece_name: the lanes, the road surface, the socket the
# next piece is placed at, and for each further argument "<lane> <z> <item>"
# what stands there: a barrier ("obstacle"), a row of coins ("coins<n>"), a
# ramp ("ramp"), or else a track box of that item type (its trigger collects
# it for the first racer through, its visual hides).
macro(road_piece piece_name)
  track_piece(${piece_name})
  foreach(box IN ITEMS ${ARGN})
    string(REPLACE " " ";" box "${box}")
    list(GET box 0 box_lane)
    list(GET box 1 box_z)
    list(GET box 2 box_item)
    list(GET lanes ${box_lane} box_x)
    if(box_item STREQUAL "obstacle")
      obstacle(${piece_tf} "${box_x} 0 ${box_z}")
      continue()
    endif()
    if(box_item STREQUAL "ramp")
      ramp(${piece_tf} "${box_x} 0 ${box_z}")
      continue()
    endif()
    if(box_item STREQUAL "charge")
      raceplay_charge_pickup(${piece_tf} "${box_x} 0.6 ${box_z}")
      continue()
    endif()
    if(box_item MATCHES "^threat([0-9]+)$")
      threat_zone(${piece_tf} "${box_x} 1 ${box_z}" ${CMAKE_MATCH_1})
      continue()
    endif()
    if(box_item STREQUAL "anchoredbox")
      anchored_box_spot(${piece_tf} "${box_x} 0.6 ${box_z}")
      continue()
    endif()
    if(box_item MATCHES "^powerup([0-9]+)$")
      powerup_spot(${piece_tf} "${box_x} 0 ${box_z}" ${CMAKE_MATCH_1})
      continue()
    endif()
    if(box_item MATCHES "^coins([0-9]+)$")
      coin_row(${piece_tf} "${box_x} 0.6 ${box_z}" ${CMAKE_MATCH_1} 10)
      continue()
    endif()
    math(EXPR box_collider "${next_id} + 2")
    math(EXPR box_behaviour "${next_id} + 3")
    game_object(track_box "Track Box" ${piece_tf} "${box_x} 0.6 ${box_z}" "135:${box_collider};114:${box_behaviour}")
    take(box_collider_id)
    take(box_behaviour_id)
    emit("object ${box_collider_id} SphereCollider")
    emit("  m_GameObject = ref ${track_box_go}")
    emit("  m_Enabled = 1")
    emit("  m_IsTrigger = 1")
    emit("  m_Radius = 0.6")
    visual(box_visual "Power-up" ${track_box_tf} "0 0 0" ${powerup_mesh} ${powerup_material})
    emit("object ${box_behaviour_id} MonoBehaviour")
    emit("  m_GameObject = ref ${track_box_go}")
    emit("  m_Enabled = 1")
    emit("  m_Script = ref ${box_script}")
    emit("  itemType = \"${box_item}\"")
    emit("  visual = ref ${box_visual_go}")
  endforeach()
endmacro()

set(container "")
# Power-ups (object IDs 11000-11999): the pick-ups the power-up manager hands
# out (a boost pad, a shield and a magnet, each a trigger with its
# `PickupItem` and visual), the projectile the racers' launchers fire, the
# `Powerups` prefab with the game's `PowerupManager`, the spots on the road
# pieces that ask it for a pick-up (`RivalEncounter`s that never show a
# rival), and what each racer carries: its charge meter, launcher, shield,
# aura, magnet and hit stars (the computer racers' class ability too).
set(powerup_next_id 11000)
# The level's tag settings list the pick-up tag ninth and the boost pad's tenth.
set(pickup_tag 20008)
set(boost_pad_tag 20009)
# The coins the magnet draws in carry the timer contact tag.
set(magnet_attract_tag "TimerContact")
# The kind every racer's launcher and projectile is of.
set(projectile_kind "RacerKind2")
# Between these two, objects take their IDs from the power-up range.

# The magnet's reach and the coin's flight (object IDs 20000-20999): the
# magnet's trigger, part of its racer's body, so that a coin it reaches is
# the racer's contact (credited) and told to fly to the racer, and the
# coin's `AttractedCollectible`.
set(magnet_next_id 20000)
# Wide enough for the coins of the next lane, short of the lane beyond.
set(magnet_reach 3.5)
# The layers of the coins and of the magnet's reach (named in the level's
# tag settings), which meet only each other: the reach touches no other
# pick-up, barrier or racer.
set(coin_layer 20)
set(magnet_reach_layer 21)
id_range_begin(magnet)
script(attracted_script AttractedCollectible)
id_range_end(magnet)
# (the magnet's reach ends here)

id_range_begin(powerup)
script(manager_script PowerupManager)
script(spot_script RivalEncounter)
script(launcher_script PowerupLauncher)
script(projectile_script PowerupProjectile)
script(projectile_settings_script ProjectileSettings)
script(charge_meter_script ChargeMeter)
script(charge_settings_script ChargeSettings)
script(ability_script ClassAbility)
script(shield_script ShieldEffect)
script(aura_script AuraEffect)
script(magnet_script MagnetEffect)
mesh(orb_mesh "Power-up Orb" "sphere 0.22")
mesh(pad_mesh "Boost Pad" "box 1.6 0.12 1.6")
mesh(glow_mesh "Aura Glow" "box 1.5 0.06 2.4")
mesh(flame_mesh "Aura Flame" "box 0.3 0.3 0.9")
mesh(star_mesh "Hit Star" "box 0.25 0.25 0.25")
lit_material(boost_material "Boost" 1 0.55 0.05)
lit_material(shield_material "Shield" 0.25 0.85 1)
lit_material(magnet_material "Magnet" 0.85 0.15 0.75)
lit_material(aura_material "Aura" 1 0.85 0.2)
lit_material(star_material "Hit Star" 1 1 0.6)

# A pick-up prefab named for what the racer's pick-up table grants (the
# boost pad's tag starts a boost instead): a trigger, its item and what
# shows, a pad on the road and an orb over it.
macro(powerup_pickup var name tag material)
  math(EXPR pickup_collider "${next_id} + 2")
  math(EXPR pickup_behaviour "${next_id} + 3")
  pickup_gate_id(${var}_gate)
  game_object(${var} "${name}" "" "0 0 0" "135:${pickup_collider};114:${pickup_behaviour};114:${${var}_gate}")
  emit("  m_Tag = ${tag}")
  take(${var}_collider)
  take(${var}_item)
  emit("object ${${var}_collider} SphereCollider")
  emit("  m_GameObject = ref ${${var}_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Radius = 0.8")
  visual(${var}_pad "${name} Pad" ${${var}_tf} "0 -0.55 0" ${pad_mesh} ${material})
  visual(${var}_orb "${name} Orb" ${${var}_tf} "0 0.1 0" ${orb_mesh} ${material})
  emit("object ${${var}_item} MonoBehaviour")
  emit("  m_GameObject = ref ${${var}_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${pickup_script}")
  emit("  visuals = [ref ${${var}_pad_go}, ref ${${var}_orb_go}]")
  emit("  colliders = [ref ${${var}_collider}]")
  pickup_gate(${${var}_gate} ${${var}_go})
endmacro()
powerup_pickup(boost_pickup "boost" ${boost_pad_tag} ${boost_material})
powerup_pickup(shield_pickup "shield" ${pickup_tag} ${shield_material})
powerup_pickup(magnet_pickup "magnet" ${pickup_tag} ${magnet_material})

# The anchored box (object IDs 135000-135999): the box prefab the power-up
# manager spawns at an anchor (a trigger, the game's `PowerupBox` and the
# model of the default kind, the second of its kinds, that boxes anchored to
# no racer show under the level's kind override) and the spots on the road
# (the game's `AnchoredBoxSpot`, whose trigger across its lane waits for the
# player's racer, and its anchor 6 units on, where the box appears).
set(anchored_next_id 135000)
id_range_begin(anchored)
script(anchored_spot_script AnchoredBoxSpot)
lit_material(anchored_material "Anchored Box" 0.2 0.85 0.35)
math(EXPR anchored_collider "${next_id} + 2")
math(EXPR anchored_behaviour "${next_id} + 3")
game_object(anchored_box "AnchoredBox" "" "0 0 0" "135:${anchored_collider};114:${anchored_behaviour}")
take(anchored_collider_id)
take(anchored_behaviour_id)
emit("object ${anchored_collider_id} SphereCollider")
emit("  m_GameObject = ref ${anchored_box_go}")
emit("  m_Enabled = 1")
emit("  m_IsTrigger = 1")
emit("  m_Radius = 0.7")
visual(anchored_model "Anchored Box Model" ${anchored_box_tf} "0 0 0" ${powerup_mesh} ${anchored_material})
emit("object ${anchored_behaviour_id} MonoBehaviour")
emit("  m_GameObject = ref ${anchored_box_go}")
emit("  m_Enabled = 1")
emit("  m_Script = ref ${box_script}")
emit("  models = [ref 0, ref ${anchored_model_go}, ref 0, ref 0, ref 0, ref 0, ref 0]")
emit("  slowDuration = 1")
id_range_end(anchored)
macro(anchored_box_spot father position)
  id_range_begin(anchored)
  math(EXPR anchored_spot_collider "${next_id} + 2")
  math(EXPR anchored_spot_behaviour "${next_id} + 3")
  game_object(anchored_spot "Anchored Box Spot" ${father} "${position}" "65:${anchored_spot_collider};114:${anchored_spot_behaviour}")
  take(anchored_spot_collider_id)
  emit("object ${anchored_spot_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${anchored_spot_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = 2.4")
  emit("  m_Size.y = 2")
  emit("  m_Size.z = 3")
  behaviour(anchored_spot_behaviour_id ${anchored_spot_go} ${anchored_spot_script})
  # The anchor is the object made next.
  emit("  anchor = ref ${next_id}")
  game_object(anchored_anchor "Box Anchor" ${anchored_spot_tf} "0 0 6" "")
  id_range_end(anchored)
endmacro()

# Idle sound sources (object IDs 23000-23999) on the objects the race's
# sound director plays at: it takes a source there that is not playing, and
# one it must add itself would start on awake with no clip.
set(quiet_next_id 23000)
# Appends count sources, play on awake off, to the components list for the
# game object made next.
macro(quiet_sources list_var count)
  set(quiet_owner ${next_id})
  set(quiet_saved_id ${next_id})
  set(next_id ${quiet_next_id})
  foreach(quiet_i RANGE 1 ${count})
    take(quiet_source_id)
    emit("object ${quiet_source_id} AudioSource")
    emit("  m_GameObject = ref ${quiet_owner}")
    emit("  m_Enabled = 1")
    emit("  m_PlayOnAwake = 0")
    list(APPEND ${list_var} "82:${quiet_source_id}")
  endforeach()
  set(quiet_next_id ${next_id})
  set(next_id ${quiet_saved_id})
endmacro()

# A projectile prefab named name (ids in <p>_go, <p>_tf, <p>_settings_id):
# it rides the lanes on its own follower, its settings the kind's tuning (a
# hit knocks a racer back and shows its stars), dragging in the racers within
# pull units of it.
macro(projectile_prefab p name pull)
  math(EXPR ${p}_collider "${next_id} + 2")
  math(EXPR ${p}_follower "${next_id} + 3")
  math(EXPR ${p}_behaviour "${next_id} + 4")
  math(EXPR ${p}_settings "${next_id} + 5")
  set(${p}_components "135:${${p}_collider};114:${${p}_follower};114:${${p}_behaviour};114:${${p}_settings}")
  quiet_sources(${p}_components 4)
  game_object(${p} "${name}" "" "0 0 0" "${${p}_components}")
  take(${p}_collider_id)
  emit("object ${${p}_collider_id} SphereCollider")
  emit("  m_GameObject = ref ${${p}_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Radius = 0.6")
  # Its follower starts only once the launcher puts it on a racer's track.
  behaviour(${p}_follower_id ${${p}_go} ${follower_script})
  string(REPLACE "object ${${p}_follower_id} MonoBehaviour\n  m_GameObject = ref ${${p}_go}\n  m_Enabled = 1"
                 "object ${${p}_follower_id} MonoBehaviour\n  m_GameObject = ref ${${p}_go}\n  m_Enabled = 0" text "${text}")
  emit("  baseSpeed = 30")
  emit("  nodeReachDistance = 5")
  behaviour(${p}_behaviour_id ${${p}_go} ${projectile_script})
  emit("  pullRadius = ${pull}")
  behaviour(${p}_settings_id ${${p}_go} ${projectile_settings_script})
  emit("  HitValues = [3, 3, 3, 3, 3, 3, 3]")
  emit("  SpeedFactor = 1.5")
  emit("  Lifetime = 1")
  emit("  HitEffectTime = 1.5")
  emit("  HitEffectType = 1")
  # Its look is its kind's: the launcher hands it the kind's visuals from
  # the level's resources, whose model it shows.
endmacro()
# The computer racers' projectile drags in only the racers it passes in the
# next lane or its own.
projectile_prefab(projectile "Projectile" 1.5)

# The race's power-up manager, its pick-ups by kind: 0 the boost, 1 the
# shield, 2 the magnet.
math(EXPR manager_behaviour "${next_id} + 2")
game_object(powerups "Powerups" "" "0 0 0" "114:${manager_behaviour}")
list(APPEND container "Powerups|${powerups_go}")
behaviour(manager_behaviour_id ${powerups_go} ${manager_script})
emit("  prefabs = [ref ${boost_pickup_go}, ref ${shield_pickup_go}, ref ${magnet_pickup_go}]")
emit("  boxPrefab = ref ${anchored_box_go}")
id_range_end(powerup)

# A spot at position under father that asks the manager for a pick-up of
# that kind when its piece is laid (no rival waits there).
macro(powerup_spot father position kind)
  id_range_begin(powerup)
  math(EXPR spot_behaviour "${next_id} + 2")
  game_object(spot "Power-up Spot" ${father} "${position}" "114:${spot_behaviour}")
  behaviour(spot_behaviour_id ${spot_go} ${spot_script})
  emit("  pickupType = ${kind}")
  emit("  alwaysRival = 1")
  emit("  rivalMode = 2")
  id_range_end(powerup)
endmacro()

# What a racer prefab carries: powerup_racer_reserve before its object
# (the IDs of its own components into racer_powerup_components),
# powerup_controller_fields inside its controller, powerup_driver_fields
# inside a computer racer's driver and powerup_racer_parts after it (the
# components and the effects under it).
macro(powerup_racer_reserve name)
  id_range_begin(powerup)
  take(racer_meter_id)
  take(racer_charge_settings_id)
  take(racer_launcher_id)
  set(racer_powerup_components "114:${racer_meter_id};114:${racer_charge_settings_id};114:${racer_launcher_id}")
  set(racer_ability_id "")
  set(racer_held "")
  if(NOT "${name}" STREQUAL "Racer")
    set(racer_held 1)
    take(racer_ability_id)
    list(APPEND racer_powerup_components "114:${racer_ability_id}")
  endif()
  # The effects' game objects and behaviours, made in powerup_racer_parts.
  set(racer_effects_first ${next_id})
  math(EXPR racer_shield_id "${next_id} + 2")
  math(EXPR racer_aura_id "${next_id} + 5")
  math(EXPR racer_magnet_id "${next_id} + 8")
  math(EXPR racer_stars_go "${next_id} + 9")
  id_range_end(powerup)
endmacro()
macro(powerup_controller_fields)
  emit("  shieldEffect = ref ${racer_shield_id}")
  emit("  auraEffect = ref ${racer_aura_id}")
  emit("  magnetEffect = ref ${racer_magnet_id}")
  emit("  hitEffectA = ref ${racer_stars_go}")
  # A computer racer uses nothing before the start gate releases it.
  if(racer_held)
    emit("  inputBlocked = 1")
  endif()
endmacro()
# The driver kind that uses its class ability: once, as soon as the start
# gate releases it (the racer spread ahead of it round the lanes is the one
# its projectile reaches).
macro(powerup_driver_fields extra_script)
  if("${extra_script}" STREQUAL "${driver_a_script}")
    emit("  abilityUses = 1")
    emit("  useCooldown = 0")
  endif()
endmacro()
# The game object id, named name, starts switched off.
macro(powerup_inactive id name)
  string(REPLACE "object ${id} GameObject\n  m_Name = \"${name}\"\n  m_IsActive = 1"
                 "object ${id} GameObject\n  m_Name = \"${name}\"\n  m_IsActive = 0" text "${text}")
endmacro()
macro(powerup_racer_parts racer_go racer_tf)
  id_range_begin(powerup)
  if(NOT ${next_id} EQUAL ${racer_effects_first})
    message(FATAL_ERROR "the power-up effects' IDs moved")
  endif()
  # The shield: orbs round the racer that spin while it lasts.
  math(EXPR shield_behaviour "${next_id} + 2")
  game_object(shield "Shield" ${racer_tf} "0 0 0" "114:${shield_behaviour}")
  powerup_inactive(${shield_go} "Shield")
  behaviour(shield_behaviour_id ${shield_go} ${shield_script})
  emit("  owner = ref ${racer_go}")
  emit("  spinSpeed = 240")
  # The aura: a glow under the racer and flames behind it, parked far
  # below while it is off.
  math(EXPR aura_behaviour "${next_id} + 2")
  game_object(aura "Aura" ${racer_tf} "0 -100000 0" "114:${aura_behaviour}")
  behaviour(aura_behaviour_id ${aura_go} ${aura_script})
  emit("  owner = ref ${racer_go}")
  # The magnet and its orb.
  math(EXPR magnet_behaviour "${next_id} + 2")
  id_range_begin(magnet)
  take(magnet_reach_id)
  id_range_end(magnet)
  game_object(magnet "Magnet" ${racer_tf} "0 0 0" "114:${magnet_behaviour};135:${magnet_reach_id}")
  emit("  m_Layer = ${magnet_reach_layer}")
  powerup_inactive(${magnet_go} "Magnet")
  behaviour(magnet_behaviour_id ${magnet_go} ${magnet_script})
  emit("  owner = ref ${racer_go}")
  emit("  attractTag = \"${magnet_attract_tag}\"")
  emit("  target = ref ${racer_tf}")
  emit("  spinSpeed = 180")
  emit("object ${magnet_reach_id} SphereCollider")
  emit("  m_GameObject = ref ${magnet_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Radius = ${magnet_reach}")
  # The stars a projectile's hit shows over the racer.
  game_object(stars "Hit Stars" ${racer_tf} "0 1.4 0" "")
  powerup_inactive(${stars_go} "Hit Stars")
  if(NOT "${shield_behaviour_id}" STREQUAL "${racer_shield_id}" OR NOT "${aura_behaviour_id}" STREQUAL "${racer_aura_id}"
     OR NOT "${magnet_behaviour_id}" STREQUAL "${racer_magnet_id}" OR NOT "${stars_go}" STREQUAL "${racer_stars_go}")
    message(FATAL_ERROR "the power-up effects' IDs moved")
  endif()
  foreach(angle_position "1.3 0.5 0" "-1.3 0.5 0" "0 0.5 1.3" "0 0.5 -1.3")
    visual(shield_orb "Shield Orb" ${shield_tf} "${angle_position}" ${orb_mesh} ${shield_material})
  endforeach()
  visual(aura_glow "Aura Glow" ${aura_tf} "0 0.04 0" ${glow_mesh} ${aura_material})
  visual(aura_flame "Aura Flame" ${aura_tf} "-0.3 0.4 -1.2" ${flame_mesh} ${boost_material})
  visual(aura_flame "Aura Flame" ${aura_tf} "0.3 0.4 -1.2" ${flame_mesh} ${boost_material})
  visual(magnet_orb "Magnet Orb" ${magnet_tf} "0 1.3 0" ${orb_mesh} ${magnet_material})
  foreach(star_position "-0.45 0 0" "0 0.3 0" "0.45 0 0")
    visual(star "Hit Star" ${stars_tf} "${star_position}" ${star_mesh} ${star_material})
  endforeach()
  # Its own components: the charge meter with its settings, the launcher
  # (its projectile and that kind's settings), a computer racer's ability.
  emit("object ${racer_meter_id} MonoBehaviour")
  emit("  m_GameObject = ref ${racer_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${charge_meter_script}")
  emit("  defaultSettings = ref ${racer_charge_settings_id}")
  emit("object ${racer_charge_settings_id} MonoBehaviour")
  emit("  m_GameObject = ref ${racer_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${charge_settings_script}")
  emit("object ${racer_launcher_id} MonoBehaviour")
  emit("  m_GameObject = ref ${racer_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${launcher_script}")
  emit("  projectilePrefab = ref ${${racer_projectile}_go}")
  emit("  settings = ref ${${racer_projectile}_settings_id}")
  emit("  kind = \"${projectile_kind}\"")
  if(NOT "${racer_ability_id}" STREQUAL "")
    emit("object ${racer_ability_id} MonoBehaviour")
    emit("  m_GameObject = ref ${racer_go}")
    emit("  m_Enabled = 1")
    emit("  m_Script = ref ${ability_script}")
    emit("  ready = 1")
  endif()
  id_range_end(powerup)
endmacro()

# The player's fire (object IDs 25000-25999): the charge pick-up a piece
# lays in a lane (the racer's pick-up table gives the ability button a
# charge for it and fills the charge meter), and on the player's racer the
# game's relay from the HUD's gauge and button to its launcher.
set(raceplay_next_id 25000)
# The level's layer of the charge pick-ups, which the computer racers'
# forward sensors (on the projectile-immune layer) do not meet.
set(charge_layer 23)
id_range_begin(raceplay)
script(relay_script AbilityUseRelay)
lit_material(charge_material "Charge" 0.95 0.25 0.2)
# The player's projectile reaches as far as the game's own default: it drags
# in a computer racer riding close behind or beside the player.
projectile_prefab(player_projectile "PlayerProjectile" 7)
id_range_end(raceplay)
# The threats the HUD warns of (object IDs 85000-85999): a stretch of one
# lane, length long and centred at position under father, whose trigger
# the game's `ThreatZone` watches for racers riding into it.
set(racers_next_id 85000)
id_range_begin(racers)
script(threat_zone_script ThreatZone)
id_range_end(racers)
macro(threat_zone father position length)
  id_range_begin(racers)
  math(EXPR threat_collider "${next_id} + 2")
  math(EXPR threat_behaviour "${next_id} + 3")
  game_object(threat "Threat Zone" ${father} "${position}" "65:${threat_collider};114:${threat_behaviour}")
  take(threat_collider_id)
  emit("object ${threat_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${threat_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Size.x = 2.4")
  emit("  m_Size.y = 2")
  emit("  m_Size.z = ${length}")
  behaviour(threat_behaviour_id ${threat_go} ${threat_zone_script})
  id_range_end(racers)
endmacro()
# A charge pick-up at position under father: a trigger, its item and what
# shows (the pick-ups' pad and orb in its own colour).
macro(raceplay_charge_pickup father position)
  id_range_begin(raceplay)
  math(EXPR charge_collider "${next_id} + 2")
  math(EXPR charge_item "${next_id} + 3")
  game_object(charge "charge" ${father} "${position}" "135:${charge_collider};114:${charge_item}")
  emit("  m_Tag = ${pickup_tag}")
  emit("  m_Layer = ${charge_layer}")
  take(charge_collider_id)
  take(charge_item_id)
  emit("object ${charge_collider_id} SphereCollider")
  emit("  m_GameObject = ref ${charge_go}")
  emit("  m_Enabled = 1")
  emit("  m_IsTrigger = 1")
  emit("  m_Radius = 0.8")
  visual(charge_pad "charge Pad" ${charge_tf} "0 -0.55 0" ${pad_mesh} ${charge_material})
  visual(charge_orb "charge Orb" ${charge_tf} "0 0.1 0" ${orb_mesh} ${charge_material})
  emit("object ${charge_item_id} MonoBehaviour")
  emit("  m_GameObject = ref ${charge_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${pickup_script}")
  emit("  visuals = [ref ${charge_pad_go}, ref ${charge_orb_go}]")
  emit("  colliders = [ref ${charge_collider_id}]")
  id_range_end(raceplay)
endmacro()
# The relay's component on the player's racer: raceplay_racer_reserve before
# the racer's object, raceplay_racer_parts after it.
macro(raceplay_racer_reserve name)
  set(raceplay_relay_id "")
  set(racer_projectile projectile)
  if("${name}" STREQUAL "Racer")
    set(racer_projectile player_projectile)
    id_range_begin(raceplay)
    take(raceplay_relay_id)
    list(APPEND racer_components "114:${raceplay_relay_id}")
    id_range_end(raceplay)
  endif()
endmacro()
macro(raceplay_racer_parts racer_go)
  if(NOT "${raceplay_relay_id}" STREQUAL "")
    emit("object ${raceplay_relay_id} MonoBehaviour")
    emit("  m_GameObject = ref ${racer_go}")
    emit("  m_Enabled = 1")
    emit("  m_Script = ref ${relay_script}")
  endif()
endmacro()
# (the player's fire ends here)

# The player's touch steering (object IDs 100000 on): the game's
# `TouchSteeringInput` on `Racer` beside the keyboard's, so the desktop's
# mouse (the first touch) steers by swipes; a swipe of a fifth of an inch
# (65 pixels at the headless screen's 326 dots an inch) is a lane change or
# a jump.
set(touch_next_id 100000)
id_range_begin(touch)
script(touch_script TouchSteeringInput)
id_range_end(touch)
macro(touch_racer_reserve name)
  set(touch_input_id "")
  if("${name}" STREQUAL "Racer")
    id_range_begin(touch)
    take(touch_input_id)
    list(APPEND racer_components "114:${touch_input_id}")
    id_range_end(touch)
  endif()
endmacro()
macro(touch_racer_parts racer_go)
  if(NOT "${touch_input_id}" STREQUAL "")
    emit("object ${touch_input_id} MonoBehaviour")
    emit("  m_GameObject = ref ${racer_go}")
    emit("  m_Enabled = 1")
    emit("  m_Script = ref ${touch_script}")
    emit("  swipeInchesX = 0.2")
    emit("  swipeInchesY = 0.2")
  endif()
endmacro()
# (the touch steering ends here)

# The racers' seat, jump and keys (object IDs 191100 on): the box `Body`
# is the rider until the model loader seats the models (an `Animator` of
# its own, the controller's rider animator and model renderer, so the
# podium stands it on its spot), the jump an arch a unit and a half high
# over half a second (the surface zone tracker's ride height keeps the
# jump's offset, which the racer adds once more: half the arch's height),
# and on `Racer` the game's `KeyboardSteeringInput` beside the touch's.
set(seat_next_id 191100)
id_range_begin(seat)
script(keyboard_script KeyboardSteeringInput)
id_range_end(seat)
macro(seat_racer_reserve name)
  id_range_begin(seat)
  take(seat_animator_id)
  set(keyboard_input_id "")
  if("${name}" STREQUAL "Racer")
    take(keyboard_input_id)
    list(APPEND racer_components "114:${keyboard_input_id}")
  endif()
  id_range_end(seat)
endmacro()
macro(seat_controller_fields)
  emit("  jumpHeight = 0.75")
  emit("  jumpDuration = 0.5")
  emit("  jumpCurve.m_Curve[0].time = 0")
  emit("  jumpCurve.m_Curve[0].value = 0")
  emit("  jumpCurve.m_Curve[1].time = 0.5")
  emit("  jumpCurve.m_Curve[1].value = 1")
  emit("  jumpCurve.m_Curve[2].time = 1")
  emit("  jumpCurve.m_Curve[2].value = 0")
  emit("  jumpCurve.m_PreInfinity = 2")
  emit("  jumpCurve.m_PostInfinity = 2")
  emit("  riderAnimator = ref ${seat_animator_id}")
  # The body's renderer, made below with the model anchor.
  emit("  modelRenderer = ref @SEAT_RENDERER@")
endmacro()
macro(seat_body anchor_tf)
  math(EXPR seat_filter "${next_id} + 2")
  math(EXPR seat_renderer "${next_id} + 3")
  game_object(body "Body" ${anchor_tf} "0 0.4 0" "33:${seat_filter};23:${seat_renderer};95:${seat_animator_id}")
  take(seat_filter)
  take(seat_renderer)
  emit("object ${seat_filter} MeshFilter")
  emit("  m_GameObject = ref ${body_go}")
  emit("  m_Mesh = ref ${body_mesh}")
  emit("object ${seat_renderer} MeshRenderer")
  emit("  m_GameObject = ref ${body_go}")
  emit("  m_Materials = [ref ${body_material}]")
  emit("object ${seat_animator_id} Animator")
  emit("  m_GameObject = ref ${body_go}")
  emit("  m_Enabled = 1")
  string(REPLACE "@SEAT_RENDERER@" "${seat_renderer}" text "${text}")
  if(NOT "${keyboard_input_id}" STREQUAL "")
    emit("object ${keyboard_input_id} MonoBehaviour")
    emit("  m_GameObject = ref ${racer_go}")
    emit("  m_Enabled = 1")
    emit("  m_Script = ref ${keyboard_script}")
  endif()
endmacro()
# (the seat ends here)

# What each racer races as (object IDs 197000 on): the game's
# `RacerCharacter` on every racer, which the model loader tells the
# character and board it built the racer's models from.
set(character_next_id 197000)
id_range_begin(character)
script(character_script RacerCharacter)
id_range_end(character)
macro(character_racer_reserve)
  id_range_begin(character)
  take(racer_character_id)
  list(APPEND racer_components "114:${racer_character_id}")
  id_range_end(character)
endmacro()
macro(character_racer_parts racer_go)
  behaviour_at(${racer_character_id} ${racer_go} ${character_script})
endmacro()
# (what each racer races as ends here)

track_features_assets()
scene_components_assets()
road_piece(Straight "3 4 charge")
# Windmills beside the road.
feature_windmill(${piece_tf} "-9.5 0 12")
feature_windmill(${piece_tf} "9.5 0 27")
# A hay bale and, far out, a balloon that rises as the camera nears it.
scene_prop(scene bale "Hay Bale" ${piece_tf} "8 0 6" ${scene_mirror_script}
           "Hay Bale Block" "0 0.5 0" ${scene_bale_mesh} ${scene_bale_material})
# A marker cone on the grid between the first racers' lanes, cleared at the
# race start (a later copy of the piece keeps its own).
scene_prop(clearance marker "Grid Marker" ${piece_tf} "0 0 6" ${scene_clearance_script}
           "Grid Marker Cone" "0 0.4 0" ${scene_marker_mesh} ${scene_marker_material})
scene_rising_balloon(${piece_tf} "-30 -130 40")
# A row of three coins down the second lane, and a power-up spot in the
# same lane just before them that asks for the magnet.
road_piece(Coins "1 5 coins3" "1 1 powerup2")
# A sign bobbing beside the road by the coins, and a big coin spinning on
# the other side.
feature_floating_sign(${piece_tf} "-8.5 3 18")
feature_spinning_coin(${piece_tf} "8.5 0 12")
# A power-up box in the second lane and a barrier across it to jump (the
# run-up to it a threat the HUD warns of), a power-up spot in the fourth
# lane that asks for the boost, and an anchored box spot in the first lane.
road_piece(Powerup "1 15 pickup_boost" "3 22 powerup0" "1 22 threat10" "1 28 obstacle" "0 10 anchoredbox")
# Signposts on both sides of the road, each showing its side's variant.
feature_lane_sign(${piece_tf} "-9 0 8")
feature_lane_sign(${piece_tf} "9 0 8")
# A goose coming down the first lane.
scene_guided_goose(${piece_tf} "-4.5 0 4" 0 6 20)
# A ramp up the second lane, its foot 8 units into the piece, a power-up
# spot in the fourth lane that asks for the shield, and a barrier in the
# third lane beyond them, which the computer racer there passes by changing
# lane (and a shielded racer smashes).
# Two variants, which the segment spawner picks by the session: the
# two-player piece ("_M") leaves out the single-player one's ("_S") launch
# pad in the fourth lane past the shield's spot, whose throw the other
# device would never see.
set(ramp_items "3 5 powerup1" "1 12 ramp" "2 26 obstacle")
road_piece(Ramp_M ${ramp_items})
road_piece(Ramp_S ${ramp_items})
feature_launch_pad(${piece_tf} "4.5 0 16" 2)
# A banner whose stripes scroll, beside the single-player ramp only: how
# far they have scrolled follows the time since the piece was made, which
# in a two-player race hangs on the other device.
scene_banner(${piece_tf} "-9.5 0 24" 0.5)

# The rival encounter (object IDs 36000-36999): a plain piece the road
# lays after the ramp, beside whose left edge the game's `RivalEncounter`
# always shows a rival of the rival racer pool (laid once the pool has
# built its set), with the magnet as its pick-up (kind 2), and the rival
# rises for its first move; over the spot its picture board.
set(rival_saved_id ${next_id})
set(next_id 36000)
road_piece(RivalStraight)
script(rival_spot_script RivalEncounter)
math(EXPR rival_spot_behaviour "${next_id} + 2")
game_object(rival_spot "Rival Spot" ${piece_tf} "-8.5 0 0" "114:${rival_spot_behaviour}")
behaviour(rival_spot_behaviour_id ${rival_spot_go} ${rival_spot_script})
emit("  pickupType = 2")
emit("  alwaysRival = 1")
emit("  rivalMode = 1")
# One move only, so that every run shows the same.
emit("  allowMoveB = 0")
emit("  pictureBoard = ref @RIVAL_BOARD@")
# Above it the encounter's picture board for a friend's picture, on a
# holder the encounter keeps; with no player logged in it stays hidden.
game_object(rival_board_holder "Picture Board Holder" ${rival_spot_tf} "0 3 0" "")
math(EXPR rival_board_filter "${next_id} + 2")
math(EXPR rival_board_renderer "${next_id} + 3")
game_object(rival_board "Picture Board" ${rival_board_holder_tf} "0 0 0" "33:${rival_board_filter};23:${rival_board_renderer}")
take(rival_board_filter)
take(rival_board_renderer)
mesh(rival_board_mesh "Picture Board" "box 1.6 1.2 0.1")
lit_material(rival_board_material "Picture Board" 0.9 0.9 0.9)
emit("object ${rival_board_filter} MeshFilter")
emit("  m_GameObject = ref ${rival_board_go}")
emit("  m_Mesh = ref ${rival_board_mesh}")
emit("object ${rival_board_renderer} MeshRenderer")
emit("  m_GameObject = ref ${rival_board_go}")
emit("  m_Materials = [ref ${rival_board_material}]")
string(REPLACE "@RIVAL_BOARD@" "${rival_board_renderer}" text "${text}")
set(next_id ${rival_saved_id})
# (the rival encounter ends here)

coin_prefab()

# A racer prefab named name: its lane follower, a collider and a rigidbody
# held still by its constraints, so that track boxes' triggers see it, the
# surface zone tracker that lifts it up ramps, the game's racer controller
# that rides it, its engine sound, and the further behaviours given (their
# script ids) after the name.
macro(racer_prefab name)
  set(extra_scripts ${ARGN})
  list(LENGTH extra_scripts extra_count)
  set(racer_components "")
  powerup_racer_reserve(${name})
  foreach(offset RANGE 2 9)
    math(EXPR component "${next_id} + ${offset}")
    list(GET racer_classes ${offset} class)
    list(APPEND racer_components "${class}:${component}")
  endforeach()
  if(extra_count GREATER 0)
    math(EXPR last "${extra_count} - 1")
    foreach(i RANGE ${last})
      math(EXPR component "${next_id} + 10 + ${i}")
      list(APPEND racer_components "114:${component}")
    endforeach()
  endif()
  list(APPEND racer_components ${racer_powerup_components})
  raceplay_racer_reserve(${name})
  touch_racer_reserve(${name})
  quiet_sources(racer_components 6)
  seat_racer_reserve(${name})
  character_racer_reserve()
  game_object(racer "${name}" "" "0 0 0" "${racer_components}")
  list(APPEND container "${name}|${racer_go}")
  behaviour(racer_follower_id ${racer_go} ${follower_script})
  emit("  baseSpeed = 20")
  emit("  nodeReachDistance = 5")
  take(racer_collider_id)
  emit("object ${racer_collider_id} BoxCollider")
  emit("  m_GameObject = ref ${racer_go}")
  emit("  m_Enabled = 1")
  emit("  m_Size.x = 1")
  emit("  m_Size.y = 0.8")
  emit("  m_Size.z = 1.6")
  emit("  m_Center.y = 0.4")
  take(racer_body_id)
  emit("object ${racer_body_id} Rigidbody")
  emit("  m_GameObject = ref ${racer_go}")
  emit("  m_UseGravity = 0")
  emit("  m_Constraints = 126")
  behaviour(racer_router_id ${racer_go} ${router_script})
  behaviour(racer_loadout_id ${racer_go} ${loadout_script})
  behaviour(racer_tracker_id ${racer_go} ${tracker_script})
  behaviour(racer_controller_id ${racer_go} ${controller_script})
  powerup_controller_fields()
  features_controller_fields()
  seat_controller_fields()
  # The engine's hum, looping while the racer rides (the sound director's emitter 1).
  behaviour(racer_emitter_id ${racer_go} ${emitter_script})
  emit("  soundId = 1")
  emit("  looping = 1")
  foreach(extra_script IN LISTS extra_scripts)
    behaviour(racer_extra_id ${racer_go} ${extra_script})
    powerup_driver_fields(${extra_script})
  endforeach()
  # The model anchor the game's model loader puts the mount and its rider
  # under in place of the box, which stays when the models are missing.
  # Its ids are its own, apart from the sequence.
  set(sequence_next ${next_id})
  set(next_id ${anchor_next})
  game_object(anchor "ModelAnchor" ${racer_tf} "0 0 0" "")
  set(anchor_next ${next_id})
  set(next_id ${sequence_next})
  seat_body(${anchor_tf})
  powerup_racer_parts(${racer_go} ${racer_tf})
  raceplay_racer_parts(${racer_go})
  touch_racer_parts(${racer_go})
  character_racer_parts(${racer_go})
  if(NOT "${name}" STREQUAL "Racer")
    animator_enabler(${racer_go} ${racer_tf})
  endif()
endmacro()
set(anchor_next 12000)
# The class ids of the racer's components, by their offset from its game object.
set(racer_classes - - 114 65 54 114 114 114 114 114)

# On each computer racer (object IDs 194000 on) a child whose game
# `RacerAnimatorEnabler` switches on the racer's animators as it starts or
# comes back from the pool.
set(animator_enabler_next_id 194000)
id_range_begin(animator_enabler)
script(animator_enabler_script RacerAnimatorEnabler)
id_range_end(animator_enabler)
macro(animator_enabler racer_go racer_tf)
  id_range_begin(animator_enabler)
  behaviour_object(enabler "Animator Enabler" ${racer_tf} "0 0 0" ${animator_enabler_script})
  emit("  racerObject = ref ${racer_go}")
  id_range_end(animator_enabler)
endmacro()
# The player's racer.
racer_prefab(Racer)
# The computer racers: the game's opponent drivers (both kinds) steer them,
# each with its charge releaser and ability user and the set that ticks them.
racer_prefab(OpponentA ${driver_a_script} ${charge_releaser_script} ${ability_user_script} ${action_set_script})
racer_prefab(OpponentB ${driver_b_script} ${charge_releaser_script} ${ability_user_script} ${action_set_script})
include(${CMAKE_CURRENT_LIST_DIR}/TutorialPiece.cmake)

write_bundle(race ${piece_go})
