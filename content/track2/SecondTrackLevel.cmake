# Makes the second track's level description from the first race's: its
# road's spawner, lane linker, level script, track layout, track bundle and
# tile-set switch give way to
# the objects of SecondTrack.description (which replace the first race's
# objects of the same IDs and add their own), its track is named "Ridge
# Run" and its assemblies include the second track's scripts. Text values
# are rebased from both sources to the folder the copy is built in.
# Its tags and layers add the "Player" layer.
# With DUEL the level is the duel's: SecondTrackDuel.description's objects
# too, and the track bundle makes one computer racer, raced behind the duel's menu.
#   second_track_level(<var> <first race's description> <folder the copy is built in> [DUEL])
function(second_track_level var race_description out)
  set(track ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  file(READ ${race_description} race)
  file(READ ${track}/SecondTrack.description own)
  # The launch horn's clip by its key: the clips file numbers its clips in the sound table's key order.
  sample_audio_keys(clips)
  list(FIND clips launch launch_clip)
  if(launch_clip EQUAL -1)
    message(FATAL_ERROR "the sound table has no \"launch\" clip for the second track's launch horn")
  endif()
  math(EXPR launch_clip "${launch_clip} + 1")
  string(REPLACE "@LAUNCH_CLIP@" "${launch_clip}" own "${own}")
  set(shared_line "file \"sharedassets0.assets\"\n")
  if("${ARGN}" STREQUAL "DUEL")
    file(READ ${track}/SecondTrackDuel.description duel)
    string(REPLACE "  finishLine = ref 232\n"
      "  finishLine = ref 232\n  duel = ref 150602\n" own "${own}")
    if(NOT own MATCHES "duel = ref 150602\n")
      message(FATAL_ERROR "the second track's description has no level script for the duel's controller")
    endif()
    # The duel's result screen is its own: no track messages follow it.
    string(REPLACE "  resultsRecordMember = \"message\"\n" "" own "${own}")
    if(own MATCHES "resultsRecordMember")
      message(FATAL_ERROR "the second track's message queue keeps its results messages on the duel")
    endif()
    string(REPLACE "  competitors = 3\n  lanes = [1, 0, 2, 3]\n" "  competitors = 1\n  lanes = [1, 2]\n" own "${own}")
    if(NOT own MATCHES "competitors = 1\n")
      message(FATAL_ERROR "the second track's description has no track bundle for the duel's one computer racer")
    endif()
    string(REPLACE "${shared_line}" "${duel}${shared_line}" own "${own}")
  endif()
  foreach(part race own)
    string(FIND "${${part}}" "${shared_line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "a second track's source has no shared assets file")
    endif()
    string(SUBSTRING "${${part}}" 0 ${at} ${part}_level)
    string(LENGTH "${shared_line}" skip)
    math(EXPR at "${at} + ${skip}")
    string(SUBSTRING "${${part}}" ${at} -1 ${part}_assets)
  endforeach()
  # The first race's objects the second track replaces or leaves out.
  string(REGEX MATCHALL "\nobject [0-9]+ " replaced "${own_level}")
  foreach(id IN LISTS replaced)
    string(REGEX REPLACE "[^0-9]" "" id "${id}")
    string(REGEX REPLACE "\nobject ${id} [A-Za-z]+\n(  [^\n]*\n)*" "\n" race_level "${race_level}")
  endforeach()
  foreach(id 24504 24505 191200)
    string(REGEX REPLACE "\nobject ${id} [A-Za-z]+\n(  [^\n]*\n)*" "\n" race_level "${race_level}")
  endforeach()
  string(REPLACE "\"SampleRace.dll\"]" "\"SampleRace.dll\", \"SecondTrack.dll\"]" race_level "${race_level}")
  # The player's racer rides on the "Player" layer, where its lane follower
  # tells the level progress of each section it enters; obstacles an
  # approach mover carries are on the "Smashable" layer, the chase piece's
  # drifting box on the "Sensed" layer.
  string(REPLACE "  User Layer 23 = \"Charge\"\n" "  User Layer 23 = \"Charge\"\n  User Layer 24 = \"Player\"\n  User Layer 25 = \"Smashable\"\n  User Layer 26 = \"Sensed\"\n" race_level "${race_level}")
  string(REPLACE "trackName = \"Meadow Run\"" "trackName = \"Ridge Run\"" race_level "${race_level}")
  # The mission table (a shared asset) a level run on its own reads holds the gate prize's
  # ownables, as the text pack's does.
  set(race_missions_end "\\\"target\\\": 3}]}]}\"\n")
  string(FIND "${race_assets}" "${race_missions_end}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the first race's description has no mission table to add the gate prize's ownables to")
  endif()
  set(prize_ownables "")
  foreach(prize a b c)
    list(APPEND prize_ownables "{\\\"ownable\\\": \\\"ridge_prize_${prize}\\\", \\\"variants\\\": [{\\\"kind\\\": \\\"AddCounterC\\\", \\\"value\\\": \\\"1\\\", \\\"name\\\": \\\"ridge_prize\\\"}]}")
  endforeach()
  list(JOIN prize_ownables ", " prize_ownables)
  string(REPLACE "${race_missions_end}" "\\\"target\\\": 3}]}], \\\"ownables\\\": [${prize_ownables}]}\"\n" race_assets "${race_assets}")
  string(REPLACE "startClearanceDistance = 8\n" "startClearanceDistance = 10\n" race_level "${race_level}")
  # Its road is one piece longer a round (the fork after the chase): the
  # finish line, and the cinematic rig that films it, one piece on.
  foreach(finish_transform "object 231 Transform\n  m_GameObject = ref 230\n  m_LocalPosition.y = 0.5\n"
                           "object 80001 Transform\n  m_GameObject = ref 80000\n  m_Father = ref 201\n")
    string(FIND "${race_level}" "${finish_transform}  m_LocalPosition.z = 1150\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the first race's description has no finish at 1150 to move one piece on")
    endif()
    string(REPLACE "${finish_transform}  m_LocalPosition.z = 1150\n" "${finish_transform}  m_LocalPosition.z = 1270\n"
           race_level "${race_level}")
  endforeach()
  # Its computer racers ease off by their progress, and for good once one
  # rides through the gate's opponent zone.
  string(REPLACE "  m_Script = ref 905\n  difficultyIndex = 4\n" "  m_Script = ref 905\n  difficultyIndex = 4\n  progressEasing = 1\n" race_level "${race_level}")
  if(NOT race_level MATCHES "progressEasing = 1\n")
    message(FATAL_ERROR "the first race's description has no asset loader for the second track's easing")
  endif()
  get_filename_component(race_folder ${race_description} DIRECTORY)
  set(race "${race_level}${shared_line}${race_assets}")
  app_folder_rebase_texts(race ${race_folder} ${out})
  app_folder_rebase_texts(own_level ${track} ${out})
  app_folder_rebase_texts(own_assets ${track} ${out})
  # The second track's level objects before the shared assets, its assets after them.
  string(REPLACE "${shared_line}" "${own_level}${shared_line}" race "${race}")
  set(${var} "${race}${own_assets}\n" PARENT_SCOPE)
endfunction()

# Builds the sections' bundle into <out>/Data/Raw/ridge_sections.bundle;
# LEAVE_OUT, when set, names a piece the bundle is made without.
function(second_track_sections out builder scripts)
  set(track ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  get_filename_component(shaders ${track}/../shaders ABSOLUTE)
  file(RELATIVE_PATH shaders ${out} ${shaders})
  run("writing the sections' description"
    ${CMAKE_COMMAND} -DOUT=${out}/Sections.description -DSHADERS=${shaders} -DLEAVE_OUT=${LEAVE_OUT} -P ${track}/Sections.cmake)
  run("building the sections' bundle"
    ${builder} build --scripts ${out}/Data ${scripts} ${out}/Sections.description ${out}/sections)
  run("packing the sections' bundle"
    ${builder} bundle ${out}/Data/Raw/ridge_sections.bundle ${out}/sections CAB-ridge_sections)
endfunction()
