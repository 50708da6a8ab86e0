# The version script lists each name declared for a call by name, once,
# sorted, and hides everything else.
execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${WORK}/exports.map -DSOURCES=${FIXTURE}
                        -P ${SCRIPT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed")
endif()
file(READ ${WORK}/exports.map actual)
set(expected "{\n  global:\n    _Znw*;\n    _Zna*;\n    _Zdl*;\n    _Zda*;\n    _PlainCall;\n    _WithOptions;\n    _renamed_entry;\n  local: *;\n};\n")
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "unexpected version script:\n${actual}")
endif()
