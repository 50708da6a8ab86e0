using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PickupSyncGateTests
    {
        GameObject holder;
        PickupSyncGate gate;
        readonly List<object[]> sent = new List<object[]>();
        readonly List<string> names = new List<string>();
        int peerState;

        [SetUp]
        public void Begin()
        {
            RaceFixture.Reset();
            sent.Clear();
            names.Clear();
            peerState = PickupSyncGate.PeerConnected;
            PickupSyncGate.TakenPickups.Clear();
            PickupSyncGate.Send = (name, values) =>
            {
                names.Add(name);
                sent.Add(values);
            };
            PickupSyncGate.ReferenceTime = () => 10f;
            PickupSyncGate.TimeWindow = () => 0.5f;
            PickupSyncGate.PeerState = () => peerState;
            PickupSyncGate.Now = () => 42f;
            holder = new GameObject("gate");
            gate = holder.AddComponent<PickupSyncGate>();
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(holder);
            Frames.Run(1);
            PickupSyncGate.TakenPickups.Clear();
            MultiplayerState.Mode = MultiplayerMode.None;
            RaceFixture.TearDown();
        }

        [Test]
        public void AFirstTakeIsAllowedAndAnnouncedOnlyInASession()
        {
            bool allowed = false;
            Assert.IsTrue(gate.Decide("coin_7", ref allowed, 3));
            Assert.IsTrue(allowed);
            Assert.AreEqual(42f, gate.lastTakeTime);
            Assert.IsEmpty(sent, "alone, nobody hears of it");

            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            allowed = false;
            Assert.IsTrue(gate.Decide("coin_8", ref allowed, 4));
            Assert.IsTrue(allowed);
            Assert.AreEqual(new[] { "mp_powerup" }, names.ToArray());
            Assert.AreEqual(new object[] { "coin_8", 4 }, sent[0]);
        }

        // The peer's take is recorded at the reference time it arrives, as the
        // game records it; this device's touch of the same pick-up comes at
        // that time or later. It stands while the record lies less than the
        // window (the average latency) before the touch's reference time,
        // and only with the peer connected: with no latency measured, a
        // touch at the very time the take arrived does not.
        [TestCase(10.3f, 0.5f, PickupSyncGate.PeerConnected, true)]
        [TestCase(10f, 0.5f, PickupSyncGate.PeerConnected, true)]
        [TestCase(10.3f, 0f, PickupSyncGate.PeerConnected, true)]
        [TestCase(10f, 0f, PickupSyncGate.PeerConnected, false)]
        [TestCase(10.1f, 0.5f, 0, false)]
        public void ATakenPickupStandsInABluetoothRaceOnlyWithinTheWindowOfAConnectedPeer(float touched, float window,
                                                                                          int peer, bool expected)
        {
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            float now = 10f;
            PickupSyncGate.ReferenceTime = () => now;
            PickupSyncGate.TimeWindow = () => window;
            EventBus.Broadcast(PickupSyncGate.TakenEvent, "box_1", 2);
            Assert.AreEqual(10f, PickupSyncGate.TakenPickups[0].time, "stamped when it arrived");
            now = touched;
            peerState = peer;
            bool allowed = !expected;
            Assert.IsFalse(gate.Decide("box_1", ref allowed, 0));
            Assert.AreEqual(expected, allowed);
            Assert.IsEmpty(sent, "a taken pick-up is not announced again");
        }

        [TestCase(true)]
        [TestCase(false)]
        public void OutsideABluetoothRaceATakenPickupLeavesTheAnswerAsItWas(bool before)
        {
            MultiplayerState.Mode = MultiplayerMode.Lan;
            PickupSyncGate.TakenPickups.Add(new TakenPickupRecord { id = "box_1", time = 99f });
            bool allowed = before;
            Assert.IsFalse(gate.Decide("box_1", ref allowed, 0));
            Assert.AreEqual(before, allowed);
            Assert.AreEqual(0f, gate.lastTakeTime);
        }

        // A pick-up with its gate, at a place of the road.
        PickupItem Pickup(string name, float z, List<GameObject> released)
        {
            var pickup = new GameObject(name);
            pickup.transform.position = new Vector3(1.5f, 0.6f, z);
            PickupItem item = pickup.AddComponent<PickupItem>();
            // As the pool does: a released pick-up is put away.
            item.releaseCallback = o =>
            {
                released.Add(o);
                o.SetActive(false);
            };
            pickup.AddComponent<PickupSyncGate>();
            return item;
        }

        static GameObject Racer(string tag, bool mirror)
        {
            var racer = new GameObject(mirror ? "PeerRacer_Player2" : "racer");
            racer.tag = tag;
            NetObserver observer = racer.AddComponent<NetObserver>();
            observer.SetIsLocal(!mirror);
            return racer;
        }

        [Test]
        public void InARaceThePlayersTakeGoesToThePeerAndTheMirrorsTouchCollectsNothing()
        {
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            var released = new List<GameObject>();
            PickupItem coin = Pickup("Coin", 40f, released);
            PickupItem box = Pickup("Coin", 50f, released);
            GameObject player = Racer(RacerTags.PlayerTag, false);
            GameObject mirror = Racer(RacerTags.ExtraRacerTag, true);
            GameObject computer = Racer(RacerTags.OpponentTag, false);

            coin.OnPickupEntered(mirror, mirror.transform);
            Assert.IsEmpty(released, "the peer reports its own takes");
            Assert.IsEmpty(sent);
            coin.OnPickupEntered(player, player.transform);
            CollectionAssert.AreEqual(new[] { coin.gameObject }, released);
            Assert.AreEqual(new[] { "mp_powerup" }, names.ToArray());
            Assert.AreEqual(new object[] { "Coin@1.5,0.6,40.0", 1 }, sent[0]);
            box.OnPickupEntered(computer, computer.transform);
            Assert.AreEqual(2, released.Count, "this device's computer racers collect as alone");
            Assert.AreEqual(1, sent.Count);
            foreach (GameObject o in new[] { player, mirror, computer, coin.gameObject, box.gameObject })
                Object.Destroy(o);
        }

        [Test]
        public void ThePeersTakeIsRecordedOnceAndTakesThatPickupOutOfThisRace()
        {
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            var released = new List<GameObject>();
            PickupItem taken = Pickup("Coin", 40f, released);
            PickupItem other = Pickup("Coin", 50f, released);
            Frames.Run(1);
            EventBus.Broadcast(PickupSyncGate.TakenEvent, "Coin@1.5,0.6,40.0", 2);
            EventBus.Broadcast(PickupSyncGate.TakenEvent, "Coin@1.5,0.6,40.0", 2);
            EventBus.Broadcast(PickupSyncGate.TakenEvent, 17);
            Assert.AreEqual(1, PickupSyncGate.TakenPickups.Count, "a repeated or malformed take adds nothing");
            Assert.AreEqual("Coin@1.5,0.6,40.0", PickupSyncGate.TakenPickups[0].id);
            Assert.AreEqual(10f, PickupSyncGate.TakenPickups[0].time);
            CollectionAssert.AreEqual(new[] { taken.gameObject }, released);
            Assert.IsFalse(taken.gameObject.activeSelf);
            Assert.IsTrue(other.gameObject.activeSelf);

            // Laid after the peer took it: it leaves on its first frame.
            PickupItem late = Pickup("Coin", 40f, released);
            late.name = "Coin";
            Frames.Run(1);
            Assert.AreEqual(2, released.Count);
            Assert.AreSame(late.gameObject, released[1]);
            Assert.IsEmpty(sent, "nothing the peer took is announced back");
            foreach (PickupItem o in new[] { taken, other, late })
                Object.Destroy(o.gameObject);
        }
    }
}
