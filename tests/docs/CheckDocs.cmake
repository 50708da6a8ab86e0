# Checks README.md and docs/*.md as a reader meets them.
#   cmake -DMODE=links|commands|length|folders -DSOURCE=<source folder>
#         -DBINARY=<build folder> -DWORK=<scratch folder>
#         [-DAPP_FOLDERS=<the build's list of application folders>] -P CheckDocs.cmake
# links: every relative link names an existing file or folder, and a
# "#anchor" a heading of the file it names (the heading's slug as the
# repository host makes it: lower case, spaces to hyphens, punctuation
# dropped).
# commands: every fenced block whose info string is "sh test" runs, line by
# line, from the source folder; "sh test status=N" expects status N instead
# of 0. A leading "build" in a command stands for the build folder. The
# commands get a data home, home folder and XDG data home of their own in
# WORK, no display and no local cloud.
# length: README.md stays a page a newcomer reads in two minutes (120 lines
# and 500 words at most; a feature's detail goes to docs/) and shows the
# game in at least two pictures, each a reference picture of the tests
# (tests/render/*/*.png), so that they stay true.
# folders: every folder the pages run the player on (`build/orvex-player
# ... build/<folder>`, the build folder itself for the showcase) is one of
# the application folders the build lists, and `make play` builds the
# player with all of them, so each command works after `make play`.

cmake_minimum_required(VERSION 3.20)

if(NOT MODE MATCHES "^(links|commands|length|folders)$")
  message(FATAL_ERROR "MODE is links, commands, length or folders")
endif()

file(GLOB pages ${SOURCE}/docs/*.md)
list(PREPEND pages ${SOURCE}/README.md)

# A page's lines as a list; the characters CMake lists treat specially are
# kept as markers and put back by doc_line_text.
function(doc_lines page out)
  file(READ ${page} text)
  string(REPLACE "\\" "@BS@" text "${text}")
  string(REPLACE ";" "@SEMI@" text "${text}")
  string(REPLACE "[" "@LB@" text "${text}")
  string(REPLACE "]" "@RB@" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(doc_line_text line out)
  string(REPLACE "@SEMI@" ";" line "${line}")
  string(REPLACE "@LB@" "[" line "${line}")
  string(REPLACE "@RB@" "]" line "${line}")
  string(REPLACE "@BS@" "\\" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# One line of a page through its fences: fence_open is the opening fence's
# length (0 outside a fenced block), fence_info its info string, and
# fence_changed tells that this line opened or closed one. A fence closes
# only with at least as many backticks as it opened with.
macro(fence_step)
  set(fence_changed FALSE)
  if(fence_open EQUAL 0)
    if(line MATCHES "^(```+)(.*)$")
      string(LENGTH "${CMAKE_MATCH_1}" fence_open)
      set(fence_info "${CMAKE_MATCH_2}")
      set(fence_changed TRUE)
    endif()
  elseif(line MATCHES "^(```+) *$")
    string(LENGTH "${CMAKE_MATCH_1}" fence_closing)
    if(NOT fence_closing LESS fence_open)
      set(fence_open 0)
      set(fence_changed TRUE)
    endif()
  endif()
endmacro()

# The anchors of a page's headings (outside fenced blocks).
function(doc_anchors page out)
  doc_lines(${page} lines)
  set(anchors)
  set(fence_open 0)
  foreach(line IN LISTS lines)
    fence_step()
    if(NOT fence_changed AND fence_open EQUAL 0 AND line MATCHES "^#+ +(.*)$")
      doc_line_text("${CMAKE_MATCH_1}" heading)
      string(TOLOWER "${heading}" slug)
      string(REGEX REPLACE "[^a-z0-9 _-]" "" slug "${slug}")
      string(REPLACE " " "-" slug "${slug}")
      list(APPEND anchors "${slug}")
    endif()
  endforeach()
  set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

# Ends a mode: fails when nothing was checked or something failed, else says how much was checked.
function(report_checks checked failures nothing_found failed_heading summary)
  if(checked EQUAL 0 AND failures STREQUAL "")
    message(FATAL_ERROR "${nothing_found}")
  endif()
  if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failed_heading}:\n${failures}")
  endif()
  message(STATUS "${summary}")
endfunction()

if(MODE STREQUAL "length")
  set(most 120)
  set(most_words 500)
  file(READ ${SOURCE}/README.md text)
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends count)
  if(count GREATER most)
    message(FATAL_ERROR "README.md has ${count} lines, more than ${most}: move a feature's detail to docs/")
  endif()
  string(REGEX MATCHALL "[^ \t\n]+" words "${text}")
  list(LENGTH words word_count)
  if(word_count GREATER most_words)
    message(FATAL_ERROR "README.md has ${word_count} words, more than ${most_words}: move a feature's detail to docs/")
  endif()
  string(REGEX MATCHALL "!\\[[^]\n]*\\]\\([^)\n]*\\)" pictures "${text}")
  set(references 0)
  foreach(picture IN LISTS pictures)
    string(REGEX REPLACE ".*\\((.*)\\)" "\\1" path "${picture}")
    if(NOT path MATCHES "^tests/render/[a-z0-9-]+/[^/]+\\.png$" OR NOT EXISTS ${SOURCE}/${path})
      message(FATAL_ERROR "README.md shows ${path}, which is no reference picture of the tests (tests/render/*/*.png)")
    endif()
    math(EXPR references "${references} + 1")
  endforeach()
  if(references LESS 2)
    message(FATAL_ERROR "README.md shows ${references} pictures of the game, not at least two")
  endif()
  message(STATUS "README.md has ${count} lines, ${word_count} words and ${references} pictures")
  return()
endif()

if(MODE STREQUAL "folders")
  file(STRINGS ${APP_FOLDERS} built)
  set(failures "")
  # The play target's recipe: the lines after "play:" that start with a tab.
  file(READ ${SOURCE}/Makefile makefile)
  if(NOT makefile MATCHES "\nplay:[^\n]*\n((\t[^\n]*\n)+)")
    message(FATAL_ERROR "the Makefile has no play target")
  endif()
  if(NOT CMAKE_MATCH_1 MATCHES "--target orvex-player app_folders( |\n)")
    string(APPEND failures "Makefile: make play does not build orvex-player and app_folders\n")
  endif()
  set(checked 0)
  foreach(page IN LISTS pages)
    file(RELATIVE_PATH page_name ${SOURCE} ${page})
    file(READ ${page} text)
    # A code span may wrap; a command ends at its span's closing backtick.
    string(REPLACE "\n" " " text "${text}")
    string(REGEX MATCHALL "build/orvex-player[^`]*" commands "${text}")
    foreach(command IN LISTS commands)
      string(REGEX REPLACE " +" ";" words "${command}")
      list(POP_FRONT words)
      foreach(word IN LISTS words)
        string(REGEX REPLACE "[),.:]+$" "" word "${word}")
        if(word STREQUAL "build/orvex-player")
          break() # the next command: it is checked on its own
        elseif(word MATCHES "^build(/([A-Za-z0-9_.-]+))?/?$")
          set(folder ".")
          if(NOT "${CMAKE_MATCH_2}" STREQUAL "")
            set(folder "${CMAKE_MATCH_2}")
          endif()
          math(EXPR checked "${checked} + 1")
          if(NOT folder IN_LIST built)
            string(APPEND failures "${page_name}: ${word} is run, but no target of make play lays it out\n")
          endif()
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
  report_checks("${checked}" "${failures}" "no folder run by build/orvex-player was found in ${pages}"
    "folders the docs run that make play does not build" "${checked} folders checked against ${built}")
  return()
endif()

if(MODE STREQUAL "links")
  set(failures "")
  set(checked 0)
  foreach(page IN LISTS pages)
    file(RELATIVE_PATH page_name ${SOURCE} ${page})
    get_filename_component(page_folder ${page} DIRECTORY)
    doc_lines(${page} lines)
    set(fence_open 0)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      fence_step()
      if(fence_changed OR NOT fence_open EQUAL 0)
        continue()
      endif()
      # Code spans hold no links.
      string(REGEX REPLACE "`[^`]*`" "" line "${line}")
      string(REGEX MATCHALL "@RB@\\([^) ]+\\)" links "${line}")
      foreach(link IN LISTS links)
        string(REGEX REPLACE "^@RB@\\((.*)\\)$" "\\1" target "${link}")
        if(target MATCHES "^[a-z]+:")
          continue() # an address of the web or mail, not a file of the tree
        endif()
        math(EXPR checked "${checked} + 1")
        set(anchor "")
        if(target MATCHES "^([^#]*)#(.*)$")
          set(target "${CMAKE_MATCH_1}")
          set(anchor "${CMAKE_MATCH_2}")
        endif()
        if(target STREQUAL "")
          set(file ${page})
        else()
          get_filename_component(file "${page_folder}/${target}" ABSOLUTE)
        endif()
        if(NOT EXISTS "${file}")
          string(APPEND failures "${page_name}:${number}: ${target} does not exist\n")
        elseif(NOT anchor STREQUAL "")
          doc_anchors("${file}" anchors)
          if(NOT anchor IN_LIST anchors)
            string(APPEND failures "${page_name}:${number}: ${target} has no heading #${anchor}\n")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
  report_checks("${checked}" "${failures}" "no relative link was found in ${pages}" "dead links"
    "${checked} links checked")
  return()
endif()

# MODE commands
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/user ${WORK}/xdg)
set(environment ${CMAKE_COMMAND} -E env
  --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
  --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET --unset=ORVEX_CONTENT_HOST
  --unset=ORVEX_SOCIAL_SANDBOX_FILE --unset=ORVEX_CLOUD_CACHED_URLS
  --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
  ORVEX_DATA_HOME=${WORK}/home HOME=${WORK}/user XDG_DATA_HOME=${WORK}/xdg
  LANGUAGE=en BUILD=${BINARY})
set(ran 0)
set(failures "")
foreach(page IN LISTS pages)
  file(RELATIVE_PATH page_name ${SOURCE} ${page})
  doc_lines(${page} lines)
  set(fence_open 0)
  set(marked FALSE)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    fence_step()
    if(fence_changed)
      if(fence_open EQUAL 0)
        set(marked FALSE)
      else()
        set(info "${fence_info}")
        if(info MATCHES "^sh test( status=([0-9]+))?$")
          set(marked TRUE)
          set(expected 0)
          if(NOT "${CMAKE_MATCH_2}" STREQUAL "")
            set(expected ${CMAKE_MATCH_2})
          endif()
        elseif(info MATCHES "test")
          string(APPEND failures "${page_name}:${number}: \"${info}\" is not a marker (sh test [status=N])\n")
        endif()
      endif()
      continue()
    endif()
    if(NOT marked OR line MATCHES "^ *(#.*)?$")
      continue()
    endif()
    doc_line_text("${line}" command)
    # A leading "build" path is the build folder (twice: a match takes the
    # space after it).
    set(run " ${command}")
    foreach(pass 1 2)
      string(REGEX REPLACE " build(/| |$)" " ${BINARY}\\1" run "${run}")
    endforeach()
    message(STATUS "${page_name}:${number}: ${command}")
    execute_process(COMMAND ${environment} sh -c "${run}"
      WORKING_DIRECTORY ${SOURCE}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    math(EXPR ran "${ran} + 1")
    file(WRITE ${WORK}/command-${ran}.log "${command}\n${output}")
    if(NOT "${result}" STREQUAL "${expected}")
      string(APPEND failures
        "${page_name}:${number}: \"${command}\" ended with ${result}, not ${expected}; see ${WORK}/command-${ran}.log\n")
    elseif(output MATCHES "Exception")
      string(APPEND failures "${page_name}:${number}: \"${command}\" threw; see ${WORK}/command-${ran}.log\n")
    endif()
  endforeach()
endforeach()
report_checks("${ran}" "${failures}" "no marked command was found in ${pages}" "marked commands failed"
  "${ran} marked commands ran")
