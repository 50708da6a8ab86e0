# Lays out the sample race on a looped road in OUT: a copy of the
# application folder FOLDER (the race's own, or the whole game's) whose race
# level (the description LEVEL in it, built with the assemblies SCRIPTS)
# keeps to its first tile set (its track's bundle names no next set, so its
# tile-set gate finds none to let go on), so its looped pieces bring the barrier after
# the power-up back once more, and has its finish line 390 units on, past
# that second barrier: a shorter race than the level's own. Everything
# else (racers, panels, pieces, menus) is the folder's own.
#   include(LoopedRace.cmake); looped_race(<folder> <level> <scripts> <builder> <out>)
function(looped_race folder level scripts builder out)
  file(REMOVE_RECURSE ${out})
  file(COPY ${folder}/ DESTINATION ${out})
  file(READ ${folder}/${level} race)
  # The builder reads text values relative to the description.
  file(RELATIVE_PATH back ${out} ${folder})
  string(REPLACE "text \"../" "text \"${back}/../" race "${race}")
  set(finish "  m_LocalPosition.y = 0.5\n  m_LocalPosition.z = 1150\n")
  set(switch "  nextTileset = \"tileset_dusk\"\n")
  foreach(part finish switch)
    string(FIND "${race}" "${${part}}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the race's level no longer holds its ${part} as the looped road expects")
    endif()
  endforeach()
  string(REPLACE "${finish}" "  m_LocalPosition.y = 0.5\n  m_LocalPosition.z = 390\n" race "${race}")
  string(REPLACE "${switch}" "  nextTileset = \"\"\n" race "${race}")
  file(WRITE ${out}/${level} "${race}")
  execute_process(COMMAND ${builder} build --scripts ${out}/Data ${scripts} ${out}/${level} ${out}/Data
    RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the looped road's level did not build (${result}):\n${built}")
  endif()
endfunction()
