using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class ThreatIndicatorTests : RaceTest
    {
        ThreatIndicator indicator;
        RacerController own;
        RacerController other;
        readonly object key = new object();

        [SetUp]
        public void MakeIndicator()
        {
            RaceSession.isPausedGlobal = false;
            own = Racer(RacerTags.PlayerTag, 0);
            other = Racer(RacerTags.OpponentTag, 1);
            RaceSession.PlayerObject = own.gameObject;
            GameObject host = RaceFixture.Make("hud");
            host.SetActive(false);
            indicator = host.AddComponent<ThreatIndicator>();
            indicator.warningObject = RaceFixture.Make("warning");
            indicator.rivalMarker = RaceFixture.Make("rival");
            host.SetActive(true);
        }

        [TearDown]
        public void Clean()
        {
            RaceSession.isPausedGlobal = true;
            RaceSession.PlayerObject = null;
        }

        RacerController Racer(string tag, int index)
        {
            RacerController racer = RaceFixture.MakeRacer(tag, "racer" + index);
            racer.gameObject.AddComponent<PlayerSlot>().owner = new PlayerSlot.Owner { playerIndex = index };
            return racer;
        }

        PursuerTracker Pursuer()
        {
            GameObject pursuer = RaceFixture.Make("pursuer");
            pursuer.AddComponent<PowerupProjectile>();
            PursuerTracker tracker = pursuer.AddComponent<PursuerTracker>();
            tracker.target = own.GetComponent<PlayerSlot>();
            return tracker;
        }

        bool Warning
        {
            get { return indicator.warningObject.activeSelf; }
        }

        [Test]
        public void AClosedAlertKeepsTheWarningAQuarterSecond()
        {
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, key, own);
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, key, own);
            Assert.IsTrue(Warning);
            EventBus.Broadcast(ThreatIndicator.ThreatClosedEvent, key);
            foreach (ThreatIndicator.ThreatAlert alert in indicator.alerts)
                Assert.AreEqual(0.25f, alert.lingerTime);
            LoopProbe.LoopRunFrames(1, 0.1f);
            Assert.IsTrue(Warning, "lingering");
            for (int frame = 0; frame < 20 && indicator.alerts.Count > 0; ++frame)
            {
                Assert.IsTrue(Warning);
                LoopProbe.LoopRunFrames(1, 0.1f);
            }
            Assert.IsFalse(Warning, "both alerts of the key closed together");
            Assert.IsEmpty(indicator.alerts);
        }

        // Only the close starts the linger: an open alert stays however long.
        [Test]
        public void AnOpenAlertKeepsTheWarningPastTheLingerTimeUntilItCloses()
        {
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, key, own);
            LoopProbe.LoopRunFrames(30, 0.1f);
            Assert.IsTrue(Warning, "open for three seconds");
            Assert.AreEqual(1, indicator.alerts.Count);
            EventBus.Broadcast(ThreatIndicator.ThreatClosedEvent, key);
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsTrue(Warning, "lingering");
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsFalse(Warning);
            Assert.IsEmpty(indicator.alerts);
        }

        [Test]
        public void AThreatAtAnotherPlayerShowsOnlyTheRivalMarkersUntilARefresh()
        {
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, key, other);
            Assert.IsFalse(Warning);
            Assert.IsTrue(indicator.rivalMarker.activeSelf);
            EventBus.Broadcast(RaceSession.ResumeEvent);
            Assert.IsFalse(indicator.rivalMarker.activeSelf);
        }

        [Test]
        public void APausedRefreshHidesTheWarning()
        {
            EventBus.Broadcast(ThreatIndicator.ThreatOpenedEvent, key, own);
            RaceSession.isPausedGlobal = true;
            EventBus.Broadcast(RaceSession.PauseEvent);
            Assert.IsFalse(Warning);
        }

        [Test]
        public void APursuerThatOvertakesIsDroppedTheSameFrame()
        {
            PursuerTracker tracker = Pursuer();
            GameObject pursuer = tracker.gameObject;
            own.transform.position = new Vector3(0f, 0f, 10f);
            pursuer.transform.position = Vector3.zero;
            EventBus.Broadcast(ThreatIndicator.PursuerLaunchedEvent, pursuer);
            LoopProbe.LoopRunFrames(1, 0.1f);
            Assert.IsTrue(Warning);
            Assert.IsTrue(indicator.warningShown);

            pursuer.transform.position = new Vector3(0f, 0f, 11f);
            LoopProbe.LoopRunFrames(1, 0.1f);
            Assert.IsEmpty(indicator.pursuers);
            Assert.IsFalse(Warning);
            Assert.IsFalse(indicator.warningShown);
        }

        [Test]
        public void ADisarmedPursuerIsDropped()
        {
            PursuerTracker tracker = Pursuer();
            GameObject pursuer = tracker.gameObject;
            own.transform.position = new Vector3(0f, 0f, 10f);
            EventBus.Broadcast(ThreatIndicator.PursuerLaunchedEvent, pursuer);
            tracker.armed = false;
            LoopProbe.LoopRunFrames(1, 0.1f);
            Assert.IsFalse(Warning);
        }
    }
}
