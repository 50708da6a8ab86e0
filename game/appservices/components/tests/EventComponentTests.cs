using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class EventComponentTests : ComponentTest
    {
        GameObject reference;
        GameObject reward;
        GameObject host;

        [SetUp]
        public void Begin()
        {
            CollectionGoalTrigger.collectedCount = 0;
            reference = Make(CollectionGoalTrigger.ReferenceName);
            reward = Make("reward");
            reward.SetActive(false);
            host = Make("race host");
            SceneRaceLink.HostObject = () => host;
        }

        [TearDown]
        public void End()
        {
            CollectionGoalTrigger.collectedCount = 0;
            Blinker.Draw = (min, max) => OrvexEngine.Random.Range(min, max);
        }

        CollectionGoalTrigger Goal(float z)
        {
            GameObject o = Make("goal");
            o.transform.position = new Vector3(0f, 0f, z);
            o.AddComponent<BoxCollider>().isTrigger = true;
            var goal = o.AddComponent<CollectionGoalTrigger>();
            goal.rewardObject = reward;
            goal.Start();
            return goal;
        }

        Collider Pickup(int layer)
        {
            GameObject o = Make("pickup");
            o.layer = layer;
            return o.AddComponent<SphereCollider>();
        }

        [Test]
        public void AGoalHitTooNearTheReferenceIsNotCounted()
        {
            Goal(100f).OnTriggerEnter(Pickup(CollectionGoalTrigger.CollectionLayer));
            Goal(100f).OnTriggerEnter(Pickup(CollectionGoalTrigger.CollectionLayer));
            Assert.AreEqual(2, CollectionGoalTrigger.collectedCount);

            CollectionGoalTrigger near = Goal(50f);
            near.OnTriggerEnter(Pickup(CollectionGoalTrigger.CollectionLayer));
            Assert.AreEqual(2, CollectionGoalTrigger.collectedCount, "50 units away");
            Assert.AreEqual(50f, near.lastDistance, 1e-3f);
            Assert.IsFalse(reward.activeSelf);
            Assert.IsFalse(near.GetComponent<Collider>().enabled, "used up all the same");

            Goal(75f).OnTriggerEnter(Pickup(CollectionGoalTrigger.CollectionLayer));
            Assert.AreEqual(3, CollectionGoalTrigger.collectedCount, "the next hit reaches the goal");
            Assert.IsTrue(reward.activeSelf);

            Goal(80f).OnTriggerEnter(Pickup(CollectionGoalTrigger.CollectionLayer));
            Assert.AreEqual(4, CollectionGoalTrigger.collectedCount, "beyond the goal the count goes on");
        }

        [Test]
        public void OtherObjectsChangeNothingAndTheHostAttachesOnceTheGoalIsMet()
        {
            CollectionGoalTrigger goal = Goal(100f);
            GameObject hidden = Make("hide"), shown = Make("show");
            shown.SetActive(false);
            goal.hideOnHit = hidden;
            goal.showOnHit = shown;
            goal.OnTriggerEnter(Pickup(3));
            Assert.AreEqual(0, CollectionGoalTrigger.collectedCount);
            Assert.IsTrue(goal.GetComponent<Collider>().enabled);
            Assert.IsTrue(hidden.activeSelf);

            goal.OnTriggerEnter(Pickup(CollectionGoalTrigger.CollectionLayer));
            Assert.IsFalse(hidden.activeSelf);
            Assert.IsTrue(shown.activeSelf);

            CollectionGoalTrigger.collectedCount = 3;
            CollectionGoalTrigger carrier = Goal(100f);
            carrier.attachObject = Make("badge");
            carrier.OnTriggerEnter(host.AddComponent<SphereCollider>());
            Assert.AreSame(reference.transform, carrier.attachObject.transform.parent);
            AreNear(new Vector3(0f, 0f, -2f), carrier.attachObject.transform.localPosition, "attached");
            Assert.IsFalse(carrier.GetComponent<Collider>().enabled);
        }

        [Test]
        public void TheNamedObjectIsAnnouncedOnce()
        {
            var seen = new List<GameObject>();
            EventBus.AddListener(NamedTriggerAnnouncer.AnnouncedEvent, this, p => seen.Add(p.Get<GameObject>(0)));
            GameObject o = Make("announcer");
            o.AddComponent<BoxCollider>().isTrigger = true;
            var announcer = o.AddComponent<NamedTriggerAnnouncer>();

            announcer.OnTriggerEnter(Make("someone").AddComponent<SphereCollider>());
            CollectionAssert.IsEmpty(seen);
            GameObject named = Make(NamedTriggerAnnouncer.TriggerName);
            announcer.OnTriggerEnter(named.AddComponent<SphereCollider>());
            CollectionAssert.AreEqual(new[] { named }, seen);
            Assert.IsFalse(o.GetComponent<Collider>().enabled);
        }

        [Test]
        public void ABlinkerShowsFirstThenAlternatesUntilStopped()
        {
            // Each draw answers the middle of its range.
            Blinker.Draw = (min, max) => (min + max) / 2f;
            GameObject target = Make("light");
            target.SetActive(false);
            var blinker = Make("blinker").AddComponent<Blinker>();
            blinker.target = target;
            Frames.Run(1);
            Assert.AreEqual(1.25f, blinker.firstInterval);
            Assert.IsTrue(target.activeSelf, "shown first");

            float shownFor = 0f;
            while (target.activeSelf && shownFor < 5f)
            {
                Frames.Run(1);
                shownFor += Frames.Step;
            }
            Assert.AreEqual(1.25f, shownFor, 2.5f * Frames.Step, "on for the middle of 1.0 to 1.5 s");
            float hiddenFor = 0f;
            while (!target.activeSelf && hiddenFor < 5f)
            {
                Frames.Run(1);
                hiddenFor += Frames.Step;
            }
            Assert.AreEqual(0.375f, hiddenFor, 2.5f * Frames.Step, "off for the middle of 0.25 to 0.5 s");

            EventBus.Broadcast(Blinker.StopEvent);
            Assert.IsFalse(blinker.enabled);
            Frames.Run(1);
            Assert.IsTrue(target == null, "the target is removed");
        }

        [Test]
        public void ABlinkerWithZeroBoundsNeverStarts()
        {
            GameObject target = Make("light");
            var blinker = Make("blinker").AddComponent<Blinker>();
            blinker.target = target;
            blinker.onMinimum = blinker.onMaximum = blinker.offMinimum = blinker.offMaximum = 0f;
            Frames.Run(3);
            Assert.AreEqual(0f, blinker.firstInterval);
            Assert.IsTrue(target.activeSelf, "left as the scene made it");
        }

        [Test]
        public void ThePlatformTextFollowsTheChoice()
        {
            var cases = new[]
            {
                new { choice = 1, expected = "first" },
                new { choice = 0, expected = "second" },
                new { choice = 2, expected = (string)null },
            };
            foreach (var c in cases)
            {
                var sent = new List<string>();
                EventBus.AddListener(PlatformTextAnnouncer.TextEvent, this, p => sent.Add(p.Get<string>(0)));
                var announcer = Make("platform").AddComponent<PlatformTextAnnouncer>();
                announcer.firstText = "first";
                announcer.secondText = "second";
                announcer.choice = (PlatformTextChoice)c.choice;
                announcer.Start();
                CollectionAssert.AreEqual(c.expected == null ? new string[0] : new[] { c.expected }, sent, "choice " + c.choice);
                EventBus.RemoveListenersOf(this);
            }
        }
    }
}
