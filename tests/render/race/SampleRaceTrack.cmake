# Runs the sample race (build/race) headless at a fixed step with the keys
# of content/race/track-race.txt and checks what the game's features on the
# track pieces do as the race rides past them (the "sample-track" lines of
# the level's track log): the windmills turn at a speed that follows the
# race's, the big coin by the coins spins and the sign beside them bobs,
# the arch lamps swing within their limit, the signposts show their side's
# variant (the left one mirrored), the road takes the ramp's single-player
# piece, whose launch pad throws the player as high as its arc preview
# shows, the second set's cue and marker come with its first piece, the
# shielded player knocks its crates flying along the level's flight curve
# and rides on, its wagon rolls
# along the road and its cart comes to rest as the player nears it, the
# board beside its arches jumps as the player rides towards it, and the
# player still wins.
# The frames of the signposts, the launch and the crates must match their
# stored references (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<scripted keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRaceTrack.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1974)
set(tolerance 8)
set(stages signs:284 launch:396 crates:464)
set(log ${WORK}/sample-race-track.log)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-race-track ${stages})
list(PREPEND shots --input ${INPUT})
run_headless_player("the race past the track's features" ${RACE} ${frames} ${log} ${shots})

# The lines of the track log matching the pattern, in order.
function(track_lines pattern var)
  string(REGEX MATCHALL "sample-track ${pattern} frame [0-9]+" found "${output}")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# The number in the line after the word given, into var.
function(number_after line word var)
  if(NOT line MATCHES " ${word} (-?[0-9]+\\.[0-9]+)")
    message(FATAL_ERROR "no number after \"${word}\" in \"${line}\"; see ${log}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(frame_of line var)
  string(REGEX REPLACE ".* frame " "" frame "${line}")
  set(${var} ${frame} PARENT_SCOPE)
endfunction()

logged_frame(released "${output}" "sample-race released" "the start gate did not release the racers" ${log})
logged_frame(won "${output}" "sample-race place 1" "the player did not win the race past the track's features" ${log})

# The windmills turn, from the release at half their own speed of 120 (the
# rotator scales it by the race's 20 against 40).
track_lines("rotator Windmill Hub angle [0-9.]+ speed [0-9.]+" turning)
set(angles "")
set(race_linked 0)
foreach(line IN LISTS turning)
  number_after("${line}" angle angle)
  list(APPEND angles ${angle})
  frame_of("${line}" frame)
  if(frame GREATER released)
    number_after("${line}" speed speed)
    if(NOT speed STREQUAL "60.00")
      message(FATAL_ERROR "a windmill turned at ${speed} while the race ran at 20, not 60 (${line}); see ${log}")
    endif()
    set(race_linked 1)
  endif()
endforeach()
list(REMOVE_DUPLICATES angles)
list(LENGTH angles angle_count)
if(NOT race_linked OR angle_count LESS 3)
  message(FATAL_ERROR "the windmills did not turn through the race (angles ${angles}); see ${log}")
endif()

# The big coin by the coins spins while in sight once the race runs: at
# least a degree a frame, so its angle differs from one report to the next.
track_lines("spinner Coin Star angle [0-9.]+" spins)
set(previous "")
set(spin_count 0)
foreach(line IN LISTS spins)
  frame_of("${line}" at)
  if(at LESS released)
    continue()
  endif()
  number_after("${line}" angle angle)
  if(angle STREQUAL previous)
    message(FATAL_ERROR "the big coin stood still at ${angle} (${spins}); see ${log}")
  endif()
  set(previous ${angle})
  math(EXPR spin_count "${spin_count} + 1")
endforeach()
if(spin_count LESS 3)
  message(FATAL_ERROR "the big coin was seen spinning only ${spin_count} times (${spins}); see ${log}")
endif()

# The sign bobs up and down within its half unit; the lamps swing both
# ways within their limit of 25 (and a frame's step beyond it).
foreach(check "bobbing Floating Sign offset|offset|0.5" "swinging Arch Lamp swing|swing|26")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 pattern)
  list(GET check 1 word)
  list(GET check 2 limit)
  track_lines("${pattern} -?[0-9.]+" moving)
  set(above 0)
  set(below 0)
  foreach(line IN LISTS moving)
    number_after("${line}" ${word} value)
    string(REGEX REPLACE "^-" "" magnitude "${value}")
    if(magnitude GREATER ${limit})
      message(FATAL_ERROR "\"${line}\" is beyond ${limit}; see ${log}")
    endif()
    if(value MATCHES "^-")
      set(below 1)
    elseif(NOT value STREQUAL "0.00")
      set(above 1)
    endif()
  endforeach()
  if(NOT above OR NOT below)
    message(FATAL_ERROR "\"${pattern}\" did not move both ways (${moving}); see ${log}")
  endif()
endforeach()

# The signposts: each shows the side variant, the left one mirrored.
track_lines("lane sign at -?[0-9.]+ shows [a-z]+ scale -?[0-9.]+" signs)
list(SORT signs)
if(NOT signs MATCHES "lane sign at -9.00 shows side scale -1.00 frame [0-9]+;sample-track lane sign at 9.00 shows side scale 1.00 frame")
  message(FATAL_ERROR "the signposts showed \"${signs}\", not their side variants with the left one mirrored; see ${log}")
endif()

# The road is laid with the ramp's single-player piece ("_S"), not its
# two-player variant.
if(NOT output MATCHES "sample-track piece Ramp_S laid frame" OR output MATCHES "sample-track piece Ramp_M laid")
  message(FATAL_ERROR "the road was not laid with the ramp's single-player piece; see ${log}")
endif()

# The launch pad's arc preview: the launch's arc over the pad, 4 high and
# as long as 0.9 s at the race's 20 (17.82 to its last point) and 30.
track_lines("arc preview Launch Pad near reach [0-9.]+ far reach [0-9.]+ top [0-9.]+" arcs)
if(NOT arcs MATCHES "^sample-track arc preview Launch Pad near reach 17.82 far reach 26.73 top 4.00 frame [0-9]+$")
  message(FATAL_ERROR "the launch pad's arc preview was \"${arcs}\"; see ${log}")
endif()

# The launch pad throws the player (in the fourth lane) into the air,
# higher than a jump's 1.5 and as high as its arc preview shows, before
# the finish.
logged_frame(launched "${output}" "sample-track Player launched height 2.00" "the launch pad did not launch the player" ${log})
string(REGEX MATCHALL "sample-race landed frame [0-9]+ highest [0-9.]+" landings "${output}")
set(flew "")
foreach(landing IN LISTS landings)
  if(landing MATCHES "frame ([0-9]+) highest ([0-9]+)\\.([0-9]+)")
    if(CMAKE_MATCH_1 GREATER launched AND CMAKE_MATCH_1 LESS won AND flew STREQUAL "")
      set(flew ${CMAKE_MATCH_2}${CMAKE_MATCH_3})
    endif()
  endif()
endforeach()
if(flew STREQUAL "" OR flew LESS 370 OR flew GREATER 430)
  message(FATAL_ERROR "the launched player did not fly about 4 high before the finish (${landings}); see ${log}")
endif()

# The second set's first piece brings its marker and the cue the player
# rides through; then the shielded player knocks the crates flying, rides
# on and wins. Every straight of the set carries a cue and crates in the
# fourth lane: the cue comes again with each, the crates only once, as the
# player leaves that lane after them.
string(FIND "${output}" "sample-tileset loaded tileset_dusk" loaded_at)
string(FIND "${output}" "Scene marker reached" marker_at)
string(FIND "${output}" "sample-tileset covered frame" covered_at)
string(FIND "${output}" "sample-track cue dusk" cue_at)
string(FIND "${output}" "sample-track Player touches Crates" crates_at)
if(loaded_at LESS 0 OR marker_at LESS loaded_at OR cue_at LESS marker_at)
  message(FATAL_ERROR "the second set's marker did not come with its first piece before the cue; see ${log}")
endif()
if(cue_at LESS covered_at OR crates_at LESS cue_at)
  message(FATAL_ERROR "the second set's first cue did not come between the cover and the crates; see ${log}")
endif()
expect_once_in_order("${output}" ${log}
  "sample-tileset covered frame [0-9]+\n"
  "sample-track Player touches Crates in lane 3 frame [0-9]+\n"
  "sample-powerups Player smashes an obstacle, protected True shielded True frame [0-9]+\n"
  "sample-race place 1 frame [0-9]+\n")
track_lines("Crates [a-z]+ risen -?[0-9.]+ moved [0-9.]+" flights)
if(NOT flights MATCHES "Crates flying risen [0-9.]+ moved ([0-9]+)\\.")
  message(FATAL_ERROR "the crates did not fly (${flights}); see ${log}")
endif()
if(CMAKE_MATCH_1 LESS 5)
  message(FATAL_ERROR "the crates flew only ${CMAKE_MATCH_1} units (${flights}); see ${log}")
endif()
# The crates fly along the level's shared flight curve, which has them
# further on their way at a fifth of the flight than a straight line would.
track_lines("flight curve at [0-9.]+ gives [0-9.]+ [a-z ]+" curves)
list(LENGTH curves curve_lines)
if(NOT curve_lines EQUAL 1 OR NOT curves MATCHES "at 0\\.20 gives 0\\.([0-9]+) from the library")
  message(FATAL_ERROR "the crates did not fly along the library's flight curve, once (${curves}); see ${log}")
endif()
if(CMAKE_MATCH_1 LESS 30)
  message(FATAL_ERROR "the flight curve at a fifth of the flight gives only 0.${CMAKE_MATCH_1} (${curves}); see ${log}")
endif()
expect_none(${log} "sample-powerups Player (is )?knocked out" "Player touches Crates in lane [0-2]")

# The board beside the dusk set's arches jumps as the player rides towards
# it: each copy of the piece laid jumps once at most, the first after it.
string(REGEX MATCHALL "sample-track piece DuskArch laid" arches "${output}")
string(REGEX MATCHALL "PopUpProp: Pop-up Board pops up" pops "${output}")
list(LENGTH arches arch_count)
list(LENGTH pops pop_count)
string(FIND "${output}" "sample-track piece DuskArch laid" arch_at)
string(FIND "${output}" "PopUpProp: Pop-up Board pops up" pop_at)
if(pop_count EQUAL 0 OR pop_count GREATER arch_count OR pop_at LESS arch_at)
  message(FATAL_ERROR "the dusk arches' board did not jump after its piece was laid, once a piece at most (${pop_count} jumps, ${arch_count} pieces); see ${log}")
endif()

# The wagon on the second set rolls along the road at its own 6, the same
# way between any two reports (to a hundredth: over a minute its roll,
# summed a frame at a time, strays by that much from the even step).
track_lines("track mover Wagon Mover rolled -?[0-9.]+ speed [0-9.]+" rolls)
set(previous "")
set(step "")
set(roll_count 0)
foreach(line IN LISTS rolls)
  number_after("${line}" rolled rolled)
  number_after("${line}" speed speed)
  if(NOT speed STREQUAL "6.00")
    message(FATAL_ERROR "the wagon rolled at ${speed}, not 6 (${line}); see ${log}")
  endif()
  string(REPLACE "." "" rolled "${rolled}")
  if(NOT previous STREQUAL "")
    math(EXPR this_step "${rolled} - ${previous}")
    if(step STREQUAL "")
      set(step ${this_step})
    endif()
    math(EXPR stray "${this_step} - ${step}")
    if(this_step LESS_EQUAL 0 OR stray GREATER 1 OR stray LESS -1)
      message(FATAL_ERROR "the wagon did not roll on evenly (${rolls}); see ${log}")
    endif()
  endif()
  set(previous ${rolled})
  math(EXPR roll_count "${roll_count} + 1")
endforeach()
if(roll_count LESS 3)
  message(FATAL_ERROR "the wagon was seen rolling only ${roll_count} times (${rolls}); see ${log}")
endif()

# The cart beside the road keeps pace with the player's approach: it
# stands its offset of 4 short of the player's distance to it, coming to
# rest as the player nears it. A cart places itself once, when it starts,
# so on a straight laid again it stays at rest: the reports up to the
# first cart at rest tell the approach.
track_lines("approach Cart Mover at -?[0-9.]+ player short by -?[0-9.]+" approaches)
set(seen 0)
set(rested 0)
foreach(line IN LISTS approaches)
  frame_of("${line}" frame)
  if(frame GREATER won)
    continue()
  endif()
  number_after("${line}" at at)
  # A report on the frame the cart starts finds it not yet placed: at rest,
  # or pushed out to its range.
  number_after("${line}" by short)
  if((at STREQUAL "0.00" OR at STREQUAL "100.00") AND seen EQUAL 0 AND short GREATER 40)
    continue()
  endif()
  if(at STREQUAL "0.00")
    set(rested 1)
    break()
  endif()
  number_after("${line}" by short)
  string(REPLACE "." "" at_hundredths "${at}")
  string(REPLACE "." "" short_hundredths "${short}")
  math(EXPR gap "${short_hundredths} - 400 - ${at_hundredths}")
  if(gap GREATER 100 OR gap LESS -100)
    message(FATAL_ERROR "the cart stood at ${at} with the player ${short} short of it (${line}); see ${log}")
  endif()
  math(EXPR seen "${seen} + 1")
endforeach()
if(seen LESS 2 OR NOT rested)
  message(FATAL_ERROR "the cart was seen coming ${seen} times before the finish, at rest ${rested} (${approaches}); see ${log}")
endif()

foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  check_picture(${WORK}/sample-race-track-${name}.png ${REFERENCES}/sample-race-track-${name}.png)
endforeach()
