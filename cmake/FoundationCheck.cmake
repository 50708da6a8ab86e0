# The game foundation's layering check, run as a test:
#   cmake -DROOT=<game folder> -P FoundationCheck.cmake
# game/foundation/ is what every other game area stands on, so none of its
# scripts may name a type declared in another folder of the game (a class,
# struct, interface, enum or delegate of its scripts outside tests/). An area
# above that the foundation needs is reached through an interface or a hook
# the foundation declares and the area fills at start-up.

cmake_minimum_required(VERSION 3.20)

# A script's code with its comments and the contents of its string and
# character literals taken out, so that only code can name a type.
function(code_of file out)
  file(READ ${file} text)
  string(REPLACE "\\\\" "" text "${text}")
  string(REPLACE "\\\"" "" text "${text}")
  string(REPLACE "\\'" "" text "${text}")
  string(REGEX REPLACE "'[^'\n]'" "''" text "${text}")
  string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The names of the types a script declares.
function(declared_in text out)
  set(names)
  string(REGEX MATCHALL "(class|struct|interface|enum)[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*" found "${text}")
  foreach(declaration IN LISTS found)
    string(REGEX REPLACE ".*[ \t\r\n]" "" name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  string(REGEX MATCHALL "delegate[ \t\r\n]+[A-Za-z0-9_<>,.\\[\\] \t]+[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[(<]" found "${text}")
  foreach(declaration IN LISTS found)
    string(REGEX REPLACE "[ \t]*[(<]$" "" declaration "${declaration}")
    string(REGEX REPLACE ".*[ \t\r\n]" "" name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE scripts RELATIVE ${ROOT} ${ROOT}/*.cs)
list(FILTER scripts EXCLUDE REGEX "(^|/)tests/")
set(foundation_scripts)
set(foundation_names)
# A root without the foundation's scripts (a wrong ROOT, a moved folder)
# would pass with nothing checked.
if(NOT scripts MATCHES "(^|;)foundation/")
  message(FATAL_ERROR "${ROOT} holds no foundation/ scripts to check")
endif()
foreach(script IN LISTS scripts)
  code_of(${ROOT}/${script} code)
  declared_in("${code}" names)
  if(script MATCHES "^foundation/")
    list(APPEND foundation_scripts ${script})
    list(APPEND foundation_names ${names})
  else()
    string(REGEX REPLACE "/.*" "" area "${script}")
    foreach(name IN LISTS names)
      set(owner_${name} ${area})
    endforeach()
  endif()
endforeach()
# A name the foundation declares itself is its own.
foreach(name IN LISTS foundation_names)
  unset(owner_${name})
endforeach()

set(failures 0)
foreach(script IN LISTS foundation_scripts)
  code_of(${ROOT}/${script} code)
  # Members are not types: a name after a dot, and the name of a declared
  # field, property, method or local (after its type, before ";", "=", "{"
  # or "("); "new" is glued to what it creates, which stays.
  string(REGEX REPLACE "\\.[ \t\r\n]*[A-Za-z_][A-Za-z0-9_]*" "." code "${code}")
  string(REGEX REPLACE "new[ \t\r\n]+" "new(" code "${code}")
  string(REGEX REPLACE "([A-Za-z0-9_>?]|\\])[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*([;={(])" "\\1 \\2" code "${code}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${code}")
  list(REMOVE_DUPLICATES words)
  foreach(word IN LISTS words)
    if(DEFINED owner_${word})
      message(SEND_ERROR "${script} names ${word}, a type of game/${owner_${word}}/")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH foundation_scripts count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} upward references in game/foundation/")
endif()
message(STATUS "game/foundation/: ${count} scripts, none names a type of the areas above it")
