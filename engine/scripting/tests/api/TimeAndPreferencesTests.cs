using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Time and PlayerPrefs through their internal calls over the player's
    // time manager and preference store.
    [TestFixture]
    public class TimeAndPreferencesTests
    {
        float m_Scale;
        float m_Fixed;

        [SetUp]
        public void Begin()
        {
            m_Scale = Time.timeScale;
            m_Fixed = Time.fixedDeltaTime;
            PlayerPrefs.DeleteAll();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Time.timeScale = m_Scale;
            Time.fixedDeltaTime = m_Fixed;
            PrefsProbe.PrefsRepairStore();
            PlayerPrefs.DeleteAll();
        }

        [TestCase(0f, true)]
        [TestCase(0.5f, true)]
        [TestCase(100f, true)]
        [TestCase(100.5f, false)]
        [TestCase(-0.001f, false)]
        [TestCase(float.NaN, false)]
        public void TimeScaleAcceptsZeroToHundred(float scale, bool accepted)
        {
            Time.timeScale = 2f;
            LogProbe.LogStart();
            Time.timeScale = scale;
            if (accepted)
            {
                Assert.AreEqual(scale, Time.timeScale);
                Assert.AreEqual(0, LogProbe.LogEntryCount());
            }
            else
            {
                Assert.AreEqual(2f, Time.timeScale, "left unchanged");
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Assert.AreEqual("Time.timeScale is out of range. Needs to be between 0 and 100.", LogProbe.LogEntryMessage(0));
                Assert.AreEqual((int)LogType.Error, LogProbe.LogEntryType(0));
            }
        }

        [TestCase(0f, 0.0001f)]
        [TestCase(-3f, 0.0001f)]
        [TestCase(0.02f, 0.02f)]
        [TestCase(10f, 10f)]
        [TestCase(25f, 10f)]
        public void FixedDeltaTimeIsClamped(float value, float stored)
        {
            Time.fixedDeltaTime = value;
            Assert.AreEqual(stored, Time.fixedDeltaTime);
            Assert.GreaterOrEqual(Time.maximumDeltaTime, stored, "the maximum step grows to the fixed step");
        }

        [Test]
        public void FrameCountAndClocksFollowTheFrameLoop()
        {
            int before = Time.frameCount;
            float realBefore = Time.realtimeSinceStartup;
            LoopProbe.LoopRunFrames(3, 0.02f);
            Assert.AreEqual(before + 3, Time.frameCount);
            Assert.AreEqual(0.02f, Time.unscaledDeltaTime, 1e-4f);
            Assert.Greater(Time.realtimeSinceStartup, realBefore);
            Assert.GreaterOrEqual(Time.timeSinceLevelLoad, 0f);
        }

        [Test]
        public void IntsAndStringsShareOneKeySpace()
        {
            Assert.AreEqual(0, PlayerPrefs.GetInt("never"));
            Assert.AreEqual("", PlayerPrefs.GetString("never"));
            Assert.AreEqual(7, PlayerPrefs.GetInt("never", 7));
            Assert.IsNull(PlayerPrefs.GetString("never", null));

            PlayerPrefs.SetInt("lap", 3);
            Assert.AreEqual(3, PlayerPrefs.GetInt("lap"));
            Assert.AreEqual("dflt", PlayerPrefs.GetString("lap", "dflt"), "an int is not a string");
            PlayerPrefs.SetString("lap", "three");
            Assert.AreEqual("three", PlayerPrefs.GetString("lap"));
            Assert.AreEqual(-1, PlayerPrefs.GetInt("lap", -1), "a string is not an int");
        }

        [Test]
        public void AtSignsAndUnderscoresNameTheSameKey()
        {
            PlayerPrefs.SetInt("best@track", 42);
            Assert.AreEqual(42, PlayerPrefs.GetInt("best_track"));
            Assert.IsTrue(PlayerPrefs.HasKey("best@track"));
            PlayerPrefs.DeleteKey("best_track");
            Assert.IsFalse(PlayerPrefs.HasKey("best@track"));
        }

        [Test]
        public void DeleteAllRemovesEveryKeyWritten()
        {
            PlayerPrefs.SetInt("a", 1);
            PlayerPrefs.SetString("b", "two");
            PlayerPrefs.DeleteAll();
            Assert.IsFalse(PlayerPrefs.HasKey("a"));
            Assert.IsFalse(PlayerPrefs.HasKey("b"));
        }

        [Test]
        public void PreferencesSurviveAPlayerRestart()
        {
            PlayerPrefs.SetInt("coins", 1250);
            PlayerPrefs.SetString("rider@name", "Ada \u00e9");
            PlayerPrefs.Save();
            PrefsProbe.PrefsRestart();
            Assert.AreEqual(1250, PlayerPrefs.GetInt("coins"));
            Assert.AreEqual("Ada \u00e9", PlayerPrefs.GetString("rider_name"));
        }

        [Test]
        public void AFailedWriteRaisesThePreferencesException()
        {
            PrefsProbe.PrefsBreakStore();
            LogProbe.LogStart();
            PlayerPrefsException intError = Assert.Throws<PlayerPrefsException>(() => PlayerPrefs.SetInt("coins", 1));
            StringAssert.Contains("could not be written", intError.Message);
            Assert.Throws<PlayerPrefsException>(() => PlayerPrefs.SetString("name", "x"));
            Assert.Greater(LogProbe.LogEntryCount(), 0, "the store's failure is reported");

            PrefsProbe.PrefsRepairStore();
            PlayerPrefs.SetInt("coins", 2);
            Assert.AreEqual(2, PlayerPrefs.GetInt("coins"));
        }
    }
}
