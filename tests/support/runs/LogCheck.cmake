# One of the shared checks of a run's output (CHECK, a function of
# RunLog.cmake taking the output and the log's name) on the output kept in
# LOG, for the shared checks' own cases.
#   cmake -DCHECK=<function> -DLOG=<output file> -P LogCheck.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../RunLog.cmake)
file(READ ${LOG} output)
cmake_language(CALL ${CHECK} "${output}" ${LOG})
message(STATUS "${CHECK} passed ${LOG}")
