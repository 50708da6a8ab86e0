# One of the shared checks of a run's output (CHECK, a function of
# RunLog.cmake taking the output and the log's name) on the output kept in
# LOG, for the shared checks' own cases; PATTERNS, when given, follow.
#   cmake -DCHECK=<function> -DLOG=<output file> [-DPATTERNS=<list>] -P LogCheck.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../RunLog.cmake)
file(READ ${LOG} output)
cmake_language(CALL ${CHECK} "${output}" ${LOG} ${PATTERNS})
message(STATUS "${CHECK} passed ${LOG}")
