# What every scripted menu visit shares: the fixed step and the screen of
# its pictures, its scratch folder emptied, the run-log and broken-game
# helpers, and the complaints no menu run may log (a visit adds its own).
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/BrokenGame.cmake)

set(menu_complaints "Localization: no " "\\[\\[[a-z_]+\\]\\]" "gives no popup with a panel" "no popup manager"
  "no prefab" "PopupManager: ")
