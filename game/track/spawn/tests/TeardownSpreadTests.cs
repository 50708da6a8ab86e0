using System.Collections;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Taking a large piece apart never happens in one frame.
    [TestFixture]
    public class TeardownSpreadTests
    {
        TestObjects objects;

        [SetUp]
        public void Begin()
        {
            objects = new TestObjects();
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        GameObject LargePiece(int children, int grandchildren)
        {
            GameObject piece = objects.Make("piece");
            for (int i = 0; i < children; ++i)
            {
                var child = new GameObject("part" + i);
                child.transform.parent = piece.transform;
                for (int j = 0; j < grandchildren; ++j)
                    new GameObject("bit" + j).transform.parent = child.transform;
            }
            return piece;
        }

        static IEnumerator Watched(MonoBehaviour host, IEnumerator routine, System.Action done)
        {
            yield return host.StartCoroutine(routine);
            done();
        }

        int FramesUntilGone(System.Func<GameObject, IEnumerator> teardown, MonoBehaviour host)
        {
            GameObject piece = LargePiece(30, 3);
            bool done = false;
            host.StartCoroutine(Watched(host, teardown(piece), () => done = true));
            int frames = 0;
            while (!done && frames < 500)
            {
                Assert.IsTrue(piece != null, "still standing while the teardown runs");
                Frames.Run(1);
                ++frames;
            }
            Frames.Run(1);
            Assert.IsTrue(done);
            Assert.IsTrue(piece == null);
            return frames;
        }

        [Test]
        public void ChildSpawnerAndSectionTeardownsSpreadOverManyFrames()
        {
            var spawner = objects.Make("spawner").AddComponent<SegmentSpawner>();
            Assert.Greater(FramesUntilGone(spawner.DestroyHierarchyRoutine, spawner), 30);

            var disposer = ScriptableObject.CreateInstance<SectionDisposer>();
            disposer.Init();
            var host = objects.Make("host").AddComponent<CoroutineScheduler>();
            Assert.Greater(FramesUntilGone(disposer.RemoveObjectRoutine, host), 30);
        }
    }
}
