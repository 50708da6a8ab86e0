using System;
using System.Collections.Generic;
using OrvexEngine;

namespace BuilderTests
{
    [Serializable]
    public class Slot
    {
        public int size = 7;
        public int used;
    }

    [Serializable]
    public class Placement
    {
        public string name;
        public int state = 4;
        public float weight = 0.5f;
        public List<Slot> slots = new List<Slot>();
    }

    // Lists a description grows, an array and a list of class entries.
    public class PlacementList : MonoBehaviour
    {
        public int count = 3;
        public Placement[] placements = new Placement[0];
        public List<Placement> more = new List<Placement>();
    }
}
