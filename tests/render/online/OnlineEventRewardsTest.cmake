# The online game's timed event reward: the winter sprint raced, its result
# read from the event's board on the local cloud once it ended, and its
# reward row taken once; included by tests/render/CMakeLists.txt.
add_online_game_test(render.OnlineEventResultsShowTheEndedEventsRewardRow online-event-rewards OnlineEventRewards
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>)
