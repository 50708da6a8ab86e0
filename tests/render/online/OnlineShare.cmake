# Runs the whole game headless against the local cloud over TLS and shares
# from the menu's share popup (the game's share panel): its video row opens
# the cloud's sharing screen with the game's post, its preview the video's
# picture from the cloud's content host (a copy of the game's Raw folder,
# as `make play` serves it). Shared
# (content/menu/inputs/play-cloud-share.txt): the Twitter switch signs in with the
# device's account from the cloud's sandbox, the share button shows and
# posts to the cloud's Twitter once, the success banner follows and the
# panel's video row reads as shared; the menu below hears none of the
# screen's taps and the network's keys stay out of the log. Shared to
# Facebook (play-cloud-share-facebook.txt): its switch signs in with the
# sandbox's Graph login, the share asks the publishing the sandbox grants
# and posts the game's link to the cloud's Graph feed once, nothing to
# Twitter, and the run's Graph token stays out of the log. The popup's
# own Facebook row (play-cloud-share-panel-facebook.txt): it logs in, the
# log-in's reward is granted and shown once, the share card is drawn and
# its message posted to the cloud's feed once, behind a cancellable wait,
# the thanks on top of the reward (a picture), the row shared after them (a
# picture), nothing warned of; the next start on that home and cloud
# keeps the log-in, with the cloud's token of the first. Its Twitter row
# (play-cloud-share-panel-twitter.txt) posts the share card with its
# picture to the cloud's Twitter once. Closed
# unshared, in German (play-cloud-share-close.txt): nothing is posted and
# the row is offered again.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P OnlineShare.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The cloud's content host serves a copy of the game's own Raw folder, as
# `make play` does: the shared video's picture comes from there.
file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/content)

# An empty input: the run plays no input. The home's tutorial is done: a
# fresh save's menu shows no share button while the tutorial runs.
function(run_share what language input frames log)
  seed_finished_tutorial(${WORK}/home-${what})
  set(options ${ARGN})
  if(input)
    list(PREPEND options --input ${input})
  endif()
  run_online_player(${WORK}/cloud-${what} ENV LOCAL_CLOUD_CONTENT=${WORK}/content
    PLAYER_ENV LANGUAGE=${language} ORVEX_DATA_HOME=${WORK}/home-${what} FRAMES ${frames} OPTIONS ${options})
  check_online_run("${what}" ${log} "${result}" "${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The cloud's requests of a run, "METHOD path status" a line.
# The cloud's trace of a run but the start-up's own Twitter friends check
# (the game's plug-in, once after the load steps), which must be there.
function(cloud_requests what out)
  file(READ ${WORK}/cloud-${what}/cloud.out requests)
  string(REGEX MATCHALL "GET /twitter/1/friends/ids.json 200\n" checks "${requests}")
  list(LENGTH checks count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the start-up checked the Twitter friends ${count} times, not once; see ${WORK}/cloud-${what}/cloud.out")
  endif()
  string(REPLACE "GET /twitter/1/friends/ids.json 200\n" "" requests "${requests}")
  set(${out} "${requests}" PARENT_SCOPE)
endfunction()

# Shared: the banner is up from the answer on (a local round trip) for two
# seconds; its picture is taken where a prompt answer leaves it up. Each
# picture counts from the line that says its screen is there (the input's
# after lines: the menu, the popup, the sharing screen, the sharing's end).
screenshot_arguments(shots sample-online-share panel:77@2 screen:56@3 switched:176@3 banner:82@4 shared:242@4)
run_share(shared en ${INPUTS}/play-cloud-share.txt 1800 ${WORK}/shared.log ${shots})
expect_once_in_order("${output}" ${WORK}/shared.log
  "clip press frame [0-9]+\n"
  "sample-game panel share opened\n"
  "updateButtonforService: Facebook logged off\n"
  "updateButtonforService: Twitter logged off\n"
  "Halvery sharing screen opened\n"
  "Halvery sharing screen shown\n"
  "updateButtonforService: Twitter logged in\n"
  "Posting to services: Twitter\n"
  "Halvery sharing started\n"
  "SocialSharePanel: uploading Sample Racer to \n"
  "Halvery sharing finished: Twitter 1\n"
  "SharingView - dealloc\n")
cloud_requests(shared requests)
expect_once_in_order("${requests}" ${WORK}/cloud-shared/cloud.out "GET /api/bundles/share/video.png 200\n"
  "POST /twitter/1.1/statuses/update.json 200\n")
if(requests MATCHES "/graph/")
  message(FATAL_ERROR "the Twitter share reached the cloud's Graph; see ${WORK}/cloud-shared/cloud.out")
endif()
file(READ ${WORK}/cloud-shared/social-sandbox.json sandbox)
string(JSON secret GET "${sandbox}" info TwitterConsumerSecret)
string(JSON key GET "${sandbox}" info TwitterConsumerKey)
# The screen's images go up to the device as they are: no conversion
# warned of.
expect_none(${WORK}/shared.log "${secret}" "${key}" "oauth_signature" "sample-game panel [a-z ]+ opened, offered"
  "\\[ERROR\\]" "Halvery sharing screen: no image" "no native support for texture format" "no preview picture"
  "the preview download is not a picture")
# The banner's two seconds start when the local cloud's answer arrives,
# which the fixed clock does not wait for: its picture is stored, not
# compared.
if(MODE STREQUAL "refresh")
  check_picture(${WORK}/sample-online-share-banner.png ${REFERENCES}/sample-online-share-banner.png)
endif()
foreach(name panel screen switched shared)
  check_picture(${WORK}/sample-online-share-${name}.png ${REFERENCES}/sample-online-share-${name}.png)
endforeach()

# Shared to Facebook: signed in through the sandbox's Graph login, posted
# to the cloud's feed once.
screenshot_arguments(shots sample-online-share switched-facebook:176@3)
run_share(facebook en ${INPUTS}/play-cloud-share-facebook.txt 1800 ${WORK}/facebook.log ${shots})
expect_once_in_order("${output}" ${WORK}/facebook.log
  "sample-game panel share opened\n"
  "updateButtonforService: Facebook logged off\n"
  "Halvery sharing screen opened\n"
  "Halvery sharing screen shown\n"
  "FacebookService Logged In \\(state changed to: [0-9]+\\)\n"
  "updateButtonforService: Facebook logged in\n"
  "Posting to services: Facebook\n"
  "Video sharing is not currently implemented. Sharing basic link instead...\n"
  "Halvery sharing started\n"
  "SocialSharePanel: uploading Sample Racer to \n"
  "Halvery sharing finished: Facebook 1\n"
  "SharingView - dealloc\n")
cloud_requests(facebook requests)
expect_once_in_order("${requests}" ${WORK}/cloud-facebook/cloud.out "GET /graph/me 200\n" "POST /graph/me/feed 200\n")
if(requests MATCHES "/twitter/")
  message(FATAL_ERROR "the Facebook share reached the cloud's Twitter; see ${WORK}/cloud-facebook/cloud.out")
endif()
file(READ ${WORK}/cloud-facebook/social-sandbox.json sandbox)
string(JSON token GET "${sandbox}" dialogs facebook.login accessToken)
expect_none(${WORK}/facebook.log "${token}" "access_token" "updateButtonforService: Twitter logged in"
  "\\[ERROR\\]" "\\[WARNING\\] \\(FacebookService\\)" "Halvery sharing screen: no image")
check_picture(${WORK}/sample-online-share-switched-facebook.png ${REFERENCES}/sample-online-share-switched-facebook.png)

# The popup's own Facebook row, then a start again on that home and cloud.
screenshot_arguments(shots sample-online-share panel-facebook-shared:30@4 panel-facebook-done:130@4)
run_share(panel en ${INPUTS}/play-cloud-share-panel-facebook.txt 2400 ${WORK}/panel.log ${shots})
expect_once_in_order("${output}" ${WORK}/panel.log
  "sample-game panel share opened\n"
  "SocialSharePanel: Facebook share pressed\n"
  "FacebookFlow: login answer {\"is_logged_in\":true}\n"
  "SocialLoginReward: social_reward granted\n"
  "SocialSharePanel: card background background\n"
  "sample-game panel cancellable wait opened\n"
  "FacebookFlow: the client takes no photo: posting the message to the feed\n"
  "FacebookFlow: shared {\"id\":\"post-1\"}\n"
  "sample-game panel cancellable wait closed accepted\n")
expect_no_complaints_but("the share popup's Facebook row" "start-up: loading complete" ${WORK}/panel.log)
expect_none(${WORK}/panel.log "no native support for texture format" "Unsupported image format")
cloud_requests(panel requests)
expect_once_in_order("${requests}" ${WORK}/cloud-panel/cloud.out "GET /graph/me 200\n" "POST /graph/me/feed 200\n")
foreach(name panel-facebook-shared panel-facebook-done)
  check_picture(${WORK}/sample-online-share-${name}.png ${REFERENCES}/sample-online-share-${name}.png)
endforeach()
run_share(panel en "" 900 ${WORK}/panel-again.log)
expect_once_in_order("${output}" ${WORK}/panel-again.log "FacebookFlow: 2 friends, 0 playing\n")
expect_no_complaints_but("the start after the Facebook log-in" "start-up: loading complete" ${WORK}/panel-again.log)
expect_none(${WORK}/panel-again.log "SocialLoginReward: social_reward granted")

# The popup's own Twitter row: the device's account posts the share card,
# a picture with its status, to the cloud's Twitter once behind a
# cancellable wait; the thanks follows (a picture) and the row reads as
# shared after it (a picture), nothing complained of.
screenshot_arguments(shots sample-online-share panel-twitter-shared:30@4 panel-twitter-done:80@4)
run_share(twitter en ${INPUTS}/play-cloud-share-panel-twitter.txt 2400 ${WORK}/twitter.log ${shots})
expect_once_in_order("${output}" ${WORK}/twitter.log
  "sample-game panel share opened\n"
  "SocialSharePanel: card background background\n"
  "sample-game panel cancellable wait opened\n"
  "\\[SUCCESS!\\] Created Tweet with ID: 9001\n"
  "sample-game panel message opened\n"
  "sample-game panel cancellable wait closed accepted\n")
expect_no_complaints_but("the share popup's Twitter row" "start-up: loading complete" ${WORK}/twitter.log)
cloud_requests(twitter requests)
expect_once_in_order("${requests}" ${WORK}/cloud-twitter/cloud.out
  "POST /twitter/1.1/statuses/update_with_media.json 200\n")
foreach(name panel-twitter-shared panel-twitter-done)
  check_picture(${WORK}/sample-online-share-${name}.png ${REFERENCES}/sample-online-share-${name}.png)
endforeach()

# Closed unshared, in German: every network cancelled, nothing posted, the
# popup closed after.
screenshot_arguments(shots sample-online-share panel-de:77@2 screen-de:56@3 closed-de:82@4)
run_share(closed de ${INPUTS}/play-cloud-share-close.txt 1800 ${WORK}/closed.log ${shots})
expect_once_in_order("${output}" ${WORK}/closed.log
  "sample-game panel share opened\n"
  "Halvery sharing screen opened\n"
  "Halvery sharing screen shown\n"
  "Halvery sharing finished: Facebook 0, Twitter 0\n"
  "SharingView - dealloc\n")
expect_none(${WORK}/closed.log "Halvery sharing started" "SocialSharePanel: uploading" "Posting to services"
  "\\[ERROR\\]" "no native support for texture format")
cloud_requests(closed requests)
if(requests MATCHES "/twitter/|/graph/")
  message(FATAL_ERROR "the closed screen reached the cloud's networks; see ${WORK}/cloud-closed/cloud.out")
endif()
foreach(name panel-de screen-de closed-de)
  check_picture(${WORK}/sample-online-share-${name}.png ${REFERENCES}/sample-online-share-${name}.png)
endforeach()
