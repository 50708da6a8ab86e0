# Included by the two-player runs that compare a part of their pictures;
# it defines functions only (MODE, WORK, COMPARE, RUNNER, PLAYER, GAME and
# tolerance are the including run's).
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
