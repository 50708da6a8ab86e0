# Checks the headless runs' scripts share; included, it defines functions
# and whether the runs' script errors are checked: those of the sample
# content's runs (the scripts of tests/render) are, unless the script says
# otherwise (run_checks_errors). The modules' test scenes are made without
# pieces on purpose and check the errors that follow themselves.
if(NOT DEFINED run_checks_errors)
  if(CMAKE_SCRIPT_MODE_FILE MATCHES "/tests/render/")
    set(run_checks_errors TRUE)
  else()
    set(run_checks_errors FALSE)
  endif()
endif()

# The player's note on a line its input waited for in vain quotes that
# line: the checks of what the game logged look past it (into out), so a
# missed line is not taken as logged.
function(without_input_note out text)
  string(REGEX REPLACE "orvex-player: --input: the run ended before the log printed \"[^\n]*\"\n?" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Each pattern must match the run's output exactly once, in the order given;
# log names the file that keeps the output for the message.
function(expect_once_in_order output log)
  without_input_note(output "${output}")
  set(rest "${output}")
  foreach(pattern IN LISTS ARGN)
    string(REGEX MATCHALL "${pattern}" seen "${output}")
    list(LENGTH seen count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "\"${pattern}\" appears ${count} times, not once; see ${log}")
    endif()
    string(REGEX MATCH "${pattern}.*" rest "${rest}")
    if(rest STREQUAL "")
      message(FATAL_ERROR "\"${pattern}\" is out of order; see ${log}")
    endif()
  endforeach()
endfunction()

# The race level came up once through its level loader (the track's set
# in, the loadout of the selection checked, the level's tile set up) before
# the session handed the race over and started it, once.
function(expect_race_level_up_once output log selection tileset)
  expect_once_in_order("${output}" ${log}
    "RaceLevelLoader: the shared content is in; the level switches frame [0-9]+\n"
    "RaceLevelLoader: the loadout for ${selection} is checked\n"
    "RaceLevelLoader: the level is up on the tile set ${tileset} frame [0-9]+\n"
    "AssetSetLoader: the race is handed over; the intro plays\n"
    "RaceSession: race started\n")
endfunction()

# Spoils a content file the way the error cases need: "damaged" leaves text
# where the file's header belongs, "truncated" keeps the first half of the
# file, as a copy cut off, "missing" removes it.
function(spoil_file path how)
  if(how STREQUAL "damaged")
    file(WRITE ${path} "not the file it should be, only text where its header belongs")
  elseif(how STREQUAL "truncated")
    file(SIZE ${path} bytes)
    math(EXPR half "${bytes} / 2")
    execute_process(COMMAND head -c ${half} ${path} OUTPUT_FILE ${path}.half RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "spoil_file: ${path} could not be cut to ${half} bytes (${result})")
    endif()
    file(RENAME ${path}.half ${path})
  elseif(how STREQUAL "missing")
    file(REMOVE ${path})
  else()
    message(FATAL_ERROR "spoil_file: \"${how}\" is neither damaged, truncated nor missing")
  endif()
endfunction()

# The player's screenshot options for the stages "<name>:<frame>" that follow
# out and the pictures' prefix: each frame's picture WORK/<prefix>-<name>.png.
function(screenshot_arguments out prefix)
  set(shots)
  foreach(stage IN LISTS ARGN)
    string(REPLACE ":" ";" stage "${stage}")
    list(GET stage 0 name)
    list(GET stage 1 frame)
    list(APPEND shots --screenshot ${frame}:${WORK}/${prefix}-${name}.png)
  endforeach()
  set(${out} ${shots} PARENT_SCOPE)
endfunction()

# The screenshot options in out for the stages "<screen>:<frame>" that
# follow the prefix, in the game's language (game_language's suffix): each
# frame's picture WORK/<prefix>-<screen><suffix>.png, its name appended to
# the caller's pictures.
function(language_screenshots out prefix)
  set(shots)
  foreach(stage IN LISTS ARGN)
    string(REGEX REPLACE ":.*" "" screen "${stage}")
    string(REGEX REPLACE ".*:" "" frame "${stage}")
    list(APPEND shots --screenshot ${frame}:${WORK}/${prefix}-${screen}${suffix}.png)
    list(APPEND pictures ${prefix}-${screen}${suffix})
  endforeach()
  set(${out} ${shots} PARENT_SCOPE)
  set(pictures ${pictures} PARENT_SCOPE)
endfunction()

# The end of a run's output, for a failure message: a run that ends badly
# on another machine leaves its log in a build nobody can read.
function(output_tail output out)
  string(LENGTH "${output}" length)
  set(start 0)
  if(length GREATER 2000)
    math(EXPR start "${length} - 2000")
  endif()
  string(SUBSTRING "${output}" ${start} -1 tail)
  set(${out} "${tail}" PARENT_SCOPE)
endfunction()

# The player's last word on its run, "orvex-player: quit after ... : <why>",
# says whether it played to its end: the frames or seconds it was given
# ("time up") or its input script's quit. A run that stopped before (the
# game quit by itself, a fault ended it) or printed no such line never
# reached what the caller checks after it, and fails; so does a run that
# logged a script error its case does not allow (expect_no_logged_errors,
# where run_checks_errors).
# A caller whose run is meant to end otherwise sets run_ends to the reasons
# it takes (a regular expression, e.g. "the game quit"); further arguments
# add reasons.
# A run with an input must also have seen every line its input waits for
# (expect_input_played_through), unless the caller sets
# run_input_may_stop_short to the reason its run may end before them.
function(expect_run_reached_its_end what output log)
  if(NOT DEFINED run_ends)
    set(run_ends "time up|the input script quit")
  endif()
  foreach(reason IN LISTS ARGN)
    string(APPEND run_ends "|${reason}")
  endforeach()
  string(REGEX MATCHALL "orvex-player: quit after [^\n]*\\): [^\n]*" endings "${output}")
  if(NOT endings)
    output_tail("${output}" tail)
    message(FATAL_ERROR "the player's run of ${what} never said how it ended (it crashed or was cut off); see ${log}; "
                        "it ended:\n${tail}")
  endif()
  list(GET endings -1 ending)
  string(REGEX REPLACE ".*\\): " "" why "${ending}")
  if(NOT why MATCHES "^(${run_ends})$")
    output_tail("${output}" tail)
    message(FATAL_ERROR "the player's run of ${what} stopped before its end (${why}); see ${log}; it ended:\n${tail}")
  endif()
  if(NOT run_input_may_stop_short)
    expect_input_played_through("${output}" ${log})
  endif()
  if(run_checks_errors)
    expect_no_logged_errors("${what}" "${output}" ${log})
    expect_no_unnamed_errors_in_account("${what}" "${output}" ${log})
  endif()
endfunction()

# The run's input script saw every line it waits for: a run whose frames
# ran out before its log printed one ("time up", which
# expect_run_reached_its_end takes) never played what the input leads to
# from there, and fails naming the line the player said it missed.
function(expect_input_played_through output log)
  if(output MATCHES "orvex-player: --input: the run ended before the log printed \"([^\n]*)\"")
    message(FATAL_ERROR "the run ran out of frames before its log printed \"${CMAKE_MATCH_1}\", which its input "
                        "waits for: what follows it never played; see ${log}")
  endif()
endfunction()

# A run the script started itself (its exit status in result, what it
# printed in output, kept in log): it ended with status 0 and played to
# its end (expect_run_reached_its_end).
function(expect_run_ended_well what result output log)
  if(NOT result EQUAL 0)
    output_tail("${output}" tail)
    message(FATAL_ERROR "the player did not run ${what} (${result}); see ${log}; it ended:\n${tail}")
  endif()
  expect_run_reached_its_end("${what}" "${output}" ${log} ${ARGN})
endfunction()

# The frames of a run the launcher ends at a line of its output
# (LOCAL_PLAYER_KILL): far more than the run needs, so the player is still
# running when the launcher finds the line, however busy the machine; it
# never plays them all.
set(killed_frames 12000)

# Judges a run of the game against the local cloud (its launcher's exit
# status in result, what it printed in output, kept in log): the run must
# end well and throw nothing (the cloud client names a failed exchange
# "HTTP Exception", which is no throw), and its device store must know the
# products the game asks for.
function(check_online_run what log result output)
  file(WRITE ${log} "${output}")
  # A player the launcher ended at its line was terminated there.
  set(ended)
  if(output MATCHES "(^|\n)the player was ended by SIG")
    set(ended terminated)
    set(run_input_may_stop_short "the launcher ended the player at its line")
  endif()
  expect_run_ended_well("${what}" "${result}" "${output}" ${log} ${ended})
  string(REPLACE "HTTP Exception" "" thrown "${output}")
  # The stack lines of a logged failure name its callback and parameters.
  string(REGEX REPLACE "[A-Za-z]*Exception\\(" "(" thrown "${thrown}")
  string(REGEX REPLACE "\\([^)\n]*Exception[^)\n]*\\)" "()" thrown "${thrown}")
  if(thrown MATCHES "Exception")
    message(FATAL_ERROR "${what} threw; see ${log}")
  endif()
  # The device's store sells what the game ships in its catalogue.
  if(output MATCHES "Product identifiers rejected")
    message(FATAL_ERROR "${what}: the device's store does not know a product the game asks for; see ${log}")
  endif()
endfunction()

# One run of the game against the local cloud (its state in `cloud`) whose
# content host serves the folder `content`, on the data home `home` with
# the tutorial done, for `frames` frames at the caller's step and size:
# ENV the player's environment settings, OPTIONS its own options. The
# output goes to log; sets output, and trace to the cloud's request trace.
function(run_with_content_host what cloud content home log frames)
  cmake_parse_arguments(PARSE_ARGV 6 run "" "" "ENV;OPTIONS")
  seed_finished_tutorial(${home})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCAL_CLOUD_CONTENT=${content}
      sh ${LAUNCH} ${CLOUD} ${cloud} ${STATES}
      ${CMAKE_COMMAND} -E env ${run_ENV} ORVEX_DATA_HOME=${home}
      ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size} ${run_OPTIONS} ${GAME}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  check_online_run("${what}" ${log} "${result}" "${output}")
  file(READ ${cloud}/cloud.out trace)
  set(output "${output}" PARENT_SCOPE)
  set(trace "${trace}" PARENT_SCOPE)
endfunction()

# A data home whose save has taken the game's tutorial to its end, so the
# game's first race is a regular one: a fresh save's first race is the
# tutorial's, which its own test plays. Leaves a home that has a save.
function(seed_finished_tutorial home)
  set(prefs ${home}/Preferences/UserDefaults.txt)
  if(NOT EXISTS ${prefs})
    file(WRITE ${prefs} "orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n")
  endif()
endfunction()

# Sets the text value of one key of the save of a data home, made with the
# tutorial finished when the home has none yet.
function(save_holds home key value)
  save_holds_entry(${home} s ${key} "${value}")
endfunction()

# Sets a whole-number key of the save the same way (a currency's balance:
# "counterA" the coins, "counterB" the gems).
function(save_holds_number home key value)
  save_holds_entry(${home} i ${key} "${value}")
endfunction()

# The save's entry of a key, of the kind "s" (text) or "i" (whole number).
function(save_holds_entry home kind key value)
  seed_finished_tutorial(${home})
  set(prefs ${home}/Preferences/UserDefaults.txt)
  file(READ ${prefs} save)
  string(REGEX REPLACE "[si]\tPlayerPrefs\t${key}\t[^\n]*\n" "" save "${save}")
  file(WRITE ${prefs} "${save}${kind}\tPlayerPrefs\t${key}\t${value}\n")
endfunction()

# A save as a first start leaves it, but with the given balances of coins
# and gems (a first start's own are the application folder's starting
# amounts): saved values without the save's version would be a damaged
# save, and a first start a day old would be offered the starter pack.
function(seed_balances home coins gems)
  string(TIMESTAMP now "%m/%d/%Y %H:%M:%S" UTC)
  save_holds(${home} dataVersion 1)
  save_holds(${home} firstRunTime "${now}")
  save_holds_number(${home} counterA ${coins})
  save_holds_number(${home} counterB ${gems})
endfunction()

# A save whose race entered the day's three missions (their records made
# at the next start), not renewed while the test runs.
function(seed_days_missions home)
  save_holds(${home} slotMissionIds "[\"daily_coins\",\"daily_races\",\"daily_score\"]")
  save_holds(${home} nextRefreshTime "01/01/2099 00:00:00")
endfunction()

# A save holding a rider's unlock notice (a map race's reward leaves one;
# the unlock notice's test plays that race), shown at the next completed
# mission.
function(seed_pending_rider_notice home)
  save_holds(${home} pendingUnlockNotices "[\"rider_mika\"]")
endfunction()

# The `cmake -E env` options of the desktop's language ("en" or "de") into
# `out` and the pictures' suffix for it ("" or "-de") into `suffix`.
macro(desktop_language language out)
  if("${language}" STREQUAL "de")
    set(${out} --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=de_DE.UTF-8)
    set(suffix -de)
  else()
    set(${out} LANGUAGE=en)
    set(suffix "")
  endif()
endmacro()

# A run in the game's own language setting (LANGUAGE=<language>, which the
# game reads before the desktop's): run_language for run_headless_player and
# suffix, "" for English, "-<language>" otherwise, for the pictures' names.
macro(game_language language)
  set(run_language LANGUAGE=${language})
  if("${language}" STREQUAL "en")
    set(suffix "")
  else()
    set(suffix "-${language}")
  endif()
endmacro()

# The errors a run may log: the development build's marker and its case's
# run_errors (an entry's own ";" reads as ",").
function(allowed_run_errors out)
  set(allowed "Development build carries an error marker")
  if(DEFINED run_errors AND NOT run_errors STREQUAL "")
    string(REPLACE ";" "," expected "${run_errors}")
    string(APPEND allowed "|${expected}")
  endif()
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

# A run's output logged no error from a script (the entry's line, then the
# log call's stack lines), but for the development build's marker and
# those whose line matches run_errors, a regular expression the caller
# sets (and unsets) around a run whose case makes the game complain,
# as damaged content does. A run that logs an error has shown the player
# something wrong, whatever its pictures and lines say.
function(expect_no_logged_errors what output log)
  # An entry's own ";" would split it in two.
  string(REPLACE ";" "," output "${output}")
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log[^\n]*\nOrvexEngine.Debug:LogError" errors
    "${output}")
  allowed_run_errors(allowed)
  foreach(entry IN LISTS errors)
    if(NOT entry MATCHES "(${allowed})")
      string(REGEX REPLACE "\n.*" "" line "${entry}")
      message(FATAL_ERROR "${what} logged an error: \"${line}\"; see ${log}")
    endif()
  endforeach()
endfunction()

# The player's own account of its run's errors, the lines before its last
# ("orvex-player: logged at level <0 or 1>[ (<n> times)] the entry whose
# first line has the MD5 digest <digest>"), points at no error but the
# development build's marker and those whose first line matches run_errors
# (as expect_no_logged_errors): the log's lines do not say an engine
# error's level, the account does. It names an error by its digest, so
# that the output holds its text only where it was logged.
function(expect_no_unnamed_errors_in_account what output log)
  string(REGEX MATCHALL "orvex-player: logged [^\n]*" accounted "${output}")
  if(NOT accounted)
    return()
  endif()
  set(wanted)
  foreach(entry IN LISTS accounted)
    if(NOT entry MATCHES "^orvex-player: logged at level [01]( \\([0-9]+ times\\))? the entry whose first line has the MD5 digest ([0-9a-f]+)$")
      message(FATAL_ERROR "${what} logged errors the player did not name: \"${entry}\"; see ${log}")
    endif()
    list(APPEND wanted ${CMAKE_MATCH_2})
  endforeach()
  # The output's lines as a list: its ";", "[" and "]" would split or join them.
  string(REPLACE ";" "<semicolon>" lines "${output}")
  string(REPLACE "[" "<opening>" lines "${lines}")
  string(REPLACE "]" "<closing>" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line IN LISTS lines)
    string(REPLACE "<opening>" "[" line "${line}")
    string(REPLACE "<closing>" "]" line "${line}")
    string(REPLACE "<semicolon>" ";" line "${line}")
    string(MD5 digest "${line}")
    list(FIND wanted ${digest} at)
    if(at GREATER -1 AND NOT DEFINED logged_${digest})
      # An entry's own ";" reads as "," for run_errors, as in expect_no_logged_errors.
      string(REPLACE ";" "," logged_${digest} "${line}")
    endif()
  endforeach()
  allowed_run_errors(allowed)
  foreach(digest IN LISTS wanted)
    if(NOT DEFINED logged_${digest})
      message(FATAL_ERROR "${what} logged an error whose line is not in its output (MD5 digest ${digest}); see ${log}")
    endif()
    if(NOT "${logged_${digest}}\n" MATCHES "(${allowed})")
      message(FATAL_ERROR "${what} logged an error: \"${logged_${digest}}\"; see ${log}")
    endif()
  endforeach()
endfunction()

# Runs the headless player on an application folder at the caller's fixed
# step and size (PLAYER, WORK, step and size from the calling script), with
# its data home in WORK/home and any further player options; the output
# goes to log and to `output` in the caller's scope. A failed run, a
# logged exception or a logged error (expect_no_logged_errors) fails the
# test, naming what ran. The game follows the desktop's language: English
# unless the caller sets `run_language` to the
# `cmake -E env` options of another (--unset=LANGUAGE LANG=de_DE.UTF-8).
# The save has finished the tutorial unless the caller sets `run_tutorial`.
# The device is offline (the player's --offline): no run here has a cloud.
function(run_headless_player what folder frames log)
  if(NOT DEFINED run_language)
    set(run_language LANGUAGE=en)
  endif()
  if(NOT run_tutorial)
    seed_finished_tutorial(${WORK}/home)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${run_language} ORVEX_DATA_HOME=${WORK}/home
            ${PLAYER} --headless --offline --frames ${frames} --fixed-step ${step} --size ${size} ${ARGN} ${folder}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(WRITE ${log} "${output}")
  expect_run_ended_well("${what}" "${result}" "${output}" ${log})
  if(output MATCHES "Exception")
    message(FATAL_ERROR "${what} threw; see ${log}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Reads the log the two-player runner kept of one of its players (role:
# host or guest; WORK/<role>.log and WORK/<role>.status) into `output` in
# the caller's scope. The runner ends with 0 whatever its players did: the
# player must have ended with 0 at the end of its frames.
function(read_two_players_log role)
  set(log ${WORK}/${role}.log)
  file(READ ${log} output)
  file(READ ${WORK}/${role}.status status)
  if(NOT status MATCHES "^0")
    message(FATAL_ERROR "the ${role} ended with ${status}; see ${log}")
  endif()
  expect_run_reached_its_end("the ${role}" "${output}" ${log})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Runs the headless player against the local cloud, which the launcher
# starts and stops around it (LAUNCH, CLOUD, STATES, PLAYER, GAME and the
# fixed step and size from the calling script); the cloud keeps its state in
# cloud_state. ENV: `cmake -E env` options of the launcher and the player
# (LOCAL_CLOUD_OPTIONS, LOCAL_PLAYER_KILL, ...); PLAYER_ENV: those of the
# player alone (its language, ORVEX_DATA_HOME, ...); FRAMES: how many it
# plays (else the options say); OPTIONS: the player's further options. The
# exit status and the output go to `result` and `output` in the caller's
# scope; the caller judges them.
function(run_online_player cloud_state)
  cmake_parse_arguments(PARSE_ARGV 1 online "" "FRAMES" "ENV;PLAYER_ENV;OPTIONS")
  set(launcher sh ${LAUNCH} ${CLOUD} ${cloud_state} ${STATES})
  if(online_ENV)
    set(launcher ${CMAKE_COMMAND} -E env ${online_ENV} ${launcher})
  endif()
  set(player ${PLAYER} --headless)
  if(online_PLAYER_ENV)
    set(player ${CMAKE_COMMAND} -E env ${online_PLAYER_ENV} ${player})
  endif()
  if(online_FRAMES)
    list(APPEND player --frames ${online_FRAMES})
  endif()
  execute_process(COMMAND ${launcher} ${player} --fixed-step ${step} --size ${size} ${online_OPTIONS} ${GAME}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The frame of the first "<text> frame <n>" line of output into var; fails
# saying what did not happen (see log) when there is none.
function(logged_frame var output text what log)
  if(NOT output MATCHES "${text} frame ([0-9]+)\n")
    message(FATAL_ERROR "${what}; see ${log}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# A computer racer's driver steers it past a barrier: the sample race logs
# the barrier its forward sensor sees in its lane, and within a few frames
# that racer leaves the lane. Fails naming the log when no racer did.
function(expect_computer_passes_barrier output log)
  string(REGEX MATCHALL "sample-race Computer[0-9]+ senses Obstacle frame [0-9]+ in lane [0-9]+\n" sensed "${output}")
  foreach(line IN LISTS sensed)
    string(REGEX MATCH "(Computer[0-9]+) senses Obstacle frame ([0-9]+) in lane ([0-9]+)" found "${line}")
    set(racer ${CMAKE_MATCH_1})
    set(frame ${CMAKE_MATCH_2})
    set(lane ${CMAKE_MATCH_3})
    string(FIND "${output}" "${line}" at)
    string(SUBSTRING "${output}" ${at} -1 rest)
    string(REGEX MATCH "sample-race ${racer} lane [0-9]+ to [0-9]+ frame [0-9]+\n" change "${rest}")
    if(change MATCHES "lane ${lane} to [0-9]+ frame ([0-9]+)")
      math(EXPR delay "${CMAKE_MATCH_1} - ${frame}")
      if(delay LESS_EQUAL 10)
        message(STATUS "${racer} saw a barrier in lane ${lane} on frame ${frame} and left the lane ${delay} frames later")
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no computer racer changed lane to pass a barrier it saw; see ${log}")
endfunction()

# MODE=refresh stores the frame as the reference; otherwise the frame must
# match it (the caller's COMPARE, tolerance and WORK). A frame the run never
# took (it stopped first) or left empty is neither stored nor compared.
function(check_picture shot reference)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "the run took no frame ${shot} for ${reference}")
  endif()
  file(SIZE ${shot} bytes)
  if(bytes EQUAL 0)
    message(FATAL_ERROR "the run's frame ${shot} for ${reference} is empty")
  endif()
  if(MODE STREQUAL "refresh")
    file(COPY_FILE ${shot} ${reference})
    message(STATUS "stored ${reference}")
    return()
  endif()
  same_picture(${shot} ${reference})
endfunction()

# The frame matches the reference in either mode; the differences, if any,
# are marked in WORK under the reference's name.
function(same_picture shot reference)
  get_filename_component(name ${reference} NAME_WE)
  execute_process(
    COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences-${name}.png ${reference} ${shot}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the frame ${shot} does not match ${reference}:\n${compared}")
  endif()
endfunction()

# None of the pictures (ARGN) matches the reference within the tolerance;
# fails naming those that do as "<seen> <what>: <names>".
function(expect_none_like reference tolerance seen what)
  if(ARGC LESS 5)
    message(FATAL_ERROR "no pictures were given to check for ${seen} ${what}")
  endif()
  set(alike)
  foreach(picture IN LISTS ARGN)
    execute_process(COMMAND ${COMPARE} --tolerance ${tolerance} ${reference} ${picture}
      RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
    if(result EQUAL 0)
      get_filename_component(name ${picture} NAME_WE)
      list(APPEND alike ${name})
    elseif(NOT compared MATCHES "^differ: ")
      message(FATAL_ERROR "${picture} could not be compared: ${compared}")
    endif()
  endforeach()
  if(alike)
    list(JOIN alike ", " alike)
    message(FATAL_ERROR "${seen} ${what}: ${alike} (see ${WORK})")
  endif()
endfunction()

# None of the pictures (frames on the way `what` names) is pure black:
# each is compared with the black 320 x 240 picture beside the menu's.
function(expect_no_pure_black what)
  expect_none_like(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../render/menu/pure-black-320x240.png 0
    "pure black frames" "${what}" ${ARGN})
endfunction()

# None of the frames folder/<first>.png to folder/<last>.png is pure black.
function(expect_no_pure_black_frames what folder first last)
  set(frames)
  foreach(frame RANGE ${first} ${last})
    list(APPEND frames ${folder}/${frame}.png)
  endforeach()
  expect_no_pure_black("${what}" ${frames})
endfunction()

# The run's picture is lit and shadowed: the shadow a racer casts, in the
# rectangle shadow ("X,Y,W,H"), is darker on average than the lit road in
# the rectangle road by the margin (a fourth argument, default 10 of 255
# luminance). Checked on the frame the run took, before it is compared or
# stored, so a run that draws no shadows fails (the caller's COMPARE).
function(expect_shadow_under_racer picture shadow road)
  set(check ${shadow}:${road})
  if(ARGC GREATER 3)
    string(APPEND check :${ARGV3})
  endif()
  execute_process(COMMAND ${COMPARE} --darker ${check} ${picture}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "no shadow under the racer: ${compared}")
  endif()
  string(STRIP "${compared}" compared)
  message(STATUS "shadowed: ${compared}")
endfunction()

# The race camera keeps the player's racer at one spot of the 320x240
# frame: with the sun to its right, its shadow falls on the road left of
# its mount, and the road below the racer is lit.
function(expect_player_shadow picture)
  expect_shadow_under_racer(${picture} 148,138,4,4 136,170,8,6)
endfunction()

# None of the patterns matches the run's output; log names the file that
# keeps the output for the message. No output at all (no run, or one that
# printed nothing) holds none of them either, and fails.
function(expect_none log)
  if(output STREQUAL "")
    message(FATAL_ERROR "there is no run output to check for what it must not hold; see ${log}")
  endif()
  without_input_note(output "${output}")
  foreach(pattern IN LISTS ARGN)
    if(output MATCHES "${pattern}")
      message(FATAL_ERROR "\"${pattern}\" was logged; see ${log}")
    endif()
  endforeach()
endfunction()

# The output holds `count` matches of pattern, or the run fails saying what
# (the matched thing, as in "the restore was pressed"); the matches go into
# the variable named out.
function(expect_matches out output pattern count what log)
  without_input_note(output "${output}")
  string(REGEX MATCHALL "${pattern}" matches "${output}")
  list(LENGTH matches found)
  if(NOT found EQUAL count)
    message(FATAL_ERROR "${what} ${found} times, not ${count}; see ${log}")
  endif()
  set(${out} "${matches}" PARENT_SCOPE)
endfunction()

# The whole game's one warning is the start-up loader's completion; any other fails the run.
function(expect_only_startup_warning output log)
  string(REGEX MATCHALL "Debug:LogWarning" warned "${output}")
  list(LENGTH warned count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the game logged ${count} warnings, not only the start-up loader's; see ${log}")
  endif()
  # One warning is not enough: it must be that one.
  string(REPLACE ";" "," output "${output}")
  logged_complaints(warnings Warning)
  if(NOT warnings MATCHES "^start-up: loading complete\n[^\n]*\n[^\n]*$")
    string(REGEX REPLACE "\n.*" "" line "${warnings}")
    message(FATAL_ERROR "the game's one warning is not the start-up loader's: \"${line}\"; see ${log}")
  endif()
endfunction()

# The warnings (kind Warning) or errors (kind Error) in the player's output,
# each the logged line with the stack line that follows it.
function(logged_complaints out kind)
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log\\(Int32, String, Object\\)\nOrvexEngine.Debug:Log${kind}"
    found "${output}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# A development build's run (its output) logs but one error, its marker's,
# and one warning, the start-up's completion.
function(expect_development_build_complaints output log)
  logged_complaints(errors Error)
  logged_complaints(warnings Warning)
  if(NOT errors MATCHES "^Development build carries an error marker\n[^\n]*\n[^\n]*$")
    message(FATAL_ERROR "the development build logged more errors than its marker's: ${errors}; see ${log}")
  endif()
  if(NOT warnings MATCHES "^start-up: loading complete\n[^\n]*\n[^\n]*$")
    message(FATAL_ERROR "the development build warned of more than the start-up's end: ${warnings}; see ${log}")
  endif()
endfunction()

# The run's output (in output) logged no warning or error but those whose
# first line matches the pattern allowed (empty: none at all); what names
# the run in the message.
function(expect_no_complaints_but what allowed log)
  if(output STREQUAL "")
    message(FATAL_ERROR "${what}: there is no run output to check for complaints; see ${log}")
  endif()
  # A complaint's own ";" would split it in two.
  string(REPLACE ";" "," output "${output}")
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log[^\n]*\nOrvexEngine.Debug:Log(Warning|Error)" logged
    "${output}")
  foreach(entry IN LISTS logged)
    if(allowed STREQUAL "" OR NOT entry MATCHES "^(${allowed})\n")
      message(FATAL_ERROR "${what} logged a warning or an error: ${entry}; see ${log}")
    endif()
  endforeach()
endfunction()

# The run's output (in output) logged exactly one error, and its first line
# matches pattern; what names the case in the message.
function(expect_one_error what pattern log)
  # An error's own ";" would split it in two.
  string(REPLACE ";" "," output "${output}")
  logged_complaints(errors Error)
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${pattern}")
    message(FATAL_ERROR "${what} gave ${count} errors, not one naming it (${errors}); see ${log}")
  endif()
endfunction()

# A UDP port no socket of this machine holds, from a random one, so that runs
# side by side (a discovery's announcements, a server's clients) do not meet;
# below the system's ephemeral ports (from 32768), which any socket bound to
# port 0 may take before the run binds it. Without ss to tell which ports are
# held the run fails.
function(free_udp_port out)
  string(RANDOM LENGTH 5 ALPHABET 0123456789 start)
  math(EXPR start "${start} % 12000")
  foreach(step RANGE 0 199)
    math(EXPR candidate "20000 + (${start} + ${step} * 7919) % 12000")
    execute_process(COMMAND ss -Haun "sport = :${candidate}" RESULT_VARIABLE result OUTPUT_VARIABLE held
                    ERROR_VARIABLE held)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "ss cannot tell which UDP ports are held (${result}):\n${held}")
    endif()
    if(held STREQUAL "")
      set(${out} ${candidate} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no free UDP port found between 20000 and 31999")
endfunction()
