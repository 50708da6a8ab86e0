# The development build's panels of the services nothing in the game calls,
# in one headless player of build/game-dev: the engine's social platform
# signs the local user in from its button, the bundle panel's download says
# that the game, offline, has no cloud to ask (and asks no server), the backend
# panel is drawn by the engine's GUI, the mail button hands its link to the
# system's opener (here a stand-in that writes it down), and the actions'
# panel runs both action components, and the rate prompt's panel asks the
# rate prompt for its alert, unforced, which a fresh home shows. The pictures stay in WORK to look at;
# the actions' panel's matches its reference (MODE=compare) or becomes it
# (MODE=refresh). The services' panel names the local player, whose ID each
# fresh home draws anew, so it has none.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P DevelopmentBuildServices.cmake
set(tolerance 8)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/opener)
# The system's opener is looked up on the path: this one only records what it
# was given, so the run opens nothing on the machine.
file(WRITE ${WORK}/opener/xdg-open "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '${WORK}/opened.txt'\n")
file(CHMOD ${WORK}/opener/xdg-open PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DevelopmentRun.cmake)
run_development_player("the development build's services"
  ENV "PATH=${WORK}/opener:$ENV{PATH}"
  OPTIONS --frames 190 --size 640x480 --input ${INPUTS}/services.txt --screenshot 88:${WORK}/services.png
          --screenshot 110:${WORK}/backend.png --screenshot 130:${WORK}/actions.png)
expect_once_in_order("${log}" ${WORK}/player.log
  "Developer panels: showing Platform services"
  "SocialPlatformBridge: signing in"
  "SocialPlatformBridge: signed in"
  "Bundle test: the game has no cloud to download from\n"
  "Mail test: opening a mail to developer@example.com about \"Panel test & report\""
  "Developer panels: showing Backend"
  "Developer panels: showing Actions"
  "Action test: running ActionComponent"
  "Action test: ActionComponent ran"
  "Action test: running SimpleActionComponent"
  "Action test: SimpleActionComponent ran"
  "Developer panels: showing Rate the app"
  "Show Rate Me Alert called"
  "\nShowing Alert\n")
# The build's channel logger lets only the start-up's channel through, each
# line led by the channel's name in its colour; the ads' line at the end of
# the run is on another channel, so it is not written.
set(output "${log}")
expect_once_in_order("${log}" ${WORK}/player.log
  "<color=#AD935B>\\[Startup\\]</color> start-up: loading starts\n"
  "<color=#AD935B>\\[Startup\\]</color> start-up: step GameUtility succeeded\n")
expect_none(${WORK}/player.log "(^|\n)(Ads|Store|Mail|BundleCache): ")
# Offline nothing dials the cloud's built-in address.
expect_none(${WORK}/player.log "Bundle test: downloading" "Not Showing Alert" "127\\.0\\.0\\.1:47443")
# The build's one error by design is its marker's, its one warning the start-up's end; the panels add neither.
expect_development_build_complaints("${log}" ${WORK}/player.log)
if(NOT EXISTS ${WORK}/opened.txt)
  message(FATAL_ERROR "the mail button handed nothing to the system's opener; see ${WORK}/player.log")
endif()
file(READ ${WORK}/opened.txt opened)
set(link "mailto:?to=developer%40example.com&subject=Panel%20test%20%26%20report&body=Sent%20from%20the%20developer%20panels.\n")
if(NOT opened STREQUAL link)
  message(FATAL_ERROR "the system's opener was given\n${opened}\nnot, once,\n${link}")
endif()
check_picture(${WORK}/actions.png ${REFERENCES}/development-build-actions.png)
