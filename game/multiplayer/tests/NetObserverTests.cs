using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class NetObserverTests : NetworkFixture
    {
        static readonly Quaternion Turned = new Quaternion(0f, 0.6f, 0f, 0.8f);

        [TestCase(0, 7, 0, 7)]
        [TestCase(1, 0, 7, 7)]
        [TestCase(2, 0, 0, 0)]
        public void TheIdModeDecidesWhereTheIdLives(int idMode, int firstId, int secondId, int networkId)
        {
            NetObserver observer = Observer(0, idMode: idMode);
            observer.SetNetworkId(7);
            Assert.AreEqual(new[] { firstId, secondId, networkId },
                            new[] { observer.firstId, observer.secondId, observer.NetworkId });
        }

        [Test]
        public void StartingEntersAllAndABoundObserverRegistersUnderItsId()
        {
            NetObserver observer = Observer(1001);
            Assert.Contains(observer, NetObserver.All);
            Assert.AreSame(core, observer.Transport);
            Assert.AreSame(observer, core.Observers.Find(1001));
        }

        [Test]
        public void BindingFollowsTheModeAndAModeWithoutTransportLeavesIt()
        {
            NetObserver observer = Observer(1001);
            MultiplayerState.Release();
            observer.BindTransport();
            Assert.AreSame(core, observer.Transport, "no mode: unchanged");

            // The LAN transport answers none until its peer was started; it
            // serves both LAN modes.
            NetTransports.Install(MultiplayerMode.Lan, () => null, unregistered => { });
            try
            {
                MultiplayerState.Claim(MultiplayerMode.LanAlternate);
                observer.BindTransport();
                Assert.IsNull(observer.Transport);
            }
            finally
            {
                NetTransports.Uninstall(MultiplayerMode.Lan);
            }
        }

        [Test]
        public void OwnershipIsDecidedByTheFirstCallOnly()
        {
            var observer = new GameObject("mirror").AddComponent<NetObserver>();
            Assert.IsTrue(observer.IsLocal, "owned until told otherwise");
            observer.SetIsLocal(false);
            observer.SetIsLocal(true);
            Assert.IsFalse(observer.IsLocal);
            DestroyNow(observer.gameObject);
        }

        [Test]
        public void AMirrorKeepsOnlyStatesNewerThanTheLast()
        {
            NetObserver mirror = Observer(1001, local: false);
            var kept = new System.Collections.Generic.List<float>();
            foreach (float time in new[] { 5f, 4f, 6f })
            {
                mirror.ApplyState(time, new Vector3(time, 0, 0), Quaternion.identity, Vector3.zero);
                kept.Add(mirror.LastSnapshot.Time);
            }
            CollectionAssert.AreEqual(new[] { 5f, 5f, 6f }, kept);
        }

        [Test]
        public void AnOwnedObjectJumpsToAReceivedStateAtOnce()
        {
            NetObserver owned = Observer(1001);
            owned.ApplyState(3f, new Vector3(4, 5, 6), Turned, new Vector3(9, 9, 9));
            Assert.AreEqual(new Vector3(4, 5, 6), owned.transform.position);
            Assert.AreEqual(Turned, owned.transform.rotation);
            Assert.IsNull(owned.LastSnapshot, "no smoothing for owned objects");
            Frames.Run(3);
            Assert.AreEqual(new Vector3(4, 5, 6), owned.transform.position, "and no extrapolation");
        }

        [Test]
        public void StatesAreIgnoredUnlessTheObjectReceivesThem()
        {
            NetObserver mirror = Observer(1001, local: false, receivesState: false);
            mirror.ApplyState(1f, new Vector3(4, 5, 6), Turned, Vector3.zero);
            Assert.IsNull(mirror.LastSnapshot);
            Assert.AreEqual(Vector3.zero, mirror.transform.position);
        }

        [Test]
        public void AMirrorMovesTheStateToTheNetworkTimeAndWorksTheErrorOffInHalfASecond()
        {
            NetObserver mirror = Observer(1001, local: false);
            core.Clock.OnPong(Time.time, 10f, Time.time);
            Assert.AreEqual(10f, core.NetworkTime());

            mirror.ApplyState(9f, new Vector3(1, 0, 0), Turned, new Vector3(2, 0, 0));
            Assert.AreEqual(new Vector3(3, 0, 0), mirror.LastSnapshot.Position, "one second of velocity ahead");
            Assert.AreEqual(Turned, mirror.transform.rotation, "the rotation is taken at once");

            // Each 0.02 s frame: velocity 2 moves 0.04, the correction 3 × 0.02 / 0.5 = 0.12.
            Frames.Run(10);
            Assert.AreEqual(10 * (0.04f + 0.12f), mirror.transform.position.x, 1e-4f);
            Frames.Run(20);
            Assert.AreEqual(30 * 0.04f + 3f, mirror.transform.position.x, 1e-4f, "the whole error, once");
        }

        // Lost, late, repeated and broken states: the mirror rides along its
        // way, never back, until a newer state from behind it (the real racer
        // was slowed) corrects it, and stops a second after the last state.
        [Test]
        public void LostLateOrRepeatedStatesNeverMoveAMirrorBackwards()
        {
            NetObserver mirror = Observer(1001, local: false);
            core.Clock.OnPong(Time.time, 10f, Time.time);
            mirror.ApplyState(10f, new Vector3(0, 0, 5), Quaternion.identity, new Vector3(0, 0, 10));
            var seen = new System.Collections.Generic.List<float>();
            // The states of 10.2 and 10.4 are lost; one of 10.1 comes late,
            // the first comes again, and then one with no number and one
            // from behind the mirror (the real racer was slowed).
            for (int frame = 0; frame < 60; ++frame)
            {
                if (frame == 15)
                    mirror.ApplyState(9.9f, new Vector3(0, 0, 4), Quaternion.identity, new Vector3(0, 0, 10));
                if (frame == 16)
                    mirror.ApplyState(10f, new Vector3(0, 0, 5), Quaternion.identity, new Vector3(0, 0, 10));
                if (frame == 20)
                    mirror.ApplyState(10.3f, new Vector3(float.NaN, 0, 6), Quaternion.identity, new Vector3(0, 0, 10));
                if (frame == 25)
                    mirror.ApplyState(10.5f, new Vector3(1, 0, 4), Quaternion.identity, new Vector3(0, 0, 2));
                Frames.Run(1);
                seen.Add(mirror.transform.position.z);
            }
            for (int i = 1; i < 25; ++i)
                Assert.GreaterOrEqual(seen[i], seen[i - 1], "frame " + i);
            Assert.Less(seen[40], seen[24], "the newer state from behind pulls the mirror back");
            Assert.AreEqual(10.5f, mirror.LastSnapshot.Time);
            Assert.IsFalse(float.IsNaN(mirror.transform.position.x));
            Assert.AreEqual(1f, mirror.transform.position.x, 1e-3f, "the sideways error is worked off");
            // A second after the last state the mirror holds its place.
            Frames.Run(20);
            float held = mirror.transform.position.z;
            Frames.Run(30);
            Assert.AreEqual(held, mirror.transform.position.z, 1e-4f);
        }

        // The racer stops at z = 10 and the state saying so is lost: the mirror
        // rides on to 12 with the last velocity; the next state (still at 10)
        // takes it back there within the half-second correction, and it stays.
        [Test]
        public void AMirrorThatRanOnPastALostStopIsBackWithinHalfASecondOfTheNextState()
        {
            NetObserver mirror = Observer(1001, local: false);
            core.Clock.OnPong(Time.time, 10f, Time.time);
            mirror.transform.position = new Vector3(0, 0, 8);
            mirror.ApplyState(10f, new Vector3(0, 0, 8), Quaternion.identity, new Vector3(0, 0, 10));
            // 20 frames of 0.02 s at 10 a second.
            Frames.Run(20);
            Assert.AreEqual(12f, mirror.transform.position.z, 0.05f, "rode on past the stop");
            mirror.ApplyState(10.4f, new Vector3(0, 0, 10), Quaternion.identity, Vector3.zero);
            Frames.Run(25);
            Assert.AreEqual(10f, mirror.transform.position.z, 1e-3f, "back where the racer stopped");
            Frames.Run(10);
            Assert.AreEqual(10f, mirror.transform.position.z, 1e-3f, "and held there");
        }

        [Test]
        public void AnOwnedObjectSendsOnVelocityChangesOrEveryTenthOfASecond()
        {
            NetObserver owned = Observer(1001);
            sent.Clear();
            Vector3 position = Vector3.zero;
            int[] sendsAfter = new int[12];
            for (int frame = 0; frame < 12; ++frame)
            {
                LoopProbe.LoopRunFrames(1, 0.05f);
                // One unit a second for the first eleven frames, then faster.
                position += new Vector3(frame < 11 ? 0.05f : 0.5f, 0, 0);
                owned.ReportMovementTo(position);
                owned.SetRecordedPosition(position);
                sendsAfter[frame] = SentOf(NetMessageType.State);
            }
            // The first estimate is a change; then every second 0.05 s frame;
            // the faster frame at once.
            CollectionAssert.AreEqual(new[] { 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7 }, sendsAfter);
            Assert.AreEqual(ByteTransportCore.Unreliable, sent[0].Value);
            Assert.AreEqual(new Vector3(10, 0, 0), owned.ReportedVelocity);

            Time.timeScale = 0f;
            try
            {
                Frames.Run(1);
                Assert.AreEqual(0f, Time.deltaTime);
                owned.ReportMovementTo(position + new Vector3(1, 0, 0));
                Assert.AreEqual(new Vector3(10, 0, 0), owned.ReportedVelocity, "a paused frame keeps the estimate");
            }
            finally
            {
                Time.timeScale = 1f;
            }
        }

        [Test]
        public void TheHostSendsItsViewOfEveryMirrorWithIdModeZero()
        {
            Observer(1001);
            Observer(2001, local: false);
            Observer(2002, local: false, idMode: 1);
            sent.Clear();
            NetObserver.SendAllStates();
            Assert.AreEqual(1, sent.Count);
            var message = new BluetoothMessage(sent[0].Key);
            Assert.AreEqual(NetMessageType.State, message.ReadByte());
            Assert.AreEqual(2001, message.ReadInt());
        }

        [Test]
        public void ACallReachesEveryMarkedMethodOfThatNameOnTheOtherComponents()
        {
            NetObserver observer = Observer(1001);
            observer.gameObject.AddComponent<CallTargetA>();
            observer.gameObject.AddComponent<CallTargetB>();
            observer.InvokeCall("Boost", new object[] { 3 });
            CollectionAssert.AreEquivalent(new[] { "A Boost 3", "A Boost object 3", "B Boost 3" }, CallTargetA.Calls,
                                           "both components, and both overloads of the first");
            Assert.AreEqual(0, LogsOf(Error));

        }

        [TestCase("Brake", Description = "a method without the mark")]
        [TestCase("boost", Description = "names compare exactly")]
        [TestCase("SetNetworkId", Description = "the observer's own methods")]
        public void ACallNoMarkedMethodTakesIsLoggedOnce(string callName)
        {
            NetObserver observer = Observer(1001);
            observer.gameObject.AddComponent<CallTargetA>();
            observer.gameObject.AddComponent<CallTargetB>();
            observer.InvokeCall(callName, new object[] { 1 });
            CollectionAssert.IsEmpty(CallTargetA.Calls);
            Assert.AreEqual(1, LogsOf(Error));
            StringAssert.Contains(callName, LogProbe.LogEntryMessage(LogProbe.LogEntryCount() - 1));
        }

        [Test]
        public void ValuesThatDoNotFitTheMethodFailToTheCaller()
        {
            NetObserver observer = Observer(1001);
            observer.gameObject.AddComponent<CallTargetB>();
            Assert.Catch<Exception>(() => observer.InvokeCall("Boost", new object[] { "three" }));
        }

        [Test]
        public void SendCallSendsTheCallWithItsValues()
        {
            NetObserver observer = Observer(1001);
            sent.Clear();
            observer.SendCall("Boost", 3, "wind");
            var message = new BluetoothMessage(sent[0].Key);
            Assert.AreEqual(ByteTransportCore.Reliable, sent[0].Value);
            Assert.AreEqual(NetMessageType.ObserverCall, message.ReadByte());
            Assert.AreEqual(1001, message.ReadInt());
            Assert.AreEqual("Boost", message.ReadString());
            CollectionAssert.AreEqual(new object[] { 3, "wind" }, ValueListCodec.ReadTaggedValues(message));
        }

        // Destroy notices sent for: id mode, owned, SendDestroyOnce before.
        [TestCase(0, true, false, 1)]
        [TestCase(0, true, true, 1)]
        [TestCase(0, false, true, 0)]
        [TestCase(1, true, false, 0)]
        [TestCase(1, true, true, 1)]
        public void DestructionIsAnnouncedOnceForOwnedObjects(int idMode, bool local, bool announceFirst, int notices)
        {
            NetObserver observer = Observer(1001, local: local, idMode: idMode);
            if (announceFirst)
                observer.SendDestroyOnce();
            DestroyNow(observer.gameObject);
            Assert.AreEqual(notices, SentOf(NetMessageType.Destroy));
            Assert.IsFalse(NetObserver.All.Contains(observer));
            Assert.IsNull(core.Observers.Find(1001), "gone from the id table");
        }

        [Test]
        public void AnUnboundObserverNeitherSendsNorRegisters()
        {
            MultiplayerState.Release();
            NetObserver observer = Observer(1001);
            Assert.IsNull(observer.Transport);
            observer.SendStateNow();
            observer.SendCall("Boost", 1);
            observer.SendDestroyOnce();
            Assert.IsEmpty(sent);
            Assert.AreEqual(0, core.Observers.Count);
        }

        [Test]
        public void CompanionIsNoneWithoutAnObserverTheNewOneAfterAReplacementAndItselfOnAnObserver()
        {
            var gameObject = new GameObject("racer");
            var component = gameObject.AddComponent<CallTargetB>();
            Assert.IsNull(component.Companion);
            Assert.IsNull(component.Companion, "asked again");
            Assert.AreEqual(0, LogsOf(Error));

            var first = gameObject.AddComponent<NetObserver>();
            Assert.AreSame(first, component.Companion);
            Assert.AreSame(first, first.Companion);
            OrvexEngine.Object.Destroy(first);
            Frames.Run(1);
            var second = gameObject.AddComponent<NetObserver>();
            Assert.AreSame(second, component.Companion);
            DestroyNow(gameObject);
        }

        static void DestroyNow(GameObject gameObject)
        {
            OrvexEngine.Object.Destroy(gameObject);
            Frames.Run(1);
        }
    }
}
