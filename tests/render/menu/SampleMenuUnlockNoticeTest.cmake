# An unlock notice after a completed mission, in English and German, with
# its prefab and its picture broken.
add_picture_test(render.SampleMenuUnlockNoticeFollowsACompletedMission
  menu/SampleMenuUnlockNotice sample-unlock-notice LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
