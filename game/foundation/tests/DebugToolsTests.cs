using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class DebugToolsTests
    {
        sealed class FixedClock : IRaceClock
        {
            public float elapsed;

            public bool Exists
            {
                get { return true; }
            }

            public float ElapsedTime
            {
                get { return elapsed; }
            }
        }

        sealed class RecordingSender : IDebugReportSender
        {
            public readonly List<string> sent = new List<string>();

            public void Send(string text)
            {
                sent.Add(text);
            }
        }

        // Presses the buttons of the given captions in each pass; text fields
        // answer the typed text for their row, or keep what they show.
        public sealed class PressingGui : IDevGui
        {
            public string pressed;
            public readonly List<string> pressedAlso = new List<string>();
            public readonly Dictionary<float, string> typed = new Dictionary<float, string>();
            public readonly List<string> labels = new List<string>();
            public readonly List<string> buttons = new List<string>();

            public void Box(Rect area, string title)
            {
            }

            public void Label(Rect area, string text)
            {
                labels.Add(text);
            }

            public bool Button(Rect area, string caption)
            {
                buttons.Add(caption);
                return caption == pressed || pressedAlso.Contains(caption);
            }

            public string TextField(Rect area, string text)
            {
                string entered;
                return typed.TryGetValue(area.y, out entered) ? entered : text;
            }
        }

        SessionEventLog log;
        FixedClock clock;

        [SetUp]
        public void SetUp()
        {
            FoundationFixture.Reset();
            clock = new FixedClock();
            FoundationServices.RaceClock = clock;
            log = new GameObject("session log").AddComponent<SessionEventLog>();
        }

        [TearDown]
        public void TearDown()
        {
            SessionEventLog.IsDebugBuild = () => Debug.isDebugBuild;
            FoundationServices.RaceClock = null;
            FoundationServices.DebugReportSender = null;
            BackendTestPanel.Wait = seconds => new WaitForSeconds(seconds);
            LogProbe.LogStop();
            Object.Destroy(log.gameObject);
            Frames.Run(1);
            EventBus.Clear();
        }

        static void BroadcastKinds()
        {
            EventBus.Broadcast(SessionEventLog.EventA);
            EventBus.Broadcast(SessionEventLog.EventB);
            EventBus.Broadcast(SessionEventLog.EventC);
            EventBus.Broadcast(SessionEventLog.EventD);
            EventBus.Broadcast(SessionEventLog.EventA);
        }

        [Test]
        public void AReleaseBuildRecordsNothing()
        {
            SessionEventLog.IsDebugBuild = () => false;
            log.Begin();
            BroadcastKinds();
            Assert.IsNull(log.text);
            Assert.AreEqual(0, log.TotalCount());
        }

        [Test]
        public void ADebugBuildCountsStampsAndDumpsAtTheSecondMilestone()
        {
            SessionEventLog.IsDebugBuild = () => true;
            var sender = new RecordingSender();
            FoundationServices.DebugReportSender = sender;
            clock.elapsed = 12.5f;
            log.Begin();
            BroadcastKinds();
            EventBus.Broadcast(SessionEventLog.MarkedEvent);
            EventBus.Broadcast(SessionEventLog.FreeTextEvent, "lap two");
            EventBus.Broadcast(SessionEventLog.FreeTextEvent, new object[] { null });
            EventBus.Broadcast(RaceSessionEvents.LoadingStarted);
            EventBus.Broadcast(RaceSessionEvents.LoadingFinished);
            Assert.AreEqual(2, log.countA);
            Assert.AreEqual(5, log.TotalCount());
            Assert.AreEqual(1, sender.sent.Count);
            string text = sender.sent[0];
            StringAssert.StartsWith(SessionEventLog.Header, text);
            StringAssert.Contains("12.5 note lap two", text);
            StringAssert.EndsWith("12.5 note \nloading", text, "a null note writes only the stamp and the fixed text");
            Assert.AreEqual(5f / 12.5f, log.CountRate(), 1e-6f);
            Assert.AreEqual(60f * 5f / 12.5f, log.CountRatePerMinute(), 1e-4f);
        }

        [Test]
        public void RatesAtAnElapsedTimeOfZeroAreTheDivisionsResults()
        {
            SessionEventLog.IsDebugBuild = () => true;
            clock.elapsed = 0f;
            log.Begin();
            Assert.IsTrue(float.IsNaN(log.CountRate()), "0 / 0");
            BroadcastKinds();
            Assert.IsTrue(float.IsPositiveInfinity(log.CountRate()));
            Assert.IsTrue(float.IsPositiveInfinity(log.CountRatePerMinute()));
        }

        [Test]
        public void BeginTwiceCountsTwiceAndKeepsTheCounters()
        {
            SessionEventLog.IsDebugBuild = () => true;
            log.Begin();
            EventBus.Broadcast(SessionEventLog.EventC);
            log.Begin();
            EventBus.Broadcast(SessionEventLog.EventC);
            Assert.AreEqual(3, log.countC);
        }

        [Test]
        public void GeneratedPlayersHaveTenDigitIdsAndCapitalisedNames()
        {
            var generator = new FakePlayerGenerator();
            for (int i = 0; i < 300; ++i)
            {
                FakePlayer player = generator.Generate();
                Assert.AreEqual(10, player.id.Length, player.id);
                foreach (char c in player.id)
                    Assert.IsTrue(char.IsDigit(c), player.id);
                string[] parts = player.name.Split(new[] { FakePlayerGenerator.NameSeparator }, System.StringSplitOptions.None);
                Assert.AreEqual(2, parts.Length, player.name);
                foreach (string part in parts)
                {
                    Assert.IsTrue(char.IsUpper(part[0]), player.name);
                    Assert.AreEqual(part.Substring(1).ToLower(CultureInfo.InvariantCulture), part.Substring(1));
                }
                Assert.IsFalse(player.isFacebookUser);
                Assert.That(player.score, Is.InRange(100.0, 2999999.0));
                Assert.AreEqual(System.Math.Floor(player.score), player.score);
            }
        }

        static int GeneratedLines()
        {
            int count = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).StartsWith("FakePlayer "))
                    ++count;
            return count;
        }

        [Test]
        public void PressingTheSeedingButtonTwiceRunsTwoSeedingsSideBySide()
        {
            var panel = new GameObject("panel").AddComponent<BackendTestPanel>();
            BackendTestPanel.Wait = seconds => null;
            var gui = new PressingGui { pressed = "Seed leaderboard" };
            LogProbe.LogStart();
            panel.Draw(gui);
            panel.Draw(gui);
            Assert.AreEqual(2, GeneratedLines());
            Frames.Run(1);
            Assert.AreEqual(4, GeneratedLines());
            Object.Destroy(panel.gameObject);
        }

        // Offline the cloud client's object, and so the adapter, never starts.
        [TestCase("Top scores")]
        [TestCase("Scores around user")]
        [TestCase("Server time")]
        [TestCase("Submit score")]
        [TestCase("User rank")]
        [TestCase("Seed leaderboard")]
        public void ABackendButtonPressedWithoutAnAdapterSaysSoInTheLog(string caption)
        {
            BackendAdapter.Instance = null;
            var panel = new GameObject("panel").AddComponent<BackendTestPanel>();
            BackendTestPanel.Wait = seconds => null;
            LogProbe.LogStart();
            panel.Draw(new PressingGui { pressed = caption });
            Assert.AreEqual(1, LoggedLines(BackendTestPanel.NoAdapterLine(caption)));
            Object.Destroy(panel.gameObject);
        }

        [Test]
        public void TheVideoPanelsViewerButtonSaysInTheLogWhyNothingShows()
        {
            Assert.IsTrue(Application.isMobilePlatform, "the player runs as a device, where the panel has its viewer button");
            var panel = new GameObject("video").AddComponent<VideoRecordingTestPanel>();
            Frames.Run(1);
            LogProbe.LogStart();
            panel.Draw(new PressingGui { pressed = VideoRecordingTestPanel.ViewerCaption });
            Assert.IsFalse(FoundationServices.VideoRecording.IsEnabled);
            Assert.AreEqual(1, LoggedLines(VideoRecordingTestPanel.ViewerLine(FoundationServices.VideoRecording)));
            StringAssert.Contains(FoundationServices.VideoRecording.Status,
                                  VideoRecordingTestPanel.ViewerLine(FoundationServices.VideoRecording));
            Object.Destroy(panel.gameObject);
        }

        static int LoggedLines(string line)
        {
            int count = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i) == line)
                    ++count;
            return count;
        }

        [Test]
        public void TheTogglePanelTogglesItsObjectAndNamesAMissingParticleSystemOnce()
        {
            var shown = new GameObject("Shown object");
            var panel = new GameObject("panel").AddComponent<ToggleTestPanel>();
            panel.toggledObject = shown;
            panel.particleObject = new GameObject("No particles");
            Frames.Run(1);
            Assert.IsFalse(shown.activeSelf, "the toggled object starts hidden");
            LogProbe.LogStart();
            var gui = new PressingGui { pressed = ToggleTestPanel.ToggleCaption };
            panel.Draw(gui);
            Assert.IsTrue(shown.activeSelf);
            panel.Draw(gui);
            Assert.IsFalse(shown.activeSelf);
            Assert.AreEqual(1, LoggedLines("Toggle test: Shown object shown"));
            Assert.AreEqual(1, LoggedLines("Toggle test: Shown object hidden"));
            gui.pressed = ToggleTestPanel.ParticlesCaption;
            panel.Draw(gui);
            panel.Draw(gui);
            Assert.AreEqual(1, LoggedLines("Toggle test: no particle system to play"));
            Object.Destroy(panel.particleObject);
            Object.Destroy(panel.gameObject);
            Object.Destroy(shown);
        }
    }
}
