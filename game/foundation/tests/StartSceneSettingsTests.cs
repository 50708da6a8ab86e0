using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The start scene's settings the foundation reads: the text pack's
    // address and a fixed start of the game's clock from the variable the
    // data names.
    [TestFixture]
    public class StartSceneSettingsTests
    {
        const string ClockVariable = "START_SCENE_SETTINGS_TESTS_CLOCK";

        string savedUrl;
        Func<DateTime> savedNow;
        GameObject holder;

        [SetUp]
        public void SetUp()
        {
            savedUrl = GameUtility.TextPackUrl;
            savedNow = GameClock.Now;
            holder = new GameObject("Persistent");
            holder.SetActive(false);
            LogProbe.LogStart();
        }

        [TearDown]
        public void TearDown()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(holder);
            Environment.SetEnvironmentVariable(ClockVariable, null);
            GameUtility.TextPackUrl = savedUrl;
            GameClock.Now = savedNow;
        }

        [Test]
        public void TheTextPackComesFromTheAddressTheDataGives()
        {
            holder.AddComponent<TextPackSource>().url = "http://127.0.0.1:9/texts/textpack.zip";
            holder.SetActive(true);
            Assert.AreEqual("http://127.0.0.1:9/texts/textpack.zip", GameUtility.TextPackUrl);
        }

        [Test]
        public void NoAddressKeepsTheGamesOwn()
        {
            holder.AddComponent<TextPackSource>();
            holder.SetActive(true);
            Assert.AreEqual(savedUrl, GameUtility.TextPackUrl);
        }

        [Test]
        public void TheClockStartsAtTheMomentTheNamedVariableHolds()
        {
            Environment.SetEnvironmentVariable(ClockVariable, "2026-03-04T05:06:07");
            holder.AddComponent<GameClockStart>().variable = ClockVariable;
            holder.SetActive(true);
            DateTime now = GameClock.Now();
            DateTime start = new DateTime(2026, 3, 4, 5, 6, 7);
            Assert.AreEqual(start.AddSeconds(Time.time), now, "moved on only by the game's time");
        }

        // An unset or unreadable moment keeps the device's clock; only the
        // unreadable one is named.
        [TestCase(null, 0)]
        [TestCase("04.03.2026 05:06", 1)]
        public void WithoutAMomentTheDevicesClockStays(string moment, int errors)
        {
            Environment.SetEnvironmentVariable(ClockVariable, moment);
            holder.AddComponent<GameClockStart>().variable = ClockVariable;
            holder.SetActive(true);
            Assert.AreSame(savedNow, GameClock.Now);
            int named = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).StartsWith("GameClockStart: " + ClockVariable, StringComparison.Ordinal))
                    ++named;
            Assert.AreEqual(errors, named);
        }
    }
}
