# Lays out the second track's application folder: the first race's folder
# (BuildRace.cmake: the racers', coin's and power-ups' bundle, the riders'
# models, the scenery level), its level replaced by the second track's
# (SecondTrackLevel.cmake) and the sections' bundle (Sections.cmake) in the
# Raw folder, where the game's section bundles find it.
#   cmake -DBUILDER=<orvex-content-builder> -DENGINE_DATA=<player Data folder>
#         -DAUDIO_ASSETS=<sampleaudio.assets> -DOUT=<folder to lay out>
#         [-DLEAVE_OUT=<section piece>] -P BuildSecondTrack.cmake
set(track ${CMAKE_CURRENT_LIST_DIR})
include(${track}/../race/BuildRace.cmake)
include(${track}/SecondTrackLevel.cmake)

set(scripts Assembly-CSharp.dll,SampleRace.dll,SecondTrack.dll)
second_track_level(level ${track}/../race/SampleRace.description ${OUT})
level_alone_cover(level)
hud_atlas_fill(level)
app_folder_add_audio_resources(level)
file(WRITE ${OUT}/SecondTrack.description "${level}")
run("building the second track's level"
  ${BUILDER} build --scripts ${OUT}/Data ${scripts} ${OUT}/SecondTrack.description ${OUT}/Data)
second_track_sections(${OUT} ${BUILDER} ${scripts})
