using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The menu's race launch the start scene places: its race level is the
    // data's, and it goes with its object.
    [TestFixture]
    public class RaceLaunchSetupTests
    {
        IRaceLaunchServices saved;
        GameObject holder;

        [SetUp]
        public void SetUp()
        {
            saved = RaceLaunchServices.Current;
            RaceLaunchServices.Current = null;
            holder = new GameObject("Persistent");
            holder.SetActive(false);
            LogProbe.LogStart();
        }

        [TearDown]
        public void TearDown()
        {
            LogProbe.LogStop();
            if (holder != null)
                OrvexEngine.Object.DestroyImmediate(holder);
            RaceLaunchServices.Current = saved;
        }

        [Test]
        public void ThePlacedSetUpLaunchesTheLevelTheDataNames()
        {
            holder.AddComponent<RaceLaunchSetup>().raceLevel = "SomeRace";
            holder.SetActive(true);
            var launch = RaceLaunchServices.Current as LevelRaceLaunch;
            Assert.IsNotNull(launch);
            Assert.AreEqual("SomeRace", launch.LevelToLoad());
            OrvexEngine.Object.DestroyImmediate(holder);
            holder = null;
            Assert.IsNull(RaceLaunchServices.Current, "the launch goes with its set-up");
        }

        [Test]
        public void NoLevelIsNamedOnceAndSetsNoLaunch()
        {
            holder.AddComponent<RaceLaunchSetup>();
            holder.SetActive(true);
            Assert.IsNull(RaceLaunchServices.Current);
            int named = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).StartsWith("RaceLaunchSetup: no race level", System.StringComparison.Ordinal))
                    ++named;
            Assert.AreEqual(1, named);
        }
    }
}
