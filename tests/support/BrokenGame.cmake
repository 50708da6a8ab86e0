# Copies of the sample game with one piece of its content broken, rebuilt
# as the content build makes them (the caller's GAME, BUILDER and WORK).

# A copy of the game folder in WORK/<name> whose description and texts the
# caller edits before broken_game_build.
function(broken_game_copy name)
  set(out ${WORK}/${name})
  file(COPY ${GAME}/ DESTINATION ${out})
  file(READ ${out}/Game.description description)
  # The builder reads text values relative to the description.
  file(RELATIVE_PATH back ${out} ${GAME})
  string(REPLACE "text \"../" "text \"${back}/../" description "${description}")
  file(WRITE ${out}/Game.description "${description}")
endfunction()

# Replaces the text from by to in the copy's file, which must hold it.
function(broken_game_edit name file from to)
  set(path ${WORK}/${name}/${file})
  file(READ ${path} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} of the game no longer holds \"${from}\", which the ${name} case breaks")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

# The text pack zipped again from the copy's texts, the levels and
# resources built again from its description.
function(broken_game_build name)
  set(out ${WORK}/${name})
  file(GLOB texts RELATIVE ${out}/texts ${out}/texts/*.json)
  list(SORT texts)
  file(REMOVE ${out}/textpack.zip)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${out}/textpack.zip --format=zip --mtime=2020-01-01 ${texts}
    WORKING_DIRECTORY ${out}/texts RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} case's text pack did not zip (${result})")
  endif()
  execute_process(COMMAND ${BUILDER} build --scripts ${out}/Data Assembly-CSharp.dll,SampleRace.dll,SampleMenu.dll,HalveryCloud.dll
                          ${out}/Game.description ${out}/Data
    RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} case's game did not build (${result}):\n${built}")
  endif()
endfunction()

# A broken case's errors name it once, matching named.
function(broken_game_expect_named name errors named log)
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${named}")
    message(FATAL_ERROR "the ${name} case was not named in one error \"${named}\" (${count}: ${errors}); see ${log}")
  endif()
endfunction()

# Plays the copy WORK/<name> with one edit, in English on a fresh home, as
# the visit of input does for frames (the caller's INPUTS and frames): its
# errors in errors, its output in output.
function(broken_game_play name file from to what input)
  broken_game_copy(${name})
  broken_game_edit(${name} ${file} "${from}" "${to}")
  broken_game_build(${name})
  file(REMOVE_RECURSE ${WORK}/home)
  visit_save(${WORK}/home)
  set(run_language LANGUAGE=en)
  # The copy's errors are its case's to check (broken_game_expect_named:
  # one, naming the break).
  set(run_errors ".")
  run_headless_player("${what} with its ${name} broken" ${WORK}/${name} ${frames} ${WORK}/${name}.log
    --input ${INPUTS}/${input})
  logged_complaints(errors Error)
  set(errors "${errors}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# One screen's visit and its broken cases: the caller sets broken_what (what
# the visit shows, for the messages) and broken_input (its input script).
function(play_broken name file from to)
  broken_game_play(${name} ${file} "${from}" "${to}" "${broken_what}" ${broken_input})
  set(errors "${errors}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The case names one error, matching named, and the visit goes on.
function(expect_named name named)
  broken_game_expect_named(${name} "${errors}" "${named}" ${WORK}/${name}.log)
endfunction()

# The visit's run (its output in the caller's scope) logged no error and
# no warning but the start-up loader's end.
function(expect_only_the_startups_end log)
  logged_complaints(errors Error)
  logged_complaints(warnings Warning)
  if(NOT errors STREQUAL "" OR NOT warnings MATCHES "^start-up: loading complete\n[^\n]*\n[^\n]*$")
    message(FATAL_ERROR "${broken_what} logged more than the start-up's end: ${errors} ${warnings}; see ${log}")
  endif()
endfunction()

# The case whose text key is renamed in the English pack: named once.
function(play_broken_text name key text)
  play_broken(${name} texts/strings_en.json "  \"${key}\": \"${text}\"" "  \"${key}_gone\": \"${text}\"")
  expect_named(${name} "Localization: no text ${key} in strings_en\n")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The save a visit starts from: a fresh one, or with the day's missions a
# race entered when the caller sets visit_days_missions.
function(visit_save home)
  if(visit_days_missions)
    seed_days_missions(${home})
  endif()
endfunction()

# One language's run of the visit (the caller's broken_input, frames, visit
# and complaints; game_language set): a fresh home (see visit_save), the player's further
# options after log, no complaint, the visit's lines once and in order, and
# nothing logged but the start-up's end. Its output in the caller's scope.
function(play_visit log)
  if(NOT visit)
    message(FATAL_ERROR "${broken_what}: the visit names no line it must log")
  endif()
  file(REMOVE_RECURSE ${WORK}/home)
  visit_save(${WORK}/home)
  run_headless_player("${broken_what}" ${GAME} ${frames} ${log} --input ${INPUTS}/${broken_input} ${ARGN})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${visit})
  expect_only_the_startups_end(${log})
  set(output "${output}" PARENT_SCOPE)
endfunction()
