using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The content catalogue's worlds and levels as the globe tests need them.
    public sealed class TestGlobeLevel : IGlobeLevel
    {
        public string Id { get; set; }
        public int Kind { get; set; }
        public int AnchorIndex { get; set; }
    }

    public sealed class TestGlobeWorld : IGlobeWorld
    {
        public string Id { get; set; }
        public string ItemId { get; set; }
        public string BundleName { get; set; }
        public IList<IGlobeLevel> Levels { get; set; }

        public static List<IGlobeWorld> Many(int count)
        {
            var worlds = new List<IGlobeWorld>();
            for (int i = 0; i < count; ++i)
                worlds.Add(new TestGlobeWorld { Id = "w" + i, BundleName = "world" + i, Levels = new List<IGlobeLevel>() });
            return worlds;
        }
    }

    // A level marker that records its set-up.
    public sealed class TestLevelMarker : MonoBehaviour, ILevelMarker
    {
        public IGlobeLevel level;
        public void SetUp(IGlobeLevel level, Object settingA, Object settingB) { this.level = level; }
    }
}
