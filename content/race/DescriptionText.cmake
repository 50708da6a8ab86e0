# What the bundle generators write descriptions with; included, it defines
# macros only. The caller keeps the text in `text`, the next object ID in
# `next_id` and the IDs to preload in `preload`.
macro(emit line)
  string(APPEND text "${line}\n")
endmacro()
# Takes the next object ID into the variable named var and lists it for preloading.
macro(take var)
  set(${var} ${next_id})
  list(APPEND preload "ref ${next_id}")
  math(EXPR next_id "${next_id} + 1")
endmacro()
