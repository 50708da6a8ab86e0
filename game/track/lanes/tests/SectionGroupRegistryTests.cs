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
        public void RebuildsRequestedTogetherAppendInRequestOrderEvenWhenTheLaterCopyIsQuicker()
        {
            List<SplineGroup> made = Fill(4);
            var objects = new TestObjects();
            try
            {
                objects.Make("host").AddComponent<CoroutineScheduler>();
                // With four groups the copy goes a level per run: the three-lane
                // template takes many more frames than the one-lane one.
                SplineGroup slow = build.Group("slow", 3, 2, 200f);
                SplineGroup quick = build.Group("quick", 1, 2, 300f);
                int slowFrames = CopyFrames(slow.transform, objects);
                int quickFrames = CopyFrames(quick.transform, objects);
                Assert.Less(quickFrames, slowFrames, "the later copy alone takes fewer frames");
                GameObject first = objects.Make("first");
                GameObject second = objects.Make("second");
                int finished = 0;
                CoroutineScheduler.Instance.StartCoroutine(Counted(registry.RebuildRoutine(slow.transform, first, first.transform, 1), () => ++finished));
                CoroutineScheduler.Instance.StartCoroutine(Counted(registry.RebuildRoutine(quick.transform, second, second.transform, 2), () => ++finished));
                Assert.IsTrue(Frames.RunUntil(() => finished == 2, 200));
                Assert.AreEqual(6, registry.Groups.Count);
                Assert.AreEqual(new[] { 1, 2 }, new[] { registry.Groups[4].groupValue, registry.Groups[5].groupValue });
                Assert.AreSame(first, registry.Groups[4].sectionObject);
                Assert.AreSame(registry.Groups[5], registry.Groups[4].next);
                Assert.AreSame(made[3].next, registry.Groups[4]);
            }
            finally
            {
                objects.DestroyAll(true);
            }
        }

        // The frames a copy of the template takes alone, at the depth the
        // rebuilds copy to; the copy is destroyed.
        int CopyFrames(Transform template, TestObjects objects)
        {
            GameObject target = objects.Make("measured_" + template.name);
            bool done = false;
            CoroutineScheduler.Instance.StartCoroutine(Counted(registry.CopyRoutine(template, target.transform, 1, 1, 50, 0, 0), () => done = true));
            int frames = 0;
            while (!done && frames < 200)
            {
                Frames.Run(1);
                ++frames;
            }
            Assert.IsTrue(done, "the copy of " + template.name + " ends");
            Object.DestroyImmediate(target);
            return frames;
        }

        // A level switch takes the copy's target with its level between two
        // frames of the copy: the copy touches nothing of it and gives the
        // template its children back.
        [Test]
        public void ACopyWhoseTargetGoesBetweenFramesEndsQuietly()
        {
            var objects = new TestObjects();
            try
            {
                SplineGroup template = build.Group("template", 2, 3, 0f);
                GameObject target = objects.Make("target");
                System.Collections.IEnumerator copy = registry.CopyRoutine(template.transform, target.transform, 2, 1, 50, 0, 0);
                Assert.IsTrue(copy.MoveNext(), "the copy waits for the end of its first frame");
                Object.DestroyImmediate(target);
                Assert.DoesNotThrow(() => { while (copy.MoveNext()) { } });
                Assert.AreEqual(2, template.transform.childCount, "the template has its lanes back");
            }
            finally
            {
                objects.DestroyAll(true);
            }
        }

        static System.Collections.IEnumerator Counted(System.Collections.IEnumerator routine, System.Action done)
        {
            while (routine.MoveNext())
                yield return routine.Current;
            done();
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
