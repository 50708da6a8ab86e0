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
            FoundationFixture.Reset();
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

        [TestCase(10.4f, PickupSyncGate.PeerConnected, true)]
        [TestCase(10.5f, PickupSyncGate.PeerConnected, false)]
        [TestCase(10.1f, 0, false)]
        public void ATakenPickupStandsInABluetoothRaceOnlyWithinTheWindowOfAConnectedPeer(float taken, int peer, bool expected)
        {
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            peerState = peer;
            PickupSyncGate.TakenPickups.Add(new TakenPickupRecord { id = "box_1", time = taken });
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
    }
}
