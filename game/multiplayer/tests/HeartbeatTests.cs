using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The Bluetooth and peer-to-peer transports send a heartbeat (Ping with
    // the game time) every second while their carrier object exists; the
    // answering Pong gives the sender its round trip.
    [TestFixture]
    public class HeartbeatTests : MultiPeerFixture
    {
        public sealed class Carrier
        {
            public Action Start, Stop;
            public Func<List<byte[]>> Pings;
            public Action<byte[]> Deliver;
            public ByteTransportCore Core;
        }

        static Carrier BluetoothCarrier()
        {
            var native = new PeerStandIn();
            Bluetooth.Native = native;
            return new Carrier
            {
                // A session whose picker connected the peer.
                Start = () =>
                {
                    Bluetooth.StartWithPeerPicker("race", false);
                    Bluetooth.Instance.SendMessage("SetPeerID", "20");
                    Bluetooth.Instance.SendMessage("BTPeerConnected", "10");
                },
                Stop = Bluetooth.Stop,
                Pings = () => native.SentOf(NetMessageType.Ping),
                Deliver = native.Incoming.Enqueue,
                Core = Bluetooth.Core,
            };
        }

        static Carrier MultiPeerCarrier()
        {
            var native = new MultiPeerStandIn();
            iOSMultiPeer.Native = native;
            iOSMultiPeer.Platform = () => iOSMultiPeer.PhonePlatform;
            return new Carrier
            {
                Start = () => iOSMultiPeer.StartBrowser(new MultiPeerSettings { DisplayName = "Ann", ServiceType = "race" }),
                Stop = iOSMultiPeer.Stop,
                Pings = () => native.Sent.FindAll(sent => sent.Key[0] == NetMessageType.Ping && sent.Value).ConvertAll(sent => sent.Key),
                Deliver = native.Incoming.Enqueue,
                Core = iOSMultiPeer.Core,
            };
        }

        static IEnumerable<TestCaseData> Carriers()
        {
            yield return new TestCaseData((Func<Carrier>)BluetoothCarrier).SetName("BluetoothHeartbeat");
            yield return new TestCaseData((Func<Carrier>)MultiPeerCarrier).SetName("PeerToPeerHeartbeat");
        }

        [TearDown]
        public void StopAll()
        {
            Bluetooth.Native = new PeerStandIn();
            iOSMultiPeer.Native = new MultiPeerStandIn();
            Bluetooth.Stop();
            iOSMultiPeer.Stop();
            Bluetooth.Native = null;
            iOSMultiPeer.Native = null;
            iOSMultiPeer.Platform = () => Application.platform;
            NetTransports.Uninstall(MultiplayerMode.Bluetooth);
            NetTransports.Uninstall(MultiplayerMode.PeerToPeerWifi);
            Frames.Run(1);
        }

        static float TimeOf(byte[] ping)
        {
            return BitConverter.ToSingle(ping, 1);
        }

        [TestCaseSource(nameof(Carriers))]
        public void BeatsEverySecondWithTheGameTimeUntilTheCarrierGoes(Func<Carrier> make)
        {
            Carrier carrier = make();
            carrier.Start();
            Frames.Run(1);
            Assert.AreEqual(1, carrier.Pings().Count);
            Assert.AreEqual(5, carrier.Pings()[0].Length);
            Frames.Run(50);
            List<byte[]> pings = carrier.Pings();
            Assert.AreEqual(2, pings.Count);
            Assert.AreEqual(1.0f, TimeOf(pings[1]) - TimeOf(pings[0]), 0.03f);
            Assert.LessOrEqual(TimeOf(pings[1]), Time.time);

            // The answer echoes the ping's time: the sender measures the way there and back.
            var pong = new BluetoothMessage();
            pong.WriteByte(NetMessageType.Pong);
            pong.WriteFloat(TimeOf(pings[1]));
            pong.WriteFloat(100f);
            carrier.Deliver(pong.Data);
            Frames.Run(1);
            Assert.AreEqual(1, carrier.Core.Clock.SampleCount);
            Assert.Greater(carrier.Core.AverageLatency(), 0f);
            Assert.LessOrEqual(carrier.Core.AverageLatency(), (Time.time - TimeOf(pings[1])) / 2f + 1e-4f);

            carrier.Stop();
            Frames.Run(120);
            Assert.AreEqual(2, carrier.Pings().Count, "no beat after the carrier went");
        }
    }
}
