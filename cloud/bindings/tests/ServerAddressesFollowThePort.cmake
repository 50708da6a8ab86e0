# The built-in server addresses of a configured build follow a change of
# ORVEX_LOCAL_CLOUD_PORT on the next configure, also in a build whose cache
# still holds the addresses an older configure derived from its first port;
# addresses named outright stay as named.
#   cmake -DSOURCE=<cloud/bindings> -DWORK=<scratch folder> -P ServerAddressesFollowThePort.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/project)
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.20)
project(addresses NONE)
include(${SOURCE}/ServerAddresses.cmake)
orvex_cloud_server_addresses(${SOURCE}/HalveryServerAddresses.cs.in \${CMAKE_BINARY_DIR}/Addresses.cs)
orvex_account_link_address(${LINK_TEMPLATE} \${CMAKE_BINARY_DIR}/AccountLinkAddress.cs)
")

# Configures the build folder with the options in ARGN; the generated
# cloud addresses must all be `expected`, and the account link address
# `link` when LINK is set.
function(configure_and_expect build expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/${build} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring ${build} ${ARGN} failed:\n${output}")
  endif()
  file(READ ${WORK}/${build}/Addresses.cs generated)
  string(REGEX MATCHALL "\"[^\"]*\"" addresses "${generated}")
  if(NOT addresses STREQUAL "\"${expected}\";\"${expected}\";\"${expected}\"")
    message(FATAL_ERROR "${build} ${ARGN}: the built-in addresses are ${addresses}, not ${expected}")
  endif()
  if(DEFINED LINK)
    file(READ ${WORK}/${build}/AccountLinkAddress.cs generated)
    string(REGEX MATCHALL "\"[^\"]*\"" link "${generated}")
    if(NOT link STREQUAL "\"${LINK}\"")
      message(FATAL_ERROR "${build} ${ARGN}: the account link address is ${link}, not ${LINK}")
    endif()
  endif()
endfunction()

configure_and_expect(fresh "https://127.0.0.1:47443/api")
configure_and_expect(fresh "https://127.0.0.1:47001/api" -DORVEX_LOCAL_CLOUD_PORT=47001)
configure_and_expect(fresh "https://127.0.0.1:47002/api" -DORVEX_LOCAL_CLOUD_PORT=47002)

# A cache as the older configure left it: the addresses of port 47443.
configure_and_expect(older "https://127.0.0.1:47443/api"
  "-DORVEX_CLOUD_SERVER_URLS=https://127.0.0.1:47443/api\\;https://127.0.0.1:47443/api\\;https://127.0.0.1:47443/api")
configure_and_expect(older "https://127.0.0.1:47003/api" -DORVEX_LOCAL_CLOUD_PORT=47003)

# Addresses named outright are kept through a port change.
set(named "https://cloud.example.org/api")
configure_and_expect(named ${named} "-DORVEX_CLOUD_SERVER_URLS=${named}\\;${named}\\;${named}")
configure_and_expect(named ${named} -DORVEX_LOCAL_CLOUD_PORT=47004)

# The account link address follows the port, in the same build as the
# cloud's; one named outright stays, a trailing slash dropped.
set(LINK "https://127.0.0.1:47443/api/accountlink")
configure_and_expect(link "https://127.0.0.1:47443/api")
set(LINK "https://127.0.0.1:47005/api/accountlink")
configure_and_expect(link "https://127.0.0.1:47005/api" -DORVEX_LOCAL_CLOUD_PORT=47005)
set(LINK "https://links.example.org/v1")
configure_and_expect(link "https://127.0.0.1:47005/api" -DORVEX_ACCOUNT_LINK_URL=https://links.example.org/v1/)
configure_and_expect(link "https://127.0.0.1:47006/api" -DORVEX_LOCAL_CLOUD_PORT=47006)
set(LINK "https://127.0.0.1:47006/api/accountlink")
configure_and_expect(link "https://127.0.0.1:47006/api" -DORVEX_ACCOUNT_LINK_URL=)
# An address that is not https is refused at configure time.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/refused
    -DORVEX_ACCOUNT_LINK_URL=http://links.example.org
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "must be an https address")
  message(FATAL_ERROR "a plain http account link address was taken:\n${output}")
endif()

message(STATUS "the built-in addresses followed the local cloud's port; named ones stayed")
