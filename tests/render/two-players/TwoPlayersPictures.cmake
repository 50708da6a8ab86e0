# Included by the two-player runs that compare a part of their pictures;
# it defines functions and the parts of the pictures they leave out or
# cut (MODE, WORK, COMPARE, RUNNER, PLAYER, GAME and tolerance are the
# including run's). TwoPlayersPictureCheck.cmake runs each check on planted
# frames.
# The number of the host's countdown on the guest's 320x240 lobby ("Race
# starts in 10" at its widest).
set(guest_lobby_countdown "182,82 232,100")
# What may differ on the second player's frame of the first player's
# takes: that racer and what it took, which cross in wall time, not a
# screen of their own (a black frame, the lobby, the menu differ in most of
# their 76800 pixels).
set(pickup_pixels 6000)
# The shaft of the HUD's left steering arrow in a 640x480 race: only a
# race shows it (the lobby stands over the race with the ability button
# showing, and the buttons' boxes let the road show through).
set(steering_arrow 12x8+38+324)

find_program(CONVERT convert)
if(NOT CONVERT)
  message(FATAL_ERROR "ImageMagick's convert is not installed (tools/setup-deps installs it)")
endif()

# compare_part(SHOT REFERENCE GEOMETRY NAME): the part of SHOT the geometry
# cuts is the same part of REFERENCE (MODE=compare), or SHOT becomes
# REFERENCE (MODE=refresh).
function(compare_part shot reference geometry name)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "${shot} was not pictured; see the logs beside it")
  endif()
  if(MODE STREQUAL "refresh")
    check_picture(${shot} ${reference})
    return()
  endif()
  foreach(picture reference shot)
    execute_process(COMMAND ${CONVERT} ${${picture}} -crop ${geometry} +repage ${WORK}/${name}-${picture}.png
      RESULT_VARIABLE cropped)
    if(NOT cropped EQUAL 0)
      message(FATAL_ERROR "could not cut ${geometry} out of ${${picture}}")
    endif()
  endforeach()
  same_picture(${WORK}/${name}-shot.png ${WORK}/${name}-reference.png)
endfunction()

# compare_masked(SHOT REFERENCE RECTANGLE NAME): SHOT matches REFERENCE but
# for the rectangle "X0,Y0 X1,Y1", painted over in both: the part that
# follows the other device's wall clock (MODE=compare); or SHOT becomes
# REFERENCE (MODE=refresh). A black frame or another screen still differs.
function(compare_masked shot reference rectangle name)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "${shot} was not pictured; see the logs beside it")
  endif()
  if(MODE STREQUAL "refresh")
    check_picture(${shot} ${reference})
    return()
  endif()
  foreach(picture reference shot)
    execute_process(COMMAND ${CONVERT} ${${picture}} -fill "#ff00ff" -draw "rectangle ${rectangle}"
        ${WORK}/${name}-masked-${picture}.png
      RESULT_VARIABLE masked)
    if(NOT masked EQUAL 0)
      message(FATAL_ERROR "could not paint over ${rectangle} of ${${picture}}")
    endif()
  endforeach()
  same_picture(${WORK}/${name}-masked-shot.png ${WORK}/${name}-masked-reference.png)
endfunction()

# run_in_both_languages(MODE HOST_INPUT GUEST_INPUT FRAMES [player options...]):
# two pairs of players side by side, one in English and one in German
# (LANGUAGE), each through two-players.sh in MODE in WORK/<language>, %s
# in the options standing for the role and %l for the language; fails
# unless both pairs ran.
function(run_in_both_languages mode host_input guest_input frames)
  set(commands)
  foreach(language en de)
    file(MAKE_DIRECTORY ${WORK}/${language})
    string(REPLACE "%l" "${language}" options "${ARGN}")
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=${language}
      sh -c "sh \"$0\" \"$@\" < /dev/null > ${WORK}/${language}/runner.txt 2>&1\necho $? > ${WORK}/${language}/runner.status"
      ${RUNNER} ${mode} ${PLAYER} ${GAME} ${WORK}/${language} ${host_input} ${guest_input} ${frames} ${options})
  endforeach()
  execute_process(${commands} OUTPUT_QUIET ERROR_QUIET)
  foreach(language en de)
    file(READ ${WORK}/${language}/runner.status status)
    file(READ ${WORK}/${language}/runner.txt said)
    if(NOT status MATCHES "^0")
      message(FATAL_ERROR "the two players did not run (${language}): ${said}")
    endif()
  endforeach()
endfunction()

# compare_allowing(SHOT REFERENCE PIXELS NAME): SHOT matches REFERENCE but
# for up to PIXELS pixels, what the other device's states place in wall
# time (MODE=compare); or SHOT becomes REFERENCE (MODE=refresh).
function(compare_allowing shot reference pixels name)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "${shot} was not pictured; see the logs beside it")
  endif()
  if(MODE STREQUAL "refresh")
    check_picture(${shot} ${reference})
    return()
  endif()
  execute_process(COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences-${name}.png ${reference} ${shot}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(result EQUAL 0)
    return()
  endif()
  if(result EQUAL 1 AND compared MATCHES "differ: ([0-9]+) pixels over" AND NOT CMAKE_MATCH_1 GREATER ${pixels})
    message(STATUS "${shot}: ${CMAKE_MATCH_1} pixels differ from ${reference}, up to ${pixels} may")
    return()
  endif()
  message(FATAL_ERROR "the frame ${shot} does not match ${reference} (${pixels} pixels may differ):\n${compared}")
endfunction()
