# Whatever builds the player's own data folder also writes the digest list
# of its assemblies, as each application folder's layout does: without the
# list a damaged assembly there would reach the script runtime unchecked.
#   cmake -DNINJA=<ninja> -DBUILD=<build folder> -P DataFolderDigestList.cmake
execute_process(COMMAND ${NINJA} -C ${BUILD} -t commands content_data
  RESULT_VARIABLE result OUTPUT_VARIABLE commands ERROR_VARIABLE commands)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the commands of content_data cannot be listed (${result}):\n${commands}")
endif()
string(FIND "${commands}" " digests ${BUILD}/Data/Managed\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "content_data does not write the digest list of ${BUILD}/Data/Managed")
endif()
