# The identity server addresses built into the script classes (live,
# staging, development), written into `output` from `template`. Unless
# ORVEX_CLOUD_SERVER_URLS names them, all three are the local cloud on this
# machine (tests/fake_cloud, started by `make play`) at
# ORVEX_LOCAL_CLOUD_PORT, and follow that port when it changes.
function(orvex_cloud_server_addresses template output)
  set(ORVEX_LOCAL_CLOUD_PORT 47443 CACHE STRING "Port of the local cloud on 127.0.0.1")
  set(doc "The cloud client's three built-in server addresses, live;staging;development (empty: the local cloud's)")
  set(ORVEX_CLOUD_SERVER_URLS "" CACHE STRING "${doc}")
  if(NOT ORVEX_LOCAL_CLOUD_PORT MATCHES "^[0-9]+$" OR ORVEX_LOCAL_CLOUD_PORT GREATER 65535)
    message(FATAL_ERROR "ORVEX_LOCAL_CLOUD_PORT must be a port number, not ${ORVEX_LOCAL_CLOUD_PORT}")
  endif()
  set(local "https://127.0.0.1:${ORVEX_LOCAL_CLOUD_PORT}/api")
  set(urls "${ORVEX_CLOUD_SERVER_URLS}")
  # A build configured before the addresses followed the port keeps the
  # local cloud's addresses of its first port in its cache: they follow too.
  string(REGEX REPLACE "[0-9]+" "N" shape "${urls}")
  if(shape STREQUAL "https://N.N.N.N:N/api;https://N.N.N.N:N/api;https://N.N.N.N:N/api"
     AND urls MATCHES "^https://127\\.0\\.0\\.1:")
    set(ORVEX_CLOUD_SERVER_URLS "" CACHE STRING "${doc}" FORCE)
    set(urls "")
  endif()
  if(urls STREQUAL "")
    set(urls "${local};${local};${local}")
  endif()
  list(LENGTH urls count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "ORVEX_CLOUD_SERVER_URLS must hold three addresses")
  endif()
  foreach(url IN LISTS urls)
    if(NOT url MATCHES "^https://[A-Za-z0-9.:-]+(/[A-Za-z0-9._/-]*)?$")
      message(FATAL_ERROR "the cloud server address ${url} must be an https address without quotes or spaces")
    endif()
  endforeach()
  list(GET urls 0 HALVERY_SERVER_URL_LIVE)
  list(GET urls 1 HALVERY_SERVER_URL_STAGING)
  list(GET urls 2 HALVERY_SERVER_URL_DEVELOPMENT)
  configure_file(${template} ${output} @ONLY)
endfunction()

# The game's account link service address built into the game's scripts,
# written into `output` from `template` (@ORVEX_ACCOUNT_LINK_URL_VALUE@).
# Unless ORVEX_ACCOUNT_LINK_URL names it, it is the local cloud's account
# link routes at ORVEX_LOCAL_CLOUD_PORT, derived on every configure so that
# it follows the port.
function(orvex_account_link_address template output)
  set(ORVEX_LOCAL_CLOUD_PORT 47443 CACHE STRING "Port of the local cloud on 127.0.0.1")
  set(ORVEX_ACCOUNT_LINK_URL "" CACHE STRING "The game's account link service address (empty: the local cloud's)")
  if(NOT ORVEX_LOCAL_CLOUD_PORT MATCHES "^[0-9]+$" OR ORVEX_LOCAL_CLOUD_PORT GREATER 65535)
    message(FATAL_ERROR "ORVEX_LOCAL_CLOUD_PORT must be a port number, not ${ORVEX_LOCAL_CLOUD_PORT}")
  endif()
  set(url "${ORVEX_ACCOUNT_LINK_URL}")
  if(url STREQUAL "")
    set(url "https://127.0.0.1:${ORVEX_LOCAL_CLOUD_PORT}/api/accountlink")
  endif()
  if(NOT url MATCHES "^https://[A-Za-z0-9.:-]+(/[A-Za-z0-9._/-]*)?$")
    message(FATAL_ERROR "the account link address ${url} must be an https address without quotes or spaces")
  endif()
  string(REGEX REPLACE "/$" "" ORVEX_ACCOUNT_LINK_URL_VALUE "${url}")
  configure_file(${template} ${output} @ONLY)
endfunction()
