# cmake -DBINARY=<program> -P CheckHardening.cmake
# Fails unless the program has a read-only relocation table resolved at start
# (full RELRO) and stack-protector checks.
execute_process(COMMAND readelf -lWd ${BINARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${BINARY}")
endif()
if(NOT headers MATCHES "GNU_RELRO")
  message(FATAL_ERROR "${BINARY}: no RELRO segment")
endif()
if(NOT headers MATCHES "BIND_NOW" AND NOT headers MATCHES "FLAGS[^\n]*NOW")
  message(FATAL_ERROR "${BINARY}: relocations are not resolved at start (partial RELRO)")
endif()
execute_process(COMMAND nm -D ${BINARY} OUTPUT_VARIABLE symbols)
if(NOT symbols MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "${BINARY}: built without stack protection")
endif()
message(STATUS "${BINARY}: full RELRO and stack protection")
