using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Sections of parallel lanes made in code: lane k's node j stands at
    // (k * 4, 0, z0 + j * 10).
    public sealed class LaneBuilder
    {
        readonly TestObjects objects = new TestObjects();

        public SplineGroup Group(string name, int lanes, int nodesPerLane, float z0)
        {
            return Group<SplineGroup>(name, lanes, nodesPerLane, z0);
        }

        public T Group<T>(string name, int lanes, int nodesPerLane, float z0) where T : SplineGroup
        {
            GameObject root = objects.Make(name);
            var group = root.AddComponent<T>();
            for (int k = 0; k < lanes; ++k)
                Lane<Spline>(group, k, nodesPerLane, z0);
            group.CollectSplines();
            return group;
        }

        public TLane Lane<TLane>(SplineGroup group, int id, int nodeCount, float z0) where TLane : Spline
        {
            var laneObject = new GameObject("Lane" + (id + 1));
            laneObject.transform.parent = group.transform;
            var lane = laneObject.AddComponent<TLane>();
            lane.id = id;
            lane.group = group;
            var added = new List<SplineNode>();
            for (int j = 0; j < nodeCount; ++j)
            {
                var nodeObject = new GameObject("Node" + (j + 1));
                nodeObject.transform.parent = laneObject.transform;
                nodeObject.transform.position = new Vector3(id * 4f, 0f, z0 + j * 10f);
                var node = nodeObject.AddComponent<SplineNode>();
                node.spline = lane;
                node.number = j + 1;
                added.Add(node);
            }
            lane.AppendNodes(added);
            return lane;
        }

        public void DestroyAll()
        {
            objects.DestroyAll(true);
        }
    }
}
