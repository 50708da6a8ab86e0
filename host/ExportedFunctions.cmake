# Script mode: writes the linker version script that makes the player export
# exactly the native functions the C# sources call by name
# ([DllImport("__Internal")]).
#
#   cmake -DOUTPUT=<file> -DSOURCE_LIST=<file of paths, one a line> [-DRUNTIME_EXPORTS=a;b]
#         -P ExportedFunctions.cmake
#
# The paths come through a file: all of them in one argument would pass the
# system's limit for a single argument in a deep checkout.

file(STRINGS "${SOURCE_LIST}" sources)
list(REMOVE_DUPLICATES sources)
set(names "")
foreach(source IN LISTS sources)
  file(READ "${source}" text)
  # One declaration: the attribute, then everything up to the method's name and "(".
  string(REGEX MATCHALL "\\[DllImport *\\( *\"__Internal\"[^]]*\\][^;{}]*extern[^;{}(]*\\(" declarations "${text}")
  foreach(declaration IN LISTS declarations)
    if(declaration MATCHES "EntryPoint *= *\"([A-Za-z_][A-Za-z0-9_]*)\"")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(declaration MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n]*\\($")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)

# The engine's replacement of the global allocation functions must also be
# what the shared libraries of the process call.
set(script "{\n  global:\n    _Znw*;\n    _Zna*;\n    _Zdl*;\n    _Zda*;\n")
# So must the script runtime's functions its class library's helper calls.
foreach(name IN LISTS RUNTIME_EXPORTS names)
  string(APPEND script "    ${name};\n")
endforeach()
string(APPEND script "  local: *;\n};\n")
# Unchanged content keeps the player from relinking.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT "${previous}" STREQUAL "${script}")
  file(WRITE "${OUTPUT}" "${script}")
endif()
