# Warnings, sanitizers and ccache for every target of the tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # A fresh clone of the same commit in another folder (as CI makes) builds
  # from the cache: ccache hashes paths under the source tree relative to it
  # and, with debug info on, leaves the working folder out of the hash; the
  # debug info itself records those paths relative too. Sources given an
  # absolute path of the clone in a definition (test data folders) still
  # compile again.
  set(ORVEX_CCACHE ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ORVEX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVEX_CCACHE})
  add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

add_compile_options(-Wall -Wextra)

# Hardening of what ships: stack canaries, checked libc calls in optimised
# builds, and a read-only relocation table resolved at start.
add_compile_options(-fstack-protector-strong)
if(NOT ORVEX_SANITIZE)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
option(ORVEX_WERROR "Treat warnings as errors" OFF)
if(ORVEX_WERROR)
  add_compile_options(-Werror)
endif()

# ORVEX_FUZZ builds every library with the fuzzer's coverage instrumentation
# (clang only), so the fuzz targets see the code they drive; `make fuzz` uses
# it in a build folder of its own.
option(ORVEX_FUZZ "Instrument the whole tree for the fuzz targets" OFF)
if(ORVEX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ORVEX_SANITIZE=address or thread builds the whole tree with that sanitizer.
set(ORVEX_SANITIZE "" CACHE STRING "Sanitizer to build with (address, thread or empty)")
if(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=${ORVEX_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORVEX_SANITIZE})
  # GCC's flow analysis of the instrumented code reports reads of unset
  # values inside the standard library (regex, variant, function) that the
  # plain build does not have.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  if(ORVEX_SANITIZE STREQUAL "address")
    # Undefined behaviour stops the test that reaches it, instead of a report nobody reads.
    add_compile_options(-fsanitize=undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=undefined -fno-sanitize-recover=all)
  endif()
endif()

# Test properties for programs that embed the script runtime. Its collector
# keeps allocations for the process lifetime (leak reports are noise) and
# stops threads with signals ThreadSanitizer cannot follow, so such tests
# skip leak checking under ASan and do not run under TSan.
# Build steps that run such a program (the content builder) go through
# ORVEX_SCRIPT_RUNTIME_LAUNCHER for the same reason.
# Tests point the GL driver's shader cache into the build folder: left to
# itself it writes under the user's home. (The program-binary cache needs the
# driver's cache on, so it is moved rather than switched off.)
set(ORVEX_TEST_DRIVER_CACHE "MESA_SHADER_CACHE_DIR=set:${CMAKE_BINARY_DIR}/mesa_shader_cache")
set(ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES)
set(ORVEX_SCRIPT_RUNTIME_LAUNCHER)
if(ORVEX_SANITIZE STREQUAL "address")
  set(ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  set(ORVEX_SCRIPT_RUNTIME_LAUNCHER ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
elseif(ORVEX_SANITIZE STREQUAL "thread")
  set(ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES DISABLED TRUE)
endif()
