using System;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A lane follower on a straight three-lane track along +z: lanes 2 units
    // apart, the racer placed at its lane plus the offset of each move.
    public sealed class TestLaneFollower : MonoBehaviour, ILaneFollower, ILanePlacement
    {
        public const float LaneWidth = 2f;

        public bool ready = true;
        public bool stopped;
        public bool onTrack = true;
        public int lane = 1;
        public int laneCount = 3;
        public bool refuseChange;
        public float speed;
        public bool speedLocked;
        public float minimum, maximum;
        public float distance;
        public Vector3 lastOffset;
        public int moves;
        public int attaches;
        public object segment = "segment";

        public bool Ready { get { return ready; } }
        public bool Stopped { get { return stopped; } set { stopped = value; } }
        public bool OnTrack { get { return onTrack; } }
        public int LaneIndex { get { return onTrack ? lane : -1; } }
        public object CurrentSegment { get { return segment; } }
        public Transform FollowerTransform { get { return transform; } }
        public float SetSpeedValue { get { return speed; } }

        public bool CanChangeLane(bool toLeft)
        {
            return ready && (toLeft ? lane > 0 : lane < laneCount - 1);
        }

        public bool ChangeLane(bool toLeft)
        {
            if (refuseChange || !CanChangeLane(toLeft))
                return false;
            lane += toLeft ? -1 : 1;
            return true;
        }

        public void SetSpeed(float value, bool locked)
        {
            if (speedLocked)
                return;
            speed = value;
            speedLocked = locked;
        }

        public void SetSpeedBounds(float min, float max)
        {
            minimum = min;
            maximum = max;
        }

        public void Move(Vector3 offset, Vector3 secondOffset, Action<bool> done)
        {
            if (!stopped && running)
                distance += speed * Time.deltaTime;
            lastOffset = offset;
            ++moves;
            PlaceOnTrack(offset);
            if (done != null)
                done(true);
        }

        public void AttachToCurrentSection()
        {
            ++attaches;
            onTrack = true;
        }

        // The track's nodes lie NodeLength apart along the distance.
        public const float NodeLength = 10f;
        public bool running = true;
        public float targetSpeed;
        public bool attaching = true;
        public Vector3 trackPosition;
        public int applied;

        public void SetRunning(bool value)
        {
            running = value;
            if (!value)
                targetSpeed = speed / 2f;
        }

        public void ApplySpeed()
        {
            targetSpeed = speed;
            ++applied;
        }

        public float GetSegmentFraction() { return distance / NodeLength - NodeIndex; }
        public int NodeIndex { get { return Mathf.FloorToInt(distance / NodeLength); } }
        public int LaneCount { get { return laneCount; } }

        public void PlaceOnLane(int laneIndex, int nodeIndex, int steps, float at)
        {
            lane = laneIndex;
            distance = (nodeIndex + steps + at) * NodeLength;
            PlaceOnTrack(Vector3.zero);
        }

        void PlaceOnTrack(Vector3 offset)
        {
            transform.position = new Vector3((lane - 1) * LaneWidth, 0f, distance) + offset;
        }

        public float CurrentSpeed { get { return speed; } }
        public float startSpeed;
        public int offsetClears;
        public TestLaneFollower followed;

        public void ResetSpeed(float value)
        {
            speed = targetSpeed = startSpeed = value;
        }

        // Straight along the object's forward direction.
        public float Advance(Vector3 offset)
        {
            float covered = running ? speed * Time.deltaTime : 0f;
            distance += covered;
            transform.position += transform.forward * covered;
            lastOffset = offset;
            ++moves;
            return covered;
        }

        public void FollowTrackOf(ILanePlacement other)
        {
            followed = (TestLaneFollower)other;
            lane = followed.lane;
            distance = followed.distance;
            transform.position = followed.transform.position;
        }

        public void ClearOffsets()
        {
            ++offsetClears;
        }

        public void TakeLaneOf(ILanePlacement other, Vector3 position)
        {
            var source = (TestLaneFollower)other;
            lane = source.lane;
            distance = source.distance;
            targetSpeed = source.targetSpeed;
            trackPosition = position;
            attaching = false;
        }
    }
}
