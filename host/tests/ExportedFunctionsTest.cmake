# The version script lists each name declared for a call by name, once,
# sorted, and hides everything else.
set(expected "{\n  global:\n    _Znw*;\n    _Zna*;\n    _Zdl*;\n    _Zda*;\n    _PlainCall;\n    _WithOptions;\n    _renamed_entry;\n  local: *;\n};\n")

function(run_generator list_file)
  file(REMOVE ${WORK}/exports.map)
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK}/exports.map -DSOURCE_LIST=${list_file}
                          -P ${SCRIPT} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the script failed on ${list_file}: ${errors}")
  endif()
  file(READ ${WORK}/exports.map actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "unexpected version script from ${list_file}:\n${actual}")
  endif()
endfunction()

file(WRITE ${WORK}/exports-sources.txt "${FIXTURE}\n")
run_generator(${WORK}/exports-sources.txt)

# A list longer than one command-line argument may be (128 KiB): what a deep
# checkout with many more scripts would pass; the one fixture, listed again
# and again, still gives each name once.
set(line "${FIXTURE}\n")
string(LENGTH "${line}" line_length)
math(EXPR copies "262144 / ${line_length} + 1")
string(REPEAT "${line}" ${copies} long_list)
file(WRITE ${WORK}/exports-sources-long.txt "${long_list}")
file(SIZE ${WORK}/exports-sources-long.txt size)
if(size LESS 262144)
  message(FATAL_ERROR "the long list holds only ${size} bytes")
endif()
run_generator(${WORK}/exports-sources-long.txt)
