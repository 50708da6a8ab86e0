# Checks of the second track's fork, for the scripts that race it;
# included, it defines functions only.
# The fork after the chase, laid in its turn: its spur comes from the
# fourth lane of the chase before it and ends halfway along the fork, its
# connector leads into the fourth lane of the start after it, as the lane
# network answers for them once both neighbours are linked; then the
# player's racer rides on beside the fork's lay-by to the finish.
function(expect_fork output log)
  expect_once_in_order("${output}" ${log}
    "IndexedChoice: placed RidgeChase at 720, "
    "IndexedChoice: placed RidgeFork at 840, "
    "SpurSpline: Spur4 of RidgeFork comes from lane 3 of RidgeChase\n"
    "SpurSpline: Spur4 of RidgeFork ends at its node 6\n"
    "ConnectorSpline: Connector5 of RidgeFork hands over into lane 3 of RidgeStart\n"
    "second-track the fork at 840: Spur4 comes from lane 3 of RidgeChase at node 12 and ends, Connector5 leads into lane 3 of RidgeStart at node 1 frame [0-9]+\n"
    "second-track the player rides beside the fork's lay-by frame [0-9]+\n"
    "second-track finish 1 Player frame")
endfunction()
