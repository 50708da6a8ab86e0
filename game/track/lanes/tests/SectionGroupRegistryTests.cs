using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class SectionGroupRegistryTests
    {
        LaneBuilder build;
        SectionGroupRegistry registry;

        [SetUp]
        public void Begin()
        {
            build = new LaneBuilder();
            registry = ScriptableObject.CreateInstance<SectionGroupRegistry>();
            registry.Init(7, null);
        }

        [TearDown]
        public void End()
        {
            build.DestroyAll();
        }

        List<SplineGroup> Fill(int count)
        {
            var made = new List<SplineGroup>();
            for (int i = 0; i < count; ++i)
            {
                SplineGroup g = build.Group("g" + i, 2, 3, i * 30f);
                registry.Append(g);
                made.Add(g);
            }
            return made;
        }

        [Test]
        public void AppendChainsTheGroupsOldestFirst()
        {
            List<SplineGroup> made = Fill(3);
            Assert.AreSame(made[1], made[0].next);
            Assert.AreSame(made[1], made[2].previous);
            Assert.AreSame(made[2], registry.LastGroup);
            Assert.AreSame(made[0], registry.GetActiveGroup());
            Assert.IsNotNull(GameObject.Find(SectionGroupRegistry.RootName));
        }

        [Test]
        public void TrimDropsTheOldestOnlyAtCapacityAndRetiresItsLanes()
        {
            List<SplineGroup> made = Fill(6);
            registry.Trim();
            Assert.AreEqual(6, registry.Groups.Count);
            Assert.IsFalse(registry.IsRetired(made[0].splines[0]));

            made.AddRange(Fill(1));
            registry.Trim();
            Assert.AreEqual(6, registry.Groups.Count);
            Assert.AreSame(made[1], registry.GetActiveGroup());
            Assert.IsTrue(registry.IsRetired(made[0].splines[0]));
            Assert.IsTrue(registry.IsRetired(made[0].splines[1]));
            Assert.IsFalse(registry.IsRetired(made[1].splines[0]));
        }

        [Test]
        public void TheActiveGroupSkipsADestroyedOldestGroup()
        {
            List<SplineGroup> made = Fill(3);
            Object.DestroyImmediate(made[0].gameObject);
            Assert.AreSame(made[1], registry.GetActiveGroup());
            Object.DestroyImmediate(made[1].gameObject);
            Object.DestroyImmediate(made[2].gameObject);
            Assert.IsNull(registry.GetActiveGroup());
        }

        [Test]
        public void ClearDestroysEveryGroup()
        {
            List<SplineGroup> made = Fill(3);
            registry.Clear(false);
            OrvexEngine.Tests.LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(0, registry.Groups.Count);
            Assert.IsNull(registry.GetActiveGroup());
            Assert.IsTrue(made[0] == null && made[2] == null);
        }
    }
}
