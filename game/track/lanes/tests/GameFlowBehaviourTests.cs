using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class GameFlowBehaviourTests
    {
        // Each load takes a few frames and notes when it starts and ends.
        sealed class RecordingLoads : ILevelLoads
        {
            readonly MonoBehaviour host;
            readonly List<string> trace;

            public RecordingLoads(MonoBehaviour host, List<string> trace)
            {
                this.host = host;
                this.trace = trace;
            }

            object Run(string what, int frames)
            {
                trace.Add(what);
                return host.StartCoroutine(Frames(what + " done", frames));
            }

            IEnumerator Frames(string done, int frames)
            {
                for (int i = 0; i < frames; ++i)
                    yield return null;
                trace.Add(done);
            }

            public object LoadSingle(string levelName) { return Run("load " + levelName, 2); }
            public object LoadAdditive(string levelName) { return Run("add " + levelName, 1); }
            public object UnloadUnusedAssets() { return Run("unload", 1); }
        }

        readonly TestObjects objects = new TestObjects();
        readonly List<string> trace = new List<string>();
        GameFlowBehaviour flow;
        ILevelLoads savedLevels;

        [SetUp]
        public void Begin()
        {
            trace.Clear();
            LaneServices.Reset();
            flow = objects.Make("flow").AddComponent<GameFlowBehaviour>();
            savedLevels = GameFlowBehaviour.Levels;
            GameFlowBehaviour.Levels = new RecordingLoads(objects.Make("loads").AddComponent<CoroutineScheduler>(), trace);
        }

        [TearDown]
        public void End()
        {
            GameFlowBehaviour.Levels = savedLevels;
            LaneServices.Reset();
            objects.DestroyAll(true);
            Frames.Run(1);
        }

        IEnumerator Fade(string what)
        {
            trace.Add(what + " start");
            yield return null;
            yield return null;
            trace.Add(what + " end");
        }

        void RunUntilDone(string last)
        {
            Assert.IsTrue(Frames.RunUntil(() => trace.Contains(last), 50), "never reached " + last);
            Frames.Run(3);
        }

        [Test]
        public void ASwitchWithoutFadesGoesThroughTheIntermediateLevel()
        {
            LaneServices.FadeBeginRoutine = () => Fade("fade in");
            LaneServices.FadeEndRoutine = () => Fade("fade out");
            flow.SwitchLevel("Track", false, false);
            RunUntilDone("load Track done");
            CollectionAssert.AreEqual(new[]
            {
                "load " + GameFlowBehaviour.IntermediateLevel, "load " + GameFlowBehaviour.IntermediateLevel + " done",
                "unload", "unload done", "load Track", "load Track done"
            }, trace);
        }

        [Test]
        public void AFadeBeforeEndsBeforeTheIntermediateLevelStarts()
        {
            LaneServices.FadeBeginRoutine = () => Fade("fade in");
            LaneServices.FadeEndRoutine = () => Fade("fade out");
            flow.SwitchLevelWithAdditives("Track", new[] { "Sky", "Props" }, true, true);
            RunUntilDone("fade out end");
            CollectionAssert.AreEqual(new[]
            {
                "fade in start", "fade in end",
                "load " + GameFlowBehaviour.IntermediateLevel, "load " + GameFlowBehaviour.IntermediateLevel + " done",
                "unload", "unload done",
                "load Track", "add Sky", "add Props", "add Sky done", "add Props done", "load Track done",
                "fade out start", "fade out end"
            }, trace);
        }

        // Once the fade has covered the screen the level loader's cover says
        // the switch is loading; a level without a race takes it down once
        // it is in, a race level leaves it to its session.
        [TestCase(false)]
        [TestCase(true)]
        public void ACoveredSwitchSaysItIsLoadingUntilTheLevelIsIn(bool raceLevel)
        {
            var loader = objects.Make("loader").AddComponent<LevelLoader>();
            loader.loadingCover = objects.Make("loading cover");
            loader.Uncover();
            RaceSession session = null;
            try
            {
                LaneServices.FadeBeginRoutine = () => Fade("fade in");
                LaneServices.FadeEndRoutine = () => Fade("fade out");
                flow.SwitchLevel("Track", true, true);
                Frames.Run(1);
                Assert.IsFalse(loader.Covered, "not before the fade has covered the screen");
                Assert.IsTrue(Frames.RunUntil(() => trace.Contains("load Track"), 50));
                Assert.IsTrue(loader.Covered, "loading");
                if (raceLevel)
                    session = RaceSessionTests.MakeSession();
                RunUntilDone("fade out end");
                Assert.AreEqual(raceLevel, loader.Covered, raceLevel ? "the race's session takes it down" : "gone once the level is in");
            }
            finally
            {
                if (session != null)
                    Object.DestroyImmediate(session.gameObject);
                Object.DestroyImmediate(loader.gameObject);
            }
        }

        [Test]
        public void TheHooksDoNothingInTheBase()
        {
            GameObject piece = objects.Make("piece");
            flow.OnPieceSpawned(null, piece, piece.transform);
            flow.SetSeed(7);
            Assert.IsTrue(piece != null);
        }
    }
}
