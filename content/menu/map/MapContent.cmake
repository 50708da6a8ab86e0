# The world map's share of the sample game's folder: the images of its
# prefabs (MapAtlas.cmake) and its bundles in the streaming assets
# (MapBundles.description): the globe's shared one and one per world.
#   map_bundles(<out> <builder> <scripts>)
# Builds them and packs each into <out>/Data/Raw/<its name>.
include(${CMAKE_CURRENT_LIST_DIR}/MapAtlas.cmake)
set(MAP_CONTENT_FOLDER ${CMAKE_CURRENT_LIST_DIR})

set(MAP_BUNDLES globe_shared world_coast world_hills world_peaks world_dunes)

function(map_bundles out builder scripts)
  run("building the world map's bundles"
    ${builder} build --scripts ${out}/Data ${scripts} ${MAP_CONTENT_FOLDER}/MapBundles.description ${out}/map-bundles)
  foreach(bundle IN LISTS MAP_BUNDLES)
    run("packing the world map's bundle ${bundle}"
      ${builder} bundle ${out}/Data/Raw/${bundle} ${out}/map-bundles CAB-${bundle})
  endforeach()
endfunction()
