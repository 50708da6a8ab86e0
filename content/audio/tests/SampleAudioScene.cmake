# Runs the sample-audio scene in the headless player: the menu music, the
# coin pickup of a race event and the second track's chased drone losing a
# life, played by the game's sound code from the sample's clips, must play
# with the channels and lengths the generator made (the music and the
# pickup heard at the mixer's output); every key of the sound table must
# load a clip named after it; a damaged and a missing clip must each be
# reported by its path while the run goes on to its end.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DENGINE_DATA=<player Data folder> -DCHECKS=<SampleAudioChecks.dll>
#         -DAUDIO_ASSETS=<sampleaudio.assets> -DDESCRIPTION=<scene description>
#         -DTABLE_KEYS=<number of keys in the table> -DWORK=<scratch folder> -P SampleAudioScene.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunLog.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/Data/Managed)
file(GLOB assemblies ${ENGINE_DATA}/Managed/*.dll)
file(COPY ${assemblies} ${CHECKS} DESTINATION ${WORK}/Data/Managed)
file(COPY "${ENGINE_DATA}/orvex default resources" ${AUDIO_ASSETS} DESTINATION ${WORK}/Data)

execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll,SampleAudioChecks.dll ${DESCRIPTION} ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the data builder did not build ${DESCRIPTION} (${result}):\n${output}")
endif()

set(log ${WORK}/sample-audio.log)
# The check quits by itself; the frame limit only ends a run whose check broke.
set(run_ends "the game quit")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 30000 --fixed-step 0.0166666667 --size 64x64 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${log} "${output}")
expect_run_ended_well("the sample-audio scene" "${result}" "${output}" ${log})

# The generator's clips: the menu loop is four bars of two seconds in
# stereo, the coin two notes 0.07 s apart ringing 0.22 s, mono; both at 22050 Hz.
set(expected
  "sample-audio table ${TABLE_KEYS} clips loaded\n"
  "sample-audio music music_menu channels 2 frequency 22050 samples 176400 playing True\n"
  "sample-audio mixer heard music loud\n"
  "sample-audio mixer after music silent\n"
  "sample-audio event PickupCollected pickup channels 1 frequency 22050 samples 6395 playing\n"
  "sample-audio mixer heard pickup loud\n"
  "sample-audio event ChaseTargetLives chase_lives channels 1 frequency 22050 samples 11025 playing\n"
  "sample-audio broken clips played 0\n"
  "sample-audio done\n")
string(REGEX MATCHALL "sample-audio [^\n]*\n" seen "${output}")
string(JOIN "" seen ${seen})
string(JOIN "" expected ${expected})
if(NOT seen STREQUAL expected)
  message(FATAL_ERROR "the scene said:\n${seen}\nnot:\n${expected}see ${log}")
endif()
foreach(report "Sound damaged_clip: the clip at audio/damaged is damaged" "Sound missing_clip: no audio clip at audio/missing")
  if(NOT output MATCHES "${report}")
    message(FATAL_ERROR "no \"${report}\" in the log; see ${log}")
  endif()
endforeach()
message(STATUS "${seen}")
