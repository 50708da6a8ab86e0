using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The small parts around section placement: the placed-section chain,
    // the lane linker and the disposer's object removal.
    [TestFixture]
    public class SectionPartsTests
    {
        LaneBuilder build;
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            build = new LaneBuilder();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            build.DestroyAll();
            objects.DestroyAll(true);
        }

        static bool Logged(string text)
        {
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains(text))
                    return true;
            return false;
        }

        [Test]
        public void CollectSummarisesTheMarkedNodesAndClearsEveryVisitedOne()
        {
            var c = new SectionNode { value = 3, number = 30, objectB = objects.Make("b3") };
            var b = new SectionNode { value = 2, number = 20, objectB = objects.Make("b2"), objectC = objects.Make("c2"), next = c };
            var a = new SectionNode { value = 1, number = 10, objectB = objects.Make("b1"), next = b };
            b.Mark(0);
            c.Mark(4);
            Assert.AreEqual(5, c.mark);
            Assert.AreSame(c, a.GetLast());
            Assert.AreEqual(3, a.GetLastValue());

            GameObject b2 = b.objectB;
            SectionNodeSummary summary = SectionNode.Collect(a);
            Assert.AreEqual(2, summary.count);
            CollectionAssert.AreEqual(new[] { 20, 30 }, summary.numbers);
            Assert.AreSame(b2, summary.objects[0]);
            Assert.AreSame(b.objectC, summary.extras[0]);
            Assert.AreEqual(3, summary.lastValue);
            Assert.IsTrue(a.objectB == null && b.objectB == null && c.objectB == null);
            Assert.AreEqual(0, a.number + b.number + c.number);
        }

        [Test]
        public void TheLinkerChainsTheSpawnedPiecesGroups()
        {
            var linker = objects.Make("spawner").AddComponent<SplineLinker>();
            SplineGroup start = build.Group("start", 2, 3, 0f);
            SplineGroup first = build.Group("first", 2, 3, 30f);
            SplineGroup second = build.Group("second", 2, 3, 60f);
            linker.firstGroup = start;
            linker.OnPieceSpawned(null, first.gameObject, first.transform);
            Assert.AreSame(first, start.next);
            linker.OnPieceSpawned(first.gameObject, second.gameObject, second.transform);
            Assert.AreSame(second, first.next);
            Assert.AreSame(first, second.previous);

            GameObject bare = objects.Make("bare");
            linker.OnPieceSpawned(bare, second.gameObject, second.transform);
            Assert.IsTrue(Logged("piece bare has no lane group"));
            Assert.AreSame(first, second.previous);
        }

        [Test]
        public void APieceTheLinkerSeesAgainForgetsItsOldSuccessorAndAFreshOneGetsItsLanes()
        {
            var linker = objects.Make("spawner").AddComponent<SplineLinker>();
            SplineGroup a = build.Group("a", 2, 3, 0f);
            SplineGroup b = build.Group("b", 2, 3, 30f);
            SplineGroup c = build.Group("c", 2, 3, 60f);
            linker.OnPieceSpawned(a.gameObject, b.gameObject, b.transform);
            linker.OnPieceSpawned(b.gameObject, c.gameObject, c.transform);
            b.nextNotified = true;
            // b comes back from the pool after c: the newest piece has nothing after it.
            linker.OnPieceSpawned(c.gameObject, b.gameObject, b.transform);
            Assert.AreSame(b, c.next);
            Assert.IsFalse(b.HasNext());
            Assert.IsFalse(b.nextNotified);

            SplineGroup fresh = build.Group("fresh", 2, 3, 90f);
            fresh.splines.Clear();
            linker.OnPieceSpawned(b.gameObject, fresh.gameObject, fresh.transform);
            Assert.AreEqual(2, fresh.splines.Count, "lanes collected before their start");
            Assert.AreEqual(1, fresh.GetSpline(1).id);
        }

        [Test]
        public void RendererAndMeshReleaseWalkTwentyObjectsAFrameLeavingMarkedOnesOut()
        {
            var disposer = ScriptableObject.CreateInstance<SectionDisposer>();
            GameObject section = objects.Make("section");
            for (int i = 0; i < 44; ++i)
                new GameObject("part" + i).transform.parent = section.transform;
            // Walked too, these would add a third pause.
            var kept = new GameObject(SectionDisposer.MarkerName);
            kept.transform.parent = section.transform;
            for (int i = 0; i < 30; ++i)
                new GameObject("inside" + i).transform.parent = kept.transform;

            foreach (IEnumerator routine in new[] { disposer.RendererReleaseRoutine(section), disposer.MeshReleaseRoutine(section) })
            {
                int pauses = 0;
                while (routine.MoveNext())
                    ++pauses;
                Assert.AreEqual(2, pauses, "45 objects: pauses before the 21st and the 41st");
            }
            Object.DestroyImmediate(disposer);
        }

        static IEnumerator Watched(IEnumerator routine, System.Action done)
        {
            while (routine.MoveNext())
                yield return routine.Current;
            done();
        }

        [Test]
        public void ObjectRemovalMovesThePoolsMarkedChildrenToTheHolder()
        {
            var disposer = ScriptableObject.CreateInstance<SectionDisposer>();
            disposer.Init();
            GameObject section = objects.Make("section");
            var kept = new GameObject(SectionDisposer.MarkerName);
            kept.transform.parent = section.transform;
            var pool = new GameObject("CoinPool");
            pool.transform.parent = section.transform;
            var coin = new GameObject("coin");
            coin.transform.parent = pool.transform;
            var pooled = new GameObject(SectionDisposer.MarkerName);
            pooled.transform.parent = pool.transform;
            Assert.IsTrue(SectionDisposer.IsMarkedObject(kept));

            var host = objects.Make("host").AddComponent<CoroutineScheduler>();
            bool done = false;
            host.StartCoroutine(Watched(disposer.RemoveObjectRoutine(section), () => done = true));
            Assert.IsTrue(Frames.RunUntil(() => done, 50));
            Frames.Run(1);
            Assert.IsTrue(section == null, "the section is destroyed");
            Assert.IsTrue(pool == null, "the pool object is destroyed");
            Assert.IsTrue(coin == null, "an unmarked child is removed first");
            Assert.IsTrue(pooled != null, "a marked child of the pool is kept");
            Assert.AreSame(disposer.Holder.transform, pooled.transform.parent);
            Object.DestroyImmediate(pooled);
        }
    }
}
