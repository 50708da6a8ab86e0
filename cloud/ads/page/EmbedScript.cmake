# Writes the page script into a C++ source as one character array:
#   cmake -DINPUT=<script.js> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -DNAMESPACE=<ns> -P EmbedScript.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")page_script\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's delimiter")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${SYMBOL}'s script at build time; do not edit.\nnamespace ${NAMESPACE}\n{\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = R\"page_script(${text})page_script\";\n} // namespace ${NAMESPACE}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
