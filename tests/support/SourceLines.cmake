# The lines of a source file as a list, one item per line, empty ones
# kept, so that an item's place is its line's number. file(STRINGS) joins
# the lines between an unbalanced "[" and its "]" into one item, which then
# takes the first line's number and, when that one is a comment, hides the
# code after it; the characters CMake lists treat specially are kept as
# markers here and put back by source_line_text.
function(source_lines path out)
  file(READ ${path} text)
  string(REPLACE "\\" "@BS@" text "${text}")
  string(REPLACE ";" "@SEMI@" text "${text}")
  string(REPLACE "[" "@LB@" text "${text}")
  string(REPLACE "]" "@RB@" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(source_line_text line out)
  string(REPLACE "@SEMI@" ";" line "${line}")
  string(REPLACE "@LB@" "[" line "${line}")
  string(REPLACE "@RB@" "]" line "${line}")
  string(REPLACE "@BS@" "\\" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()
