using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // A straight lane spline along +z: a node every ten units from z = 0.
    public sealed class TestTrackSpline : ITrackSpline
    {
        sealed class Node : ITrackNode
        {
            public Transform transform;
            public TestTrackSpline spline;
            public Transform NodeTransform { get { return transform; } }
            public ITrackSpline Spline { get { return spline; } }
        }

        public const float NodeSpacing = 10f;
        readonly List<Node> nodes = new List<Node>();
        public int lane = 1;

        public TestTrackSpline(int nodeCount, float x)
        {
            for (int i = 0; i < nodeCount; ++i)
            {
                GameObject go = RaceFixture.Make("node" + i);
                go.transform.position = new Vector3(x, 0f, i * NodeSpacing);
                nodes.Add(new Node { transform = go.transform, spline = this });
            }
        }

        public int LaneIndex { get { return lane; } }

        public ITrackNode Next(ITrackNode node)
        {
            int i = nodes.IndexOf((Node)node);
            return i >= 0 && i + 1 < nodes.Count ? nodes[i + 1] : null;
        }

        public ITrackNode Previous(ITrackNode node)
        {
            int i = nodes.IndexOf((Node)node);
            return i > 0 ? nodes[i - 1] : null;
        }

        public void NearestSegment(Vector3 position, out ITrackNode first, out ITrackNode second, out Vector3 point)
        {
            int i = Mathf.Clamp(Mathf.FloorToInt(position.z / NodeSpacing), 0, nodes.Count - 2);
            first = nodes[i];
            second = nodes[i + 1];
            float z = Mathf.Clamp(position.z, i * NodeSpacing, (i + 1) * NodeSpacing);
            point = new Vector3(nodes[i].transform.position.x, 0f, z);
        }
    }

    // The track streamed in: one spline for every transform.
    public sealed class TestTrackStreamer : ITrackStreamer
    {
        public ITrackSpline spline;
        public bool active = true;
        public int segments = 1;

        public int LoadedSegmentCount { get { return segments; } }
        public bool IsActive(ITrackSpline candidate) { return active && candidate == spline; }
        public ITrackSpline FindSpline(Transform transform) { return spline; }
    }
}
