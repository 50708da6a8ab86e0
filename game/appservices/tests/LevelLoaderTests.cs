using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class LevelLoaderTests
    {
        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (LevelLoader.Exists)
                Object.DestroyImmediate(LevelLoader.Instance.gameObject);
        }

        [Test]
        public void ALevelThatCannotLoadStillEndsTheRoutineItsCallerWaitsFor()
        {
            var loader = new GameObject("loader").AddComponent<LevelLoader>();
            LogProbe.LogStart();
            bool ended = false;
            FoundationFixture.RunToEnd(Wait(loader.LoadLevel("NoSuchLevel", true, false), () => ended = true));
            Assert.IsTrue(ended);
            Assert.IsFalse(loader.loading);
        }

        static System.Collections.IEnumerator Wait(Coroutine routine, System.Action done)
        {
            yield return routine;
            done();
        }
    }
}
