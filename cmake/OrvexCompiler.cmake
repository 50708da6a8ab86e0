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

# Test properties for programs that embed the script runtime. Its collector
# keeps allocations for the process lifetime (leak reports are noise) and
# stops threads with signals ThreadSanitizer cannot follow, so such tests
# skip leak checking under ASan and do not run under TSan.
set(ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES)
if(ORVEX_SANITIZE STREQUAL "address")
  set(ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
elseif(ORVEX_SANITIZE STREQUAL "thread")
  set(ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES DISABLED TRUE)
endif()
