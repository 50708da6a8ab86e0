using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ProgressRaceHandlerTests : MissionTest
    {
        const string Table = "{ 'statistics': [ 'total_race_time', 'runs_ended', 'runs_stopped', 'clean_runs', 'section_entries', 'best_race_time', 'best_score' ] }";

        [Test]
        public void ARacingStopAnnouncesTheRunEndOnceAndOncePerPlaceFromItsStage()
        {
            Load(Table);
            Assert.IsTrue(tracker.IsLoaded);
            var announced = new List<string>();
            EventBus.AddListener(MissionEvents.StatChanged, this, p =>
            {
                if (p.Get<string>(0) == PlayerProgressTracker.RunsEnded)
                    announced.Add(p.Get<string>(2));
            });
            EventBus.Broadcast(AssetSetLoader.RacingStoppedEvent, 3);
            CollectionAssert.AreEqual(new[] { "", "place_3", "place_4", "place_5", "place_6" }, announced);
            Assert.AreEqual(1f, SaveManager.GetStat(PlayerProgressTracker.RunsEnded));

            announced.Clear();
            EventBus.Broadcast(AssetSetLoader.RacingStoppedEvent, 7);
            CollectionAssert.AreEqual(new[] { "" }, announced, "a stage past the racer count");
            Assert.AreEqual("place_other", PlayerProgressTracker.NumberText(11));
        }

        [Test]
        public void RaceTimeIsCountedOnceAndTheRaceEndKeepsTheBests()
        {
            Load(Table);
            RaceSession session = RaceSessionTests.MakeSession();
            RaceSession.PlayerObject = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player").gameObject;
            session.totalTime = 12f;
            tracker.CountRaceTime();
            tracker.CountRaceTime();
            Assert.AreEqual(12f, SaveManager.GetStat(PlayerProgressTracker.TotalRaceTime), "the second count adds 0");
            session.totalTime = 15f;
            ScoreKeeper keeper = RaceFixture.Make("score").AddComponent<ScoreKeeper>();
            keeper.score = 40.7f;
            session.AfterRace("menu");
            Assert.AreEqual(15f, SaveManager.GetStat(PlayerProgressTracker.TotalRaceTime));
            Assert.AreEqual(15f, SaveManager.GetStat(PlayerProgressTracker.BestRaceTime));
            Assert.AreEqual(40f, SaveManager.GetStat(PlayerProgressTracker.BestScore));
        }

        [Test]
        public void RacingStartsRememberTheSectionEntries()
        {
            Load(Table);
            RaceSession session = RaceSessionTests.MakeSession();
            session.counterC = true;
            SaveManager.SetStat(PlayerProgressTracker.SectionEntries, 4.6f);
            EventBus.Broadcast(AssetSetLoader.RacingStartedEvent);
            Assert.IsFalse(session.counterC);
            Assert.AreEqual(4, session.counterD);
        }
    }
}
