using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A computer racer and the player's racer run down the middle lane at a
    // breakable obstacle, with real physics contacts: the computer racer's
    // sensor sees it and it changes lane before contact; the player's racer
    // stays in the lane and is hit once.
    [TestFixture]
    public class ObstacleLaneRunTests : TrackTest
    {

        static RacerController Racer(string tag, string name, float start)
        {
            RacerController racer = RaceFixture.MakeRacer(tag, name);
            GameObject go = racer.gameObject;
            var body = go.AddComponent<Rigidbody>();
            body.useGravity = false;
            go.AddComponent<BoxCollider>().size = new Vector3(1f, 1f, 1f);
            var loadout = go.GetComponent<RacerLoadout>();
            loadout.maxHealth = 10;
            loadout.health = 10;
            var follower = go.GetComponent<TestLaneFollower>();
            follower.distance = start;
            go.transform.position = new Vector3(0f, 0f, start);
            return racer;
        }

        // The run's outcome: the opponent's lanes frame by frame until it
        // passes the obstacle, and the hits reported on whom.
        string Run()
        {
            GameObject row = RaceFixture.Make("row");
            row.transform.position = new Vector3(0f, 0f, 60f);
            GameObject block = RaceFixture.Make("block");
            block.transform.parent = row.transform;
            block.transform.localPosition = Vector3.zero;
            var box = block.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = new Vector3(1.5f, 2f, 16f);
            // The solid core the computer racer's sensor meets.
            block.AddComponent<BoxCollider>().size = new Vector3(1f, 1f, 1f);
            var obstacle = block.AddComponent<BreakableObstacle>();

            RacerController player = Racer(RacerTags.PlayerTag, "player", 0f);
            player.gameObject.AddComponent<TestDriver>();
            RacerController opponent = Racer(RacerTags.OpponentTag, "opponent", 10f);
            var driver = opponent.gameObject.AddComponent<OpponentDriver>();
            driver.decisionProfile = new RacerTuning { first = 1000f };
            var hits = new List<string>();
            EventBus.AddListener(TrackInteractable.ObstacleHitEvent, this,
                                 p => hits.Add(p.Get<GameObject>(0).name));
            var lanes = new System.Text.StringBuilder();
            var opponentLane = opponent.GetComponent<TestLaneFollower>();
            bool changedBeforeContact = false;
            for (int frame = 0; frame < 200 && player.transform.position.z < 75f; ++frame)
            {
                Frames.Run(1);
                if (opponent.transform.position.z < 60f - 8f)
                    changedBeforeContact |= opponentLane.lane != 1;
                lanes.Append(opponentLane.lane);
            }
            Assert.IsTrue(changedBeforeContact, "the opponent left the lane before the obstacle: " + lanes);
            Assert.AreEqual(new List<string> { "player" }, hits);
            Assert.IsTrue(obstacle.wasHit);
            Assert.AreEqual(9, player.GetComponent<RacerLoadout>().health);
            Assert.Greater(player.transform.position.z, 70f, "the player ran on");
            EventBus.RemoveListenersOf(this);
            return lanes + " " + string.Join(",", hits.ToArray());
        }

        [Test]
        public void TheOpponentDodgesThePlayerIsHitOnceAndThePinnedRunRepeats()
        {
            RaceFixture.Session.speed = 20f;
            RandomProbe.RandomSeed(7);
            string first = Run();
            RaceFixture.TearDown();
            RaceFixture.Reset();
            TestTrackLayers.Use();
            RaceFixture.Session.speed = 20f;
            RandomProbe.RandomSeed(7);
            string second = Run();
            Assert.AreEqual(first, second);
        }
    }
}
