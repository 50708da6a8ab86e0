using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The player's racer, driven by its own events, moves the missions'
    // statistics: distance steps, collected amounts, hits and knock-outs.
    [TestFixture]
    public class RacerProgressEventsTests : MissionTest
    {
        const string Table = "{ 'statistics': [ 'ProgressStep', 'collectibles_collected', 'run_summaries' ] }";

        readonly List<string> announced = new List<string>();
        RacerController player;
        RacerLoadout stats;

        [SetUp]
        public void Begin()
        {
            Load(Table);
            announced.Clear();
            EventBus.AddListener(MissionEvents.StatChanged, this,
                                 p => announced.Add(p.Get<string>(0) + ":" + p.Get<float>(1) + ":" + p.Get<string>(2)));
            RaceSessionTests.MakeSession();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            stats = player.GetComponent<RacerLoadout>();
            player.stats = stats;
            SaveManager.Data.selectedItemIds[0] = "rider_a";
        }

        [Test]
        public void DistanceAndCollectedAmountsReachTheStatistics()
        {
            for (int i = 0; i < 6; ++i)
                EventBus.Broadcast(RaceEvents.DistanceTravelled, 10f, player.gameObject);
            Assert.AreEqual(50f, SaveManager.GetStat(ProgressEvents.ProgressStep), "one step past 50");

            EventBus.Broadcast(RaceEvents.TimerCue, player.gameObject, new CountdownValue(3f, 3f));
            Assert.GreaterOrEqual(SaveManager.GetStat(PlayerProgressTracker.CollectiblesCollected), 3f);
            CollectionAssert.Contains(announced, "collectibles_collected:3:");
        }

        [Test]
        public void EveryHitIsAnnouncedAndAKnockOutEndsTheRunSummary()
        {
            stats.maxHealth = stats.health = 2;
            player.TakeDamage(1, null);
            CollectionAssert.Contains(announced, "racer_damaged:1:");
            Assert.AreEqual(0f, SaveManager.GetStat("run_summaries"), "still standing");
            player.TakeDamage(5, null);
            Assert.AreEqual(1f, SaveManager.GetStat("run_summaries"));
        }
    }
}
