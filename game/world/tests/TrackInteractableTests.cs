using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Layers the track objects go to in these tests.
    public static class TestTrackLayers
    {
        public const int MarkedParent = 20;
        public const int Smashable = 21;
        public const int Sensed = 22;
        public const int Immune = 23;

        public static void Use()
        {
            TrackLayers.Set(MarkedParent, Smashable, Sensed, Immune);
        }

        // A racer-tagged object with a collider and a steering component.
        public static Collider MakeRacerBody(string tag, Vector3 position)
        {
            GameObject go = RaceFixture.Make("body");
            go.tag = tag;
            go.transform.position = position;
            go.AddComponent<TestDriver>();
            return go.AddComponent<SphereCollider>();
        }

        public static T MakeUnder<T>(string parentName, Vector3 position) where T : Component
        {
            GameObject parent = RaceFixture.Make(parentName);
            parent.transform.position = position;
            GameObject go = RaceFixture.Make("object");
            go.transform.parent = parent.transform;
            go.transform.localPosition = Vector3.zero;
            go.AddComponent<BoxCollider>();
            return go.AddComponent<T>();
        }
    }

    // Base of the track objects' fixtures: the test layers, fresh opponent
    // tuning, and the track's service slots emptied after each test.
    public abstract class TrackTest : RaceTest
    {
        [SetUp]
        public void BeginTrack()
        {
            TestTrackLayers.Use();
            OpponentTuning.Reset();
        }

        [TearDown]
        public void EndTrack()
        {
            TrackLayers.Reset();
            OpponentServices.Clear();
        }
    }

    [TestFixture]
    public class TrackInteractableTests : TrackTest
    {

        [TestCase("Row_MarkedParent_3", 0, TestTrackLayers.MarkedParent)]
        [TestCase("MARKEDPARENT", TestTrackLayers.Smashable, TestTrackLayers.MarkedParent)]
        [TestCase("row", TestTrackLayers.Smashable, TestTrackLayers.Smashable)]
        [TestCase("row", 0, TestTrackLayers.Sensed)]
        [TestCase("row", 5, TestTrackLayers.Sensed)]
        public void SetupPutsTheObjectOnItsLayer(string parentName, int layer, int expected)
        {
            var prop = TestTrackLayers.MakeUnder<KnockableProp>(parentName, Vector3.zero);
            prop.gameObject.layer = layer;
            Frames.Run(1);
            Assert.AreEqual(expected, prop.gameObject.layer);
            Assert.AreEqual(expected == TestTrackLayers.MarkedParent, prop.underMarkedParent);
        }

        [TestCase(10f, true)]
        [TestCase(9.9f, false)]
        public void AtTheRaceStartAPropCloserThanTheClearanceHidesWithItsParents(float distance, bool stays)
        {
            RaceFixture.Session.clearance = 10f;
            RaceFixture.Session.player = RaceFixture.Make("player");
            GameObject grandparent = RaceFixture.Make("piece");
            var prop = TestTrackLayers.MakeUnder<KnockableProp>("row", new Vector3(0f, 0f, distance));
            prop.transform.parent.parent = grandparent.transform;
            Frames.Run(1);
            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.AreEqual(stays, prop.transform.parent.gameObject.activeSelf);
            Assert.AreEqual(stays, grandparent.activeSelf);
        }

        [Test]
        public void ALaunchWithNoDirectionFliesUpAndSidewaysThenHidesTheParent()
        {
            var log = new EventLog(TrackInteractable.InteractableLaunched);
            var prop = TestTrackLayers.MakeUnder<KnockableProp>("row", new Vector3(3f, 0f, 7f));
            Frames.Run(1);
            Transform parent = prop.transform.parent;
            for (int i = 0; i < 20; ++i)
            {
                var flight = new LaunchFlight(parent, Vector3.zero, Vector3.zero, 1f, 100f, 50f, 50f, 5f, 2f, 5f);
                Vector3 rise = flight.target - flight.start;
                Assert.AreEqual(100f, rise.y, 1e-3f);
                Assert.AreEqual(0f, rise.z, 1e-3f);
                Assert.That(rise.x, Is.InRange(-50f, 50f));
                Assert.That(flight.spin.x, Is.InRange(-5f, 0f));
                Assert.That(flight.spin.y, Is.InRange(0f, 2f));
            }
            prop.Launch(Vector3.zero, prop.gameObject);
            Assert.IsFalse(prop.GetComponent<Collider>().enabled);
            Assert.AreEqual(parent.gameObject, log.Of(TrackInteractable.InteractableLaunched)[0].Get<GameObject>(0));
            Assert.AreSame(prop.gameObject, prop.launchSource);
            Frames.Run(100);
            Assert.IsTrue(parent.gameObject.activeSelf, "still flying before 4 s");
            Assert.IsTrue(Frames.RunUntil(() => !parent.gameObject.activeSelf, 150));
        }

        [Test]
        public void ALaunchHandlerReplacesTheFlight()
        {
            var prop = TestTrackLayers.MakeUnder<KnockableProp>("row", Vector3.zero);
            Vector3 got = Vector3.zero;
            prop.SetLaunchHandler(direction => got = direction);
            prop.Launch(Vector3.right, null);
            Frames.Run(5);
            Assert.AreEqual(Vector3.right, got);
            Assert.IsTrue(prop.GetComponent<Collider>().enabled);
        }

        [Test]
        public void GroupCollidersOffSwitchesOffOnlyTheNamedGroup()
        {
            var a = TestTrackLayers.MakeUnder<KnockableProp>("groupA", Vector3.zero);
            var b = TestTrackLayers.MakeUnder<KnockableProp>("groupB", Vector3.zero);
            Frames.Run(1);
            EventBus.Broadcast(TrackInteractable.GroupCollidersOffEvent, a.transform.parent.gameObject);
            Assert.IsFalse(a.GetComponent<Collider>().enabled);
            Assert.IsTrue(b.GetComponent<Collider>().enabled);
        }

        [Test]
        public void APropReportsRacersOnlyAndAKnockFliesItsParentAway()
        {
            var log = new EventLog(TrackInteractable.PropTouchedEvent);
            var prop = TestTrackLayers.MakeUnder<KnockableProp>("row", Vector3.zero);
            Frames.Run(1);
            prop.OnTriggerEnter(RaceFixture.Make("plain").AddComponent<SphereCollider>());
            Collider racer = TestTrackLayers.MakeRacerBody(RacerTags.OpponentTag, Vector3.zero);
            prop.OnTriggerEnter(racer);
            Assert.AreEqual(1, log.Count(TrackInteractable.PropTouchedEvent));
            EventPayload payload = log.Of(TrackInteractable.PropTouchedEvent)[0];
            Assert.AreEqual(racer.gameObject, payload.Get<GameObject>(0));
            Assert.AreSame(prop, payload.Get<KnockableProp>(2));
            prop.Knock(Vector3.forward);
            Assert.IsTrue(Frames.RunUntil(() => !prop.transform.parent.gameObject.activeSelf, 150));
        }

        PowerupBox MakeBox(GameObject anchor)
        {
            GameObject go = RaceFixture.Make("box");
            go.AddComponent<BoxCollider>();
            var box = go.AddComponent<PowerupBox>();
            GameObject model = RaceFixture.Make("model");
            model.transform.parent = go.transform;
            box.models[PowerupBox.IndexOfKind("RacerKind1")] = model;
            box.Assign(anchor);
            box.kindName = "RacerKind1";
            model.SetActive(true);
            return box;
        }

        [Test]
        public void ABoxIsTakenByAnyRacerButItsAnchor()
        {
            var log = new EventLog(PowerupBox.RacerBumped, PowerupBox.BoxTakenFromAnchor);
            Collider anchor = TestTrackLayers.MakeRacerBody(RacerTags.PlayerTag, Vector3.zero);
            PowerupBox box = MakeBox(anchor.gameObject);
            box.OnTriggerEnter(anchor);
            Assert.AreEqual(0, log.entries.Count);
            Assert.IsTrue(box.GetComponent<Collider>().enabled);
            Collider other = TestTrackLayers.MakeRacerBody(RacerTags.OpponentTag, Vector3.zero);
            box.OnTriggerEnter(other);
            Assert.AreEqual(2, log.entries.Count);
            Assert.AreEqual(PowerupBox.RacerBumped, log.entries[0].Key);
            Assert.AreEqual(other.gameObject, log.entries[0].Value.Get<GameObject>(0));
            Assert.AreEqual(PowerupBox.BoxTakenFromAnchor, log.entries[1].Key);
            Assert.AreEqual(anchor.gameObject, log.entries[1].Value.Get<GameObject>(0));
            Assert.IsFalse(box.GetComponent<Collider>().enabled);
            Assert.IsFalse(box.models[PowerupBox.IndexOfKind("RacerKind1")].activeSelf);
        }

        [Test]
        public void AnUncollectedBoxBurstsAfterFiveSecondsAndIsGoneThreeSecondsLater()
        {
            PowerupBox box = MakeBox(null);
            GameObject go = box.gameObject;
            Frames.Run(245);
            Assert.IsTrue(box.GetComponent<Collider>().enabled, "4.9 s");
            Frames.Run(10);
            Assert.IsFalse(box.GetComponent<Collider>().enabled, "5.1 s");
            Frames.Run(140);
            Assert.IsTrue(go != null, "gone only 3 s after the burst");
            Frames.Run(20);
            Assert.IsTrue(go == null);
        }

        [Test]
        public void TheBoxKindComesFromTheAnchorsDefinitionOrTheOverride()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, "{\"tables\":[{\"rider\":{\"powerup\":\"RacerKind5\"}}]}");
            GameDataTables.Reset();
            Collider anchor = TestTrackLayers.MakeRacerBody(RacerTags.OpponentTag, Vector3.zero);
            anchor.gameObject.AddComponent<RacerLoadout>().firstDefinitionId = "rider";
            var box = RaceFixture.Make("box").AddComponent<PowerupBox>();
            box.Assign(anchor.gameObject);
            Assert.AreEqual("RacerKind5", box.kindName);
            Assert.IsTrue(box.assigned);
            RaceFixture.Make("override").AddComponent<PowerupKindOverride>();
            box.Assign(anchor.gameObject);
            Assert.AreEqual(PowerupBox.DefaultKindName, box.kindName);
        }
    }
}
