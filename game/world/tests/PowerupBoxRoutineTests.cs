using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PowerupBoxRoutineTests : RaceTest
    {
        EventLog log;

        [SetUp]
        public void Begin()
        {
            log = new EventLog(PowerupBox.BoxCollectedEvent, PowerupBox.BoxReadyEvent);
        }

        static PowerupBox MakeBox(string itemType)
        {
            GameObject go = RaceFixture.Make("track box");
            go.AddComponent<SphereCollider>().isTrigger = true;
            var box = go.AddComponent<PowerupBox>();
            box.lifetime = 1000f;
            box.itemType = itemType;
            box.visual = RaceFixture.Make("visual");
            box.visual.transform.parent = go.transform;
            GameObject effect = RaceFixture.Make("effect");
            box.burstEffect = effect.AddComponent<ParticleSystem>();
            return box;
        }

        static GameObject MakeRacer(Vector3 position)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag);
            racer.gameObject.AddComponent<SphereCollider>();
            racer.transform.position = position;
            return racer.gameObject;
        }

        [Test]
        public void APulledRacerIsDrawnInOnceAndCollectsTheBoxWhileASecondPullIsIgnored()
        {
            PowerupBox box = MakeBox("coins");
            GameObject racer = MakeRacer(new Vector3(0f, 0f, -10f));
            var follower = racer.GetComponent<TestLaneFollower>();
            box.StartPullRacer(racer, 0.5f);
            box.StartPullRacer(racer, 0.5f);
            Assert.AreEqual(1, box.pulledRacers.Count);
            Assert.IsTrue(follower.stopped);
            Frames.Run(12);
            float z = racer.transform.position.z;
            Assert.That(z, Is.GreaterThan(-10f).And.LessThan(0f), "half way in");
            Assert.IsTrue(Frames.RunUntil(() => log.Count(PowerupBox.BoxCollectedEvent) > 0, 30));
            Assert.AreEqual(Vector3.zero, racer.transform.position, "at the box when it collects");
            Assert.IsFalse(follower.stopped, "following again");
            Frames.Run(30);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxCollectedEvent), "one collection for two pulls");
            Assert.IsTrue(box.collected);
            Assert.IsFalse(box.collectable);
        }

        [Test]
        public void TwoRacersPulledIntoOneBoxCollectItOnce()
        {
            PowerupBox box = MakeBox("coins");
            box.respawnCallback = go => { };
            GameObject first = MakeRacer(new Vector3(0f, 0f, -10f));
            GameObject second = MakeRacer(new Vector3(2f, 0f, -10f));
            box.StartPullRacer(first, 0.2f);
            box.StartPullRacer(second, 0.3f);
            Frames.Run(30);
            Assert.AreEqual(2, box.pulledRacers.Count);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxCollectedEvent));
            Assert.IsFalse(second.GetComponent<TestLaneFollower>().stopped, "both ride on");
        }

        [Test]
        public void APullOfNoDurationCollectsAtOnceWithoutMovingTheRacer()
        {
            PowerupBox box = MakeBox("coins");
            GameObject racer = MakeRacer(new Vector3(0f, 0f, -10f));
            box.StartPullRacer(racer, 0f);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxCollectedEvent));
            Assert.AreEqual(new Vector3(0f, 0f, -10f), racer.transform.position);
        }

        [Test]
        public void ARacerRemovedWhilePulledEndsThePullQuietly()
        {
            PowerupBox box = MakeBox("coins");
            GameObject racer = MakeRacer(new Vector3(0f, 0f, -10f));
            box.StartPullRacer(racer, 0.5f);
            Frames.Run(5);
            Object.Destroy(racer);
            Frames.Run(40);
            Assert.AreEqual(0, log.Count(PowerupBox.BoxCollectedEvent));
            Assert.AreEqual(0, box.pulledRacers.Count);
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""), "nothing thrown");
        }

        [TestCase(true)]
        [TestCase(false)]
        public void ACollectedBoxComesBackThreeSecondsLaterOnlyWithARespawnCallback(bool withCallback)
        {
            PowerupBox box = MakeBox("coins");
            GameObject go = box.gameObject;
            var respawned = new List<GameObject>();
            if (withCallback)
                box.respawnCallback = respawned.Add;
            box.spawnTimer = 4f;
            box.CollectFor(null);
            Assert.IsFalse(box.visual.activeSelf);
            Assert.IsFalse(go.GetComponent<Collider>().enabled);
            Frames.Run(145);
            Assert.IsTrue(go != null && box.collected, "2.9 s");
            Frames.Run(10);
            if (!withCallback)
            {
                Assert.IsTrue(go == null);
                return;
            }
            CollectionAssert.AreEqual(new[] { go }, respawned);
            Assert.IsTrue(box.visual.activeSelf);
            Assert.IsTrue(go.GetComponent<Collider>().enabled);
            Assert.IsTrue(box.collectable);
            Assert.IsFalse(box.collected);
            Assert.AreEqual(0f, box.spawnTimer);
        }

        [Test]
        public void ABurstWidensTheBoxOnceAndIsGoneAfterThreeSeconds()
        {
            PowerupBox box = MakeBox(PowerupBox.BurstItemType);
            var anchor = RaceFixture.Make("anchor").AddComponent<TestLaneFollower>();
            box.pathAnchor = anchor;
            box.extraValue = 7;
            GameObject go = box.gameObject;
            box.CollectFor(null);
            box.CollectFor(null);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxCollectedEvent));
            EventPayload payload = log.Of(PowerupBox.BoxCollectedEvent)[0];
            Assert.AreEqual(go, payload.Get<GameObject>(0));
            Assert.AreEqual(PowerupBox.BurstItemType, payload.Get<string>(1));
            Assert.AreEqual(7, payload.Get<int>(2));
            Assert.AreEqual(PowerupBox.BurstRadius, go.GetComponent<SphereCollider>().radius);
            Assert.IsTrue(anchor.stopped);
            Assert.IsFalse(box.visual.activeSelf);
            Assert.IsTrue(box.collectable, "active for a few frames more");
            Frames.Run(PowerupBox.BurstSettleFrames);
            Assert.IsFalse(box.collectable);
            Frames.Run(160);
            Assert.IsTrue(go == null);
        }

        // (collector tag, bursts, frames before the visual goes)
        [TestCase(RacerTags.PlayerTag, true, 25)]
        [TestCase(RacerTags.OpponentTag, true, 25)]
        [TestCase(RacerTags.ExtraRacerTag, true, 0)]
        [TestCase(PowerupBox.BurstExclusionTag, false, 0)]
        public void ADelayedBurstWaitsForRacersAndNeverStartsForExcludedCollectors(string tag, bool bursts, int delayFrames)
        {
            TagProbe.TagDefine(20100, PowerupBox.BurstExclusionTag);
            PowerupBox box = MakeBox(PowerupBox.DelayedBurstItemType);
            box.burstDelay = 0.5f;
            GameObject collector = RaceFixture.Make("collector");
            collector.tag = tag;
            box.CollectFor(collector.AddComponent<SphereCollider>());
            Assert.AreEqual(bursts ? 1 : 0, log.Count(PowerupBox.BoxCollectedEvent));
            Assert.AreEqual(!bursts, box.collectable);
            if (!bursts)
                return;
            if (delayFrames > 0)
            {
                Frames.Run(delayFrames - 2);
                Assert.IsTrue(box.visual.activeSelf, "still shown during the delay");
                Frames.Run(4);
            }
            Assert.IsFalse(box.visual.activeSelf);
            Assert.IsTrue(box.collected);
            box.CollectFor(null);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxCollectedEvent), "an inactive box does not burst again");
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TheVisualsAreCopiedOverFramesAndALowEndDeviceGetsOnlyTheVisual(bool lowEnd)
        {
            RaceServices.LowEndDevice = () => lowEnd;
            GameObject go = RaceFixture.Make("track box");
            var box = go.AddComponent<PowerupBox>();
            box.lifetime = 1000f;
            var templates = new PowerupBoxTemplates
            {
                visualPrefab = RaceFixture.Make("visual prefab"),
                effectPrefab = RaceFixture.Make("effect prefab"),
                shadowPrefab = RaceFixture.Make("shadow prefab"),
            };
            GameObject shadowParent = RaceFixture.Make("shadows");
            Assert.IsTrue(FoundationFixture.RunToEnd(box.CreateBuildVisuals(shadowParent, templates, "coins", true)));
            Assert.AreEqual("coins", box.itemType);
            Assert.IsTrue(templates.visualPrefab.activeSelf, "the prefab keeps its state");
            Assert.AreSame(go.transform, box.visual.transform.parent);
            Assert.IsTrue(box.visual.activeSelf);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxReadyEvent));
            Transform effect = go.transform.Find("effect prefab");
            if (lowEnd)
            {
                Assert.IsNull(effect);
                Assert.IsNull(box.shadow);
                return;
            }
            Assert.IsTrue(effect != null && effect.gameObject.activeSelf);
            Assert.AreSame(shadowParent.transform, box.shadow.transform.parent);
            Assert.AreEqual(-100000f, box.shadow.transform.localPosition.y);
            Assert.IsTrue(box.shadow.activeSelf);
        }

        [Test]
        public void ATrackBoxIsCollectedOnceByTheFirstRacerThroughItAndNeverBurstsOnItsOwn()
        {
            PowerupBox box = MakeBox("coins");
            box.lifetime = 1f;
            box.respawnCallback = go => { };
            Collider plain = RaceFixture.Make("plain").AddComponent<SphereCollider>();
            box.OnTriggerEnter(plain);
            Frames.Run(80);
            Assert.AreEqual(0, log.Count(PowerupBox.BoxCollectedEvent), "no racer, and no lifetime");
            Assert.IsTrue(box.visual.activeSelf);
            Collider racer = MakeRacer(Vector3.zero).GetComponent<Collider>();
            box.OnTriggerEnter(racer);
            box.OnTriggerEnter(racer);
            Assert.AreEqual(1, log.Count(PowerupBox.BoxCollectedEvent));
            Assert.IsFalse(box.visual.activeSelf);
        }
    }
}
