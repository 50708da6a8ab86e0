# Included by the two-player runs that compare a part of their pictures;
# it defines compare_part only (MODE, WORK, COMPARE and tolerance are the
# including run's).
find_program(CONVERT convert)
if(NOT CONVERT)
  message(FATAL_ERROR "ImageMagick's convert is not installed (tools/setup-deps installs it)")
endif()

# compare_part(SHOT REFERENCE GEOMETRY NAME): the part of SHOT the geometry
# cuts is the same part of REFERENCE (MODE=compare), or SHOT becomes
# REFERENCE (MODE=refresh).
function(compare_part shot reference geometry name)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "${shot} was not pictured; see the logs beside it")
  endif()
  if(MODE STREQUAL "refresh")
    check_picture(${shot} ${reference})
    return()
  endif()
  foreach(picture reference shot)
    execute_process(COMMAND ${CONVERT} ${${picture}} -crop ${geometry} +repage ${WORK}/${name}-${picture}.png
      RESULT_VARIABLE cropped)
    if(NOT cropped EQUAL 0)
      message(FATAL_ERROR "could not cut ${geometry} out of ${${picture}}")
    endif()
  endforeach()
  same_picture(${WORK}/${name}-shot.png ${WORK}/${name}-reference.png)
endfunction()
