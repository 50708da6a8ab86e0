# The local cloud's secrets and tokens of a run, and the check that none of
# them reached a file of a data home; the online tests share them.

# Each of the texts appears in none of the files below the folder. A folder
# with no file (a home the run did not use) or no texts to look for would
# pass whatever the run stored, so either fails.
function(expect_in_no_file folder)
  if(ARGC LESS 2)
    message(FATAL_ERROR "no secrets were given to look for in ${folder}")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${folder}/*)
  if(NOT files)
    message(FATAL_ERROR "${folder} holds no file to look for the run's secrets in")
  endif()
  foreach(path IN LISTS files)
    file(READ ${path} bytes HEX)
    foreach(text IN LISTS ARGN)
      string(HEX "${text}" hex)
      string(FIND "${bytes}" "${hex}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "${path} holds a secret or token of the run")
      endif()
    endforeach()
  endforeach()
endfunction()

# What the local cloud's state folder holds: the client secret, every
# refresh token it keeps and every access and refresh token it issued, the
# devices' and the sessions'.
function(read_secrets state out)
  file(READ ${state}/client.json client)
  string(JSON secret GET "${client}" clientSecret)
  set(secrets ${secret})
  file(READ ${state}/accounts.json accounts)
  string(JSON refresh_count LENGTH "${accounts}" refresh)
  math(EXPR last "${refresh_count} - 1")
  foreach(i RANGE ${last})
    string(JSON token MEMBER "${accounts}" refresh ${i})
    list(APPEND secrets ${token})
  endforeach()
  file(STRINGS ${state}/issued-tokens.txt issued)
  if(NOT issued)
    message(FATAL_ERROR "the local cloud lists no token it issued; see ${state}/issued-tokens.txt")
  endif()
  list(APPEND secrets ${issued})
  set(${out} ${secrets} PARENT_SCOPE)
endfunction()
