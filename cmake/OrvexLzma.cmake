# The LZMA SDK as Debian's lzma-dev ships it: its sources, compiled into our
# build single-threaded. Target: orvex::lzmasdk (LzmaDec.h, LzmaEnc.h).
find_path(LZMA_SDK_DIR LzmaDec.c PATHS /usr/include/lzma NO_DEFAULT_PATH REQUIRED)
if(NOT TARGET orvex_lzmasdk)
  add_library(orvex_lzmasdk STATIC
    ${LZMA_SDK_DIR}/LzmaDec.c
    ${LZMA_SDK_DIR}/LzmaEnc.c
    ${LZMA_SDK_DIR}/LzFind.c)
  target_compile_definitions(orvex_lzmasdk PUBLIC _7ZIP_ST)
  target_include_directories(orvex_lzmasdk SYSTEM PUBLIC ${LZMA_SDK_DIR})
  # Third-party code: its warnings are not ours to fix.
  target_compile_options(orvex_lzmasdk PRIVATE -w)
  add_library(orvex::lzmasdk ALIAS orvex_lzmasdk)
endif()
