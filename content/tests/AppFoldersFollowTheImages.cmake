# Every application folder that copies the player's assemblies and their
# ahead-of-time images is laid out again when one of them changes: the
# digest list, written again whenever an assembly or image changes, is a
# direct input of each folder's rule. An order to build the images first
# is not enough: a folder laid out before stays with its old images.
#   cmake -DNINJA=<ninja> -DBUILD=<build folder> -DSTAMPS=<stamp;...> -P AppFoldersFollowTheImages.cmake
if(NOT STAMPS)
  message(FATAL_ERROR "no application folders' stamps were given to check")
endif()
foreach(stamp IN LISTS STAMPS)
  file(RELATIVE_PATH output ${BUILD} ${stamp})
  execute_process(COMMAND ${NINJA} -C ${BUILD} -t query ${output}
    RESULT_VARIABLE result OUTPUT_VARIABLE query ERROR_VARIABLE query)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the inputs of ${output} cannot be listed (${result}):\n${query}")
  endif()
  # The rule's own inputs: what comes before its order-only inputs and its outputs.
  string(REGEX REPLACE "\n    \\|\\|.*" "\n" inputs "${query}")
  string(REGEX REPLACE "\n  outputs:.*" "\n" inputs "${inputs}")
  string(FIND "${inputs}" "\n    Data/Managed/assemblies.sha256\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${output} does not depend on Data/Managed/assemblies.sha256: "
                        "a changed assembly or image leaves the folder with the old one")
  endif()
endforeach()
