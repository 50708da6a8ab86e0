using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The mirror's side of the networked object: a call from the owner is
    // answered with an event carrying the doubled amount; another makes it
    // send malformed messages and then a good event.
    public sealed class BoostAnswer : MonoBehaviour
    {
        [ObserverCall]
        public void Boost(int amount, string from)
        {
            Bluetooth.SendRemoteEvent(BluetoothAcrossProcessesTests.BoostedEvent, false, 67, amount * 2, from);
        }

        [ObserverCall]
        public void SendBadMessages()
        {
            foreach (string bad in new[]
            {
                "01 E9 03 00 00 | 00 00 80",                  // a State cut short
                "03 E9 03 00 00 | FF FF FF 7F | 41",          // a call name of 2^31 - 1 bytes
                "08 00 | 00 CA 9A 3B",                        // an event of 10^9 values
                "63 01 02",                                   // no such message type
                "08 77 | 00 00 00 00",                        // an event code nobody registered
            })
                Bluetooth.SendBytes(BluetoothAcrossProcessesTests.Hex(bad), 0);
            Bluetooth.SendRemoteEvent(BluetoothAcrossProcessesTests.AfterEvent, false, 67);
        }
    }

    public sealed class EventLog : IRemoteEventReceiver
    {
        public readonly List<string> Received = new List<string>();

        public void Receive(string eventName, object[] values)
        {
            Received.Add(eventName + ":" + string.Join(",", Array.ConvertAll(values, v => Convert.ToString(v, System.Globalization.CultureInfo.InvariantCulture))));
        }

        public bool Has(string entry)
        {
            return Received.Contains(entry);
        }
    }

    // Two script hosts on this machine, each with the real Bluetooth plug-in
    // over the local network: this test is peer 20 and starts peer 10 as a
    // process of its own (the explicit PeerSide below), which checks its side
    // and ends with the session.
    [TestFixture]
    public class BluetoothAcrossProcessesTests
    {
        public const string BoostedEvent = "boosted";
        public const string MovedEvent = "moved";
        public const string AfterEvent = "after_bad_blocks";
        const int ObjectId = 1001;

        static void RegisterEvents()
        {
            RemoteEventName.Clear();
            foreach (string name in new[] { BoostedEvent, MovedEvent, AfterEvent })
                RemoteEventName.Register(name);
        }

        static NetObserver Networked(bool local)
        {
            var gameObject = new GameObject("networked");
            var observer = gameObject.AddComponent<NetObserver>();
            observer.ReceivesState = true;
            observer.SetIsLocal(local);
            observer.SetNetworkId(ObjectId);
            observer.BindTransport();
            if (!local)
                gameObject.AddComponent<BoostAnswer>();
            Frames.Run(1);
            return observer;
        }

        static void Start(EventLog log, List<string> connected, List<string> disconnected)
        {
            Bluetooth.Native = null;
            Bluetooth.Stop();
            RegisterEvents();
            Bluetooth.OnPeerConnected = connected.Add;
            Bluetooth.OnPeerDisconnected = disconnected.Add;
            Bluetooth.StartWithPeerPicker(PeerProcess.Session, false);
            Bluetooth.EventReceiver = log;
            Bluetooth.ProcessGameMessages = true;
        }

        [Test]
        public void TwoProcessesRaceOverTheBluetoothTransport()
        {
            PeerProcess.PrepareThisSide("20");
            var log = new EventLog();
            var connected = new List<string>();
            var disconnected = new List<string>();
            Start(log, connected, disconnected);
            NetObserver owned = Networked(true);
            using (var peer = new PeerProcess("Game.Tests.BluetoothAcrossProcessesTests.PeerSide", "10", "Bo"))
            {
                try
                {
                    Assert.IsTrue(PeerProcess.RunUntil(() => connected.Count == 1), "connected");
                    CollectionAssert.AreEqual(new[] { "10" }, connected);
                    Assert.AreEqual(1, Bluetooth.PlayerNumber);
                    Assert.AreEqual(1, Bluetooth.ConnectionPlayerNumber);
                    Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex);

                    // A call on the owner runs on the peer's mirror, with its arguments.
                    owned.SendCall("Boost", 21, "Ann");
                    Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(BoostedEvent + ":42,Ann")), "the call's answer");

                    // A state from the owner moves the mirror.
                    owned.transform.position = new Vector3(3, 4, 5);
                    owned.SendStateNow();
                    Assert.IsTrue(PeerProcess.RunUntil(() => log.Received.Exists(e => e.StartsWith(MovedEvent + ":"))), "the mirror moved");
                    string moved = log.Received.Find(e => e.StartsWith(MovedEvent + ":"));
                    string[] at = moved.Substring(MovedEvent.Length + 1).Split(',');
                    for (int axis = 0; axis < 3; ++axis)
                        Assert.AreEqual(3f + axis, float.Parse(at[axis], System.Globalization.CultureInfo.InvariantCulture), 0.01f, moved);

                    // The peer sends malformed messages, then a good event: each
                    // bad one is lost with one warning, the session goes on.
                    LogProbe.LogStart();
                    owned.SendCall("SendBadMessages");
                    Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(AfterEvent + ":")), "the event after the bad messages");
                    int warnings = 0;
                    for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                        if (LogProbe.LogEntryType(i) == 2 && !LogProbe.LogEntryMessage(i).StartsWith("Nearby"))
                            ++warnings;
                    LogProbe.LogStop();
                    Assert.AreEqual(4, warnings, "truncated state, long text, large list, unregistered event");
                    owned.SendCall("Boost", 1, "again");
                    Assert.IsTrue(PeerProcess.RunUntil(() => log.Has(BoostedEvent + ":2,again")), "usable after the bad messages");

                    Bluetooth.Stop();
                    Assert.AreEqual(0, Bluetooth.ConnectionPlayerNumber);
                    Assert.AreEqual(1, Bluetooth.PlayerNumber);
                    Assert.AreEqual(0, peer.WaitForEnd(), "the peer's side");
                }
                finally
                {
                    DestroyNetworked(owned);
                    Bluetooth.Stop();
                }
            }
        }

        static void DestroyNetworked(NetObserver observer)
        {
            if (observer != null)
                OrvexEngine.Object.Destroy(observer.gameObject);
            Frames.Run(1);
        }

        // Peer 10: started by the test above.
        [Test, Explicit]
        public void PeerSide()
        {
            var log = new EventLog();
            var connected = new List<string>();
            var disconnected = new List<string>();
            Start(log, connected, disconnected);
            NetObserver mirror = Networked(false);
            Assert.IsTrue(PeerProcess.RunUntil(() => connected.Count == 1), "connected");
            CollectionAssert.AreEqual(new[] { "20" }, connected);
            Assert.AreEqual(2, Bluetooth.PlayerNumber);
            Assert.AreEqual(1, MultiplayerState.LocalPlayerIndex);

            Assert.IsTrue(PeerProcess.RunUntil(() => mirror.LastSnapshot != null), "a state");
            // The mirror glides to the state within its correction window.
            float received = Time.time;
            Assert.IsTrue(PeerProcess.RunUntil(() => Time.time - received > NetObserver.CorrectionWindow + 0.1f), "time passes");
            Vector3 position = mirror.transform.position;
            Bluetooth.SendRemoteEvent(MovedEvent, false, 67, position.x, position.y, position.z);

            Assert.IsTrue(PeerProcess.RunUntil(() => disconnected.Count == 1), "the owner's stop ends the session");
            CollectionAssert.AreEqual(new[] { "20" }, disconnected);
            Bluetooth.Stop();
            DestroyNetworked(mirror);
        }

        public static byte[] Hex(string text)
        {
            var bytes = new List<byte>();
            foreach (string pair in text.Split(new[] { ' ', '|' }, StringSplitOptions.RemoveEmptyEntries))
                bytes.Add(Convert.ToByte(pair, 16));
            return bytes.ToArray();
        }
    }
}
