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
            LoaderServices.FrontEndLoad = null;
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

        [Test]
        public void TheLivingLoaderIsTheStartUpLoadersWayToTheFrontEnd()
        {
            LoaderServices.FrontEndLoad = null;
            var loader = new GameObject("loader").AddComponent<LevelLoader>();
            Assert.IsNotNull(LoaderServices.FrontEndLoad, "the loader registers itself as it wakes");
            LogProbe.LogStart();
            LoaderServices.FrontEndLoad("NoSuchLevel", new System.Collections.Generic.List<string> { "Extra" }, true, false);
            Assert.AreEqual("LevelLoader: loading NoSuchLevel", LogProbe.LogEntryMessage(0));
            Assert.IsTrue(loader.loading, "the front end's load is the loader's own routine");
            LogProbe.LogStop();

            // A second loader goes again and leaves the first one registered.
            System.Action<string, System.Collections.Generic.List<string>, bool, bool> registered = LoaderServices.FrontEndLoad;
            LogProbe.LogStart();
            var second = new GameObject("second").AddComponent<LevelLoader>();
            Object.DestroyImmediate(second.gameObject);
            LogProbe.LogStop();
            Assert.AreSame(registered, LoaderServices.FrontEndLoad);

            Object.DestroyImmediate(loader.gameObject);
            Assert.IsNull(LoaderServices.FrontEndLoad, "a loader that is gone is no way to the front end");
        }

        // A launch's cover goes once the level is in when the load is asked
        // to take it down; otherwise it is left to whoever took it.
        [TestCase(true, false)]
        [TestCase(false, true)]
        public void ALoadTakesTheCoverDownOnlyWhenAsked(bool hideAtEnd, bool coveredAfter)
        {
            var loader = new GameObject("loader").AddComponent<LevelLoader>();
            loader.loadingCover = new GameObject("cover");
            loader.Uncover();
            Assert.IsFalse(loader.Covered);
            loader.Cover();
            Assert.IsTrue(loader.Covered);
            LogProbe.LogStart();
            bool ended = false;
            FoundationFixture.RunToEnd(Wait(loader.LoadLevel("NoSuchLevel", true, hideAtEnd), () => ended = true));
            Assert.IsTrue(ended);
            Assert.AreEqual(coveredAfter, loader.Covered);
            Object.DestroyImmediate(loader.loadingCover);
        }

        // Asked to hide first, a load covers the screen itself and, with a level that does not
        // take the cover over, takes it down once in; a cover its caller took
        // stays the caller's; without the flag no cover comes.
        [TestCase(true, false, false)]
        [TestCase(true, true, true)]
        [TestCase(false, false, false)]
        public void HidingFirstCoversTheSwitchAndLeavesNoCoverItTookItself(bool hideFirst, bool callerCovered, bool coveredAfter)
        {
            var loader = new GameObject("loader").AddComponent<LevelLoader>();
            loader.loadingCover = new GameObject("cover");
            loader.Uncover();
            if (callerCovered)
                loader.Cover();
            LogProbe.LogStart();
            bool ended = false;
            bool coveredBeforeTheLoad = false;
            loader.StartCoroutine(Watch(() => coveredBeforeTheLoad |= loader.FullyCovered, () => ended));
            FoundationFixture.RunToEnd(Wait(loader.LoadLevel("NoSuchLevel", hideFirst, false), () => ended = true));
            Assert.IsTrue(ended);
            Assert.AreEqual(hideFirst, coveredBeforeTheLoad);
            Assert.AreEqual(coveredAfter, loader.Covered);
            Object.DestroyImmediate(loader.loadingCover);
        }

        static System.Collections.IEnumerator Watch(System.Action look, System.Func<bool> done)
        {
            while (!done())
            {
                look();
                yield return null;
            }
        }

        static System.Collections.IEnumerator Wait(Coroutine routine, System.Action done)
        {
            yield return routine;
            done();
        }
    }
}
