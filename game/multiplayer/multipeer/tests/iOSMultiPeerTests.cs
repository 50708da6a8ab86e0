using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The plug-in as the peer-to-peer transport sees it.
    public sealed class MultiPeerStandIn : IMultiPeerNative
    {
        public readonly List<string> Calls = new List<string>();
        public readonly List<KeyValuePair<byte[], bool>> Sent = new List<KeyValuePair<byte[], bool>>();
        public readonly List<string> SentPeers = new List<string>();
        public readonly Queue<byte[]> Incoming = new Queue<byte[]>();
        public iOSMultiPeer.PlayerStatusChangeDelegate Connected, Disconnected;
        public bool Advertising;

        public void Configure(string serviceType, string identifier, int minimumPeers, int maximumPeers,
                              iOSMultiPeer.PlayerStatusChangeDelegate connected, iOSMultiPeer.PlayerStatusChangeDelegate disconnected)
        {
            Calls.Add("configure " + serviceType + " " + identifier + " " + minimumPeers + " " + maximumPeers);
            Connected = connected;
            Disconnected = disconnected;
        }

        public void StartBrowser() { Calls.Add("browse"); }
        public void StartAdvertiser() { Calls.Add("advertise"); Advertising = true; }
        public void StopAdvertiser() { Calls.Add("stop advertising"); Advertising = false; }
        public bool IsAdvertising() { return Advertising; }
        public void StopSession() { Calls.Add("stop"); }
        public void SendData(byte[] bytes, bool reliable) { Sent.Add(new KeyValuePair<byte[], bool>(bytes, reliable)); }

        public void SendDataToSpecificPeers(byte[] bytes, string peers, bool reliable)
        {
            Sent.Add(new KeyValuePair<byte[], bool>(bytes, reliable));
            SentPeers.Add(peers);
        }

        public byte[] NextMessage() { return Incoming.Count > 0 ? Incoming.Dequeue() : null; }
    }

    // Settings made here take this device name.
    public class MultiPeerFixture
    {
        [SetUp]
        public void NameTheDevice()
        {
            MultiPeerSettings.DeviceName = () => "Test Device";
        }
    }

    [TestFixture]
    public class iOSMultiPeerTests : MultiPeerFixture
    {
        MultiPeerStandIn peer;
        MultiPeerSettings settings;
        readonly List<string> heard = new List<string>();

        [SetUp]
        public void BeginMultiPeer()
        {
            peer = new MultiPeerStandIn();
            iOSMultiPeer.Native = peer;
            iOSMultiPeer.Stop();
            peer.Calls.Clear();
            heard.Clear();
            settings = new MultiPeerSettings { DisplayName = "Ann", ServiceType = "race" };
            settings.ConnectedHandler = name => heard.Add("+" + name);
            settings.DisconnectedHandler = name => heard.Add("-" + name);
        }

        [TearDown]
        public void EndMultiPeer()
        {
            iOSMultiPeer.Stop();
            iOSMultiPeer.Native = null;
            iOSMultiPeer.Platform = () => Application.platform;
            iOSMultiPeer.OnPlayerConnected = null;
            iOSMultiPeer.OnPlayerDisconnected = null;
            NetTransports.Uninstall(MultiplayerMode.PeerToPeerWifi);
            Frames.Run(1);
        }

        [Test]
        public void ABrowserStartConfiguresThePlugInAndClaimsTheMode()
        {
            iOSMultiPeer.StartBrowser(settings);
            CollectionAssert.AreEqual(new[] { "configure race Ann 1 8", "browse" }, peer.Calls);
            Assert.AreEqual(MultiplayerMode.PeerToPeerWifi, MultiplayerState.Mode);
            Assert.AreSame(iOSMultiPeer.Core, NetTransports.For(MultiplayerMode.PeerToPeerWifi));
            Assert.IsNotNull(GameObject.Find(iOSMultiPeer.HelperObjectName));
        }

        [Test]
        public void OtherPlatformsLogAndStartNothing()
        {
            iOSMultiPeer.Platform = () => 2;
            LogProbe.LogStart();
            iOSMultiPeer.StartAdvertiser(settings);
            int entries = LogProbe.LogEntryCount();
            string first = entries > 0 ? LogProbe.LogEntryMessage(0) : "";
            LogProbe.LogStop();
            Assert.AreEqual(1, entries);
            StringAssert.Contains("2", first);
            Assert.IsEmpty(peer.Calls);
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
        }

        [Test]
        public void ASecondAdvertiserStartChangesNothing()
        {
            iOSMultiPeer.StartAdvertiser(settings);
            iOSMultiPeer.StartAdvertiser(settings);
            CollectionAssert.AreEqual(new[] { "configure race Ann 1 8", "advertise" }, peer.Calls);
        }

        [Test]
        public void AConnectedPeerStopsTheAdvertiserAndIsCounted()
        {
            iOSMultiPeer.StartAdvertiser(settings);
            peer.Connected("Bo");
            Assert.IsFalse(peer.Advertising);
            Assert.AreEqual(1, iOSMultiPeer.ConnectedPeerCount);
            peer.Disconnected("Bo");
            Assert.AreEqual(0, iOSMultiPeer.ConnectedPeerCount);
            CollectionAssert.AreEqual(new[] { "+Bo", "-Bo" }, heard);
        }

        [TestCase(0, 1, true)]
        [TestCase(1, 1, false)]
        [TestCase(2, 0, false)]
        public void SendModesMapToReliableFlags(int mode, int sends, bool reliable)
        {
            iOSMultiPeer.SendBytes(new byte[] { 14 }, mode);
            iOSMultiPeer.SendBytesToPeers(new byte[] { 14 }, mode, new[] { "Bo", "C\"y" });
            Assert.AreEqual(2 * sends, peer.Sent.Count);
            foreach (var message in peer.Sent)
                Assert.AreEqual(reliable, message.Value);
            if (sends > 0)
                Assert.AreEqual("[\"Bo\",\"C\\\"y\"]", peer.SentPeers[0]);
        }

        [Test]
        public void APingIsAnsweredWithTheReceivedTimeAndTheOwnTime()
        {
            iOSMultiPeer.StartBrowser(settings);
            var ping = new BluetoothMessage();
            ping.WriteByte(NetMessageType.Ping);
            ping.WriteFloat(12.5f);
            peer.Incoming.Enqueue(ping.Data);
            Frames.Run(1);
            byte[] pong = peer.Sent.Find(message => message.Key[0] == NetMessageType.Pong).Key;
            Assert.IsNotNull(pong);
            var reply = new BluetoothMessage(pong);
            reply.ReadByte();
            Assert.AreEqual(12.5f, reply.ReadFloat());
            Assert.AreEqual(Time.time, reply.ReadFloat(), 0.1f);
        }

        [Test]
        public void StopResetsTheSessionButKeepsTheHandlers()
        {
            iOSMultiPeer.StartBrowser(settings);
            // Told its number by the peer that holds 1.
            iOSMultiPeer.Core.Receive(new byte[] { NetMessageType.PlayerNumber, 2, 0, 0, 0 });
            Assert.AreEqual(2001, iOSMultiPeer.NextObjectId());
            iOSMultiPeer.Stop();
            Assert.AreEqual(1, iOSMultiPeer.PlayerNumber);
            Assert.AreEqual(1001, iOSMultiPeer.NextObjectId());
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode);
            Assert.AreEqual("stop", peer.Calls[peer.Calls.Count - 1]);
            Assert.IsNotNull(iOSMultiPeer.OnPlayerConnected);
            Frames.Run(1);
            Assert.IsNull(GameObject.Find(iOSMultiPeer.HelperObjectName));
            Assert.IsNotNull(iOSMultiPeer.Instance, "a new transport object is made on demand");
        }

        [Test]
        public void TheNumberSentToThePeerIsTwo()
        {
            iOSMultiPeer.SendPlayerNumberToPeer();
            CollectionAssert.AreEqual(new byte[] { NetMessageType.PlayerNumber, 2, 0, 0, 0 }, peer.Sent[0].Key);
            Assert.IsTrue(peer.Sent[0].Value);
        }

        [Test]
        public void ADispatchedTextIsHandledAsItsBytes()
        {
            // "\u0005\u0002\0\0\0": a PlayerNumber message for player 2.
            iOSMultiPeer.Instance.DispatchText("\u0005\u0002\u0000\u0000\u0000");
            Assert.AreEqual(2, iOSMultiPeer.PlayerNumber);
            Assert.AreEqual(1, MultiplayerState.LocalPlayerIndex);
        }

        [Test]
        public void TheLastReceivedStateIsKeptUntilTheStop()
        {
            iOSMultiPeer.StartBrowser(settings);
            var mirror = new GameObject("mirror").AddComponent<NetObserver>();
            mirror.SetIsLocal(false);
            mirror.SetNetworkId(2001);
            mirror.BindTransport();
            Frames.Run(1);
            Assert.AreEqual(Quaternion.identity, iOSMultiPeer.LastRotation);
            var turned = new Quaternion(0f, 0.6f, 0f, 0.8f);
            iOSMultiPeer.Core.Receive(ByteTransportCore.StateMessage(2001, 1f, new Vector3(1, 2, 3), turned, new Vector3(4, 5, 6)).Data);
            // A state for an object that is not here changes nothing.
            iOSMultiPeer.Core.Receive(ByteTransportCore.StateMessage(2002, 2f, new Vector3(9, 9, 9), turned, Vector3.zero).Data);
            Assert.AreEqual(new Vector3(1, 2, 3), iOSMultiPeer.LastPosition);
            Assert.AreEqual(turned, iOSMultiPeer.LastRotation);
            Assert.AreEqual(new Vector3(4, 5, 6), iOSMultiPeer.LastVelocity);
            iOSMultiPeer.Stop();
            Assert.AreEqual(Vector3.zero, iOSMultiPeer.LastPosition);
            Assert.AreEqual(Quaternion.identity, iOSMultiPeer.LastRotation);
            Object.Destroy(mirror.gameObject);
        }

        [Test]
        public void SpawningInstantiatesTheResourceNamedWithItsIdAndAnnouncesOwnedOnes()
        {
            LogProbe.LogStart();
            GameObject owned = iOSMultiPeer.NetInstantiate("tracks/oval");
            GameObject mirror = iOSMultiPeer.SpawnRemote("tracks/oval", 2005);
            GameObject none = iOSMultiPeer.NetInstantiate("no/such");
            int logged = LogProbe.LogEntryCount();
            LogProbe.LogStop();
            Assert.IsNotNull(owned);
            Assert.AreEqual("tracks/oval#1001", owned.name);
            Assert.AreEqual("tracks/oval#2005", mirror.name);
            Assert.IsNull(none);
            // One Spawn message, for the owned instance: resource name and id.
            Assert.AreEqual(1, peer.Sent.Count);
            var spawn = new BluetoothMessage(peer.Sent[0].Key);
            Assert.AreEqual(NetMessageType.Spawn, spawn.ReadByte());
            Assert.AreEqual("tracks/oval", spawn.ReadString());
            Assert.AreEqual(1001, spawn.ReadInt());
            Assert.IsTrue(peer.Sent[0].Value);
            // The resource has no NetObserver (twice) and the missing one is no game object.
            Assert.AreEqual(3, logged);
            Object.Destroy(owned);
            Object.Destroy(mirror);
        }
    }

    [TestFixture]
    public class MultiPeerSettingsTests : MultiPeerFixture
    {
        [Test]
        public void TheDisplayNameIsTheDeviceNameUnlessSet()
        {
            Assert.AreEqual("Test Device", new MultiPeerSettings().DisplayName);
        }

        // Settings applied in order, then the counts that stand.
        [TestCase("max=2 min=2", 2, 2)]
        [TestCase("min=2 max=2", 2, 2)]
        [TestCase("max=2 min=3", 1, 2)]
        [TestCase("min=3 max=2", 3, 8)]
        [TestCase("min=0 max=9", 1, 8)]
        [TestCase("max=0 min=9", 1, 8)]
        public void PeerCountsAreKeptInRangeAndOrder(string steps, int minimum, int maximum)
        {
            var settings = new MultiPeerSettings();
            LogProbe.LogStart();
            foreach (string step in steps.Split(' '))
            {
                int value = int.Parse(step.Substring(4));
                if (step.StartsWith("min"))
                    settings.MinimumPeerCount = value;
                else
                    settings.MaximumPeerCount = value;
            }
            LogProbe.LogStop();
            Assert.AreEqual(minimum, settings.MinimumPeerCount);
            Assert.AreEqual(maximum, settings.MaximumPeerCount);
        }

        [Test]
        public void EmptyTextsAreRefused()
        {
            var settings = new MultiPeerSettings { DisplayName = "Ann", ServiceType = "race" };
            LogProbe.LogStart();
            settings.DisplayName = "";
            settings.ServiceType = null;
            int errors = LogProbe.LogEntryCount();
            LogProbe.LogStop();
            Assert.AreEqual(2, errors);
            Assert.AreEqual("Ann", settings.DisplayName);
            Assert.AreEqual("race", settings.ServiceType);
        }
    }
}
