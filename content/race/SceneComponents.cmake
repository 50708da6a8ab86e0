# More of the game's scene components a track designer places beside the
# road: a lit banner whose picture scrolls, a balloon that rises as the
# camera comes near, a hay bale that may stand mirrored. Included by a
# bundle generator after DescriptionText.cmake (it defines macros only);
# the caller has its lit shader in `shader` and the folder of the shaders
# in `SHADERS`, calls scene_components_assets() once before the pieces, then
# the macros with a piece's transform as father. Object IDs 55000-55999 in
# each bundle.
set(scene_next_id 55000)
# The grid marker's script, mesh and material, and the markers themselves:
# object IDs 190000-190999.
set(clearance_next_id 190000)

# The banner's picture: 16 by 16 diagonal stripes, amber on dark blue, in
# RGBA bytes from the bottom row up; it repeats, so its offset scrolls it.
function(scene_stripes out)
  set(bytes "")
  foreach(y RANGE 15)
    foreach(x RANGE 15)
      math(EXPR band "((${x} + ${y}) / 4) % 2")
      if(band)
        string(APPEND bytes "250, 190, 40, 255, ")
      else()
        string(APPEND bytes "30, 40, 90, 255, ")
      endif()
    endforeach()
  endforeach()
  string(REGEX REPLACE ", $" "" bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

macro(scene_components_assets)
  id_range_begin(scene)
  script(scene_scroller_script PausingTextureScroller)
  script(scene_riser_script CameraDistanceRiser)
  script(scene_mirror_script RandomMirror)
  script(scene_guided_script SplineGuidedMover)
  script(scene_calls_script WeightedClipSet)
  take(scene_texture_shader)
  emit("object ${scene_texture_shader} Shader")
  emit("  m_Name = \"Unlit-Texture\"")
  emit("  m_Script = text \"${SHADERS}/Unlit-Texture.shader\"")
  take(scene_stripes_texture)
  scene_stripes(scene_stripe_bytes)
  emit("object ${scene_stripes_texture} Texture2D")
  emit("  m_Name = \"Banner Stripes\"")
  emit("  m_TextureDimension = 2")
  emit("  m_Width = 16")
  emit("  m_Height = 16")
  emit("  m_CompleteImageSize = 1024")
  emit("  m_TextureFormat = 4")
  emit("  m_ImageCount = 1")
  emit("  image data = [${scene_stripe_bytes}]")
  take(scene_banner_material)
  emit("object ${scene_banner_material} Material")
  emit("  m_Name = \"Banner Stripes\"")
  emit("  m_Shader = ref ${scene_texture_shader}")
  emit("  m_SavedProperties.m_TexEnvs[0].first.name = \"_MainTex\"")
  emit("  m_SavedProperties.m_TexEnvs[0].second.m_Texture = ref ${scene_stripes_texture}")
  emit("  m_SavedProperties.m_TexEnvs[0].second.m_Scale.x = 3")
  emit("  m_SavedProperties.m_TexEnvs[0].second.m_Scale.y = 1")
  material_colour(0 _Color 1 1 1)
  mesh(scene_banner_mesh "Banner" "quad 6 2")
  mesh(scene_pole_mesh "Banner Pole" "box 0.25 4 0.25")
  mesh(scene_balloon_mesh "Balloon" "sphere 4")
  mesh(scene_basket_mesh "Balloon Basket" "box 2 1.6 2")
  mesh(scene_bale_mesh "Hay Bale" "box 1.6 1 1")
  mesh(scene_goose_mesh "Goose" "box 0.7 0.7 1.1")
  mesh(scene_goose_head_mesh "Goose Head" "box 0.3 0.3 0.5")
  lit_material(scene_pole_material "Banner Pole" 0.3 0.3 0.35)
  lit_material(scene_balloon_material "Balloon" 0.9 0.25 0.3)
  lit_material(scene_basket_material "Balloon Basket" 0.5 0.35 0.2)
  lit_material(scene_bale_material "Hay Bale" 0.85 0.75 0.35)
  lit_material(scene_goose_material "Goose" 0.97 0.97 0.95)
  lit_material(scene_beak_material "Goose Beak" 1 0.55 0.1)
  id_range_end(scene)
  id_range_begin(clearance)
  script(scene_clearance_script StartAreaClearance)
  mesh(scene_marker_mesh "Grid Marker" "box 0.5 0.8 0.5")
  lit_material(scene_marker_material "Grid Marker" 1 0.45 0.1)
  id_range_end(clearance)
endmacro()

# A prop of the range's IDs at position: one game behaviour (script) on it
# and one visual part above it. The hay bale's random mirror may turn it
# round its upright at start (it looks the same either way); the grid
# marker's clearance hides it at the race start when it stands within the
# race's start clearance of the player's racer.
macro(scene_prop range var name father position script part offset mesh material)
  id_range_begin(${range})
  math(EXPR ${var}_behaviour "${next_id} + 2")
  game_object(${var} "${name}" ${father} "${position}" "114:${${var}_behaviour}")
  behaviour(${var}_behaviour_id ${${var}_go} ${script})
  visual(${var}_part "${part}" ${${var}_tf} "${offset}" ${mesh} ${material})
  id_range_end(${range})
endmacro()

# A banner on two poles beside the road at position: its stripes scroll
# along it at `speed` repeats a second (held while the race is paused).
macro(scene_banner father position speed)
  id_range_begin(scene)
  game_object(banner "Banner" ${father} "${position}" "")
  visual(banner_pole "Banner Pole" ${banner_tf} "-3.1 2 0" ${scene_pole_mesh} ${scene_pole_material})
  visual(banner_pole "Banner Pole" ${banner_tf} "3.1 2 0" ${scene_pole_mesh} ${scene_pole_material})
  math(EXPR banner_filter "${next_id} + 2")
  math(EXPR banner_renderer "${next_id} + 3")
  math(EXPR banner_scroller "${next_id} + 4")
  game_object(banner_cloth "Banner Cloth" ${banner_tf} "0 3 0" "33:${banner_filter};23:${banner_renderer};114:${banner_scroller}")
  take(banner_filter_id)
  take(banner_renderer_id)
  emit("object ${banner_filter_id} MeshFilter")
  emit("  m_GameObject = ref ${banner_cloth_go}")
  emit("  m_Mesh = ref ${scene_banner_mesh}")
  emit("object ${banner_renderer_id} MeshRenderer")
  emit("  m_GameObject = ref ${banner_cloth_go}")
  emit("  m_Materials = [ref ${scene_banner_material}]")
  behaviour(banner_scroller_id ${banner_cloth_go} ${scene_scroller_script})
  emit("  speed.x = ${speed}")
  emit("  speed.y = 0")
  id_range_end(scene)
endmacro()

# A balloon far beside the road at position (x and z; its height is its
# start height) that the game's riser lifts as the camera comes within 300
# of where it started: a third of its start height plus 300 less the
# camera's distance.
macro(scene_rising_balloon father position)
  id_range_begin(scene)
  math(EXPR balloon_riser "${next_id} + 2")
  game_object(balloon "Balloon" ${father} "${position}" "114:${balloon_riser}")
  behaviour(balloon_riser_id ${balloon_go} ${scene_riser_script})
  visual(balloon_envelope "Balloon Envelope" ${balloon_tf} "0 5.6 0" ${scene_balloon_mesh} ${scene_balloon_material})
  visual(balloon_basket "Balloon Basket" ${balloon_tf} "0 0 0" ${scene_basket_mesh} ${scene_basket_material})
  id_range_end(scene)
endmacro()

# A goose on the lane `lane` at position that the game's guided mover
# brings down the lane from up to `reach` beyond it in step with the
# player's approach (as the cart beside the road), keeping it on the lane
# and turning it to face back up the lane, towards the player; it comes to
# rest when the player is `offset` short of it. It calls out once, a sound
# the game's weighted clip set draws.
macro(scene_guided_goose father position lane offset reach)
  id_range_begin(scene)
  math(EXPR goose_mover "${next_id} + 2")
  game_object(goose_mover "Goose Mover" ${father} "${position}" "114:${goose_mover}")
  take(goose_mover_id)
  math(EXPR goose_calls "${next_id} + 2")
  math(EXPR goose_source "${next_id} + 3")
  game_object(goose "Goose" ${goose_mover_tf} "0 0 0" "114:${goose_calls};82:${goose_source}")
  # Its call as it is laid: mostly a low honk, now and then a high one,
  # from an idle source of its own (one the sound director had to add
  # would start on awake with no clip).
  behaviour(goose_calls_id ${goose_go} ${scene_calls_script})
  emit("  soundIds = [4, 5]")
  emit("  weights = [3, 1]")
  take(goose_source_id)
  emit("object ${goose_source_id} AudioSource")
  emit("  m_GameObject = ref ${goose_go}")
  emit("  m_Enabled = 1")
  emit("  m_PlayOnAwake = 0")
  emit("object ${goose_mover_id} MonoBehaviour")
  emit("  m_GameObject = ref ${goose_mover_go}")
  emit("  m_Enabled = 1")
  emit("  m_Script = ref ${scene_guided_script}")
  emit("  movedObject = ref ${goose_tf}")
  emit("  axis = 2")
  emit("  offset = ${offset}")
  emit("  range = ${reach}")
  emit("  stopAtRest = 1")
  emit("  splineIndex = ${lane}")
  visual(goose_body "Goose Body" ${goose_tf} "0 0.5 0" ${scene_goose_mesh} ${scene_goose_material})
  visual(goose_head "Goose Head" ${goose_tf} "0 1.1 0.6" ${scene_goose_head_mesh} ${scene_beak_material})
  id_range_end(scene)
endmacro()

