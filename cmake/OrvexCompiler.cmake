# Warnings, sanitizers and ccache for every target of the tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)
option(ORVEX_WERROR "Treat warnings as errors" OFF)
if(ORVEX_WERROR)
  add_compile_options(-Werror)
endif()

# ORVEX_SANITIZE=address or thread builds the whole tree with that sanitizer.
set(ORVEX_SANITIZE "" CACHE STRING "Sanitizer to build with (address, thread or empty)")
if(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=${ORVEX_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORVEX_SANITIZE})
  if(ORVEX_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=undefined)
    add_link_options(-fsanitize=undefined)
  endif()
endif()
