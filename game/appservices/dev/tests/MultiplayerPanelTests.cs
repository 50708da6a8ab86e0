using System.Collections.Generic;
using System.Net;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The peer-to-peer Wi-Fi panel over the recorded plug-in.
    [TestFixture]
    public class MultipeerTestPanelTests : MultiPeerFixture
    {
        MultiPeerStandIn plugIn;
        GameObject host;
        NetObserver observer;
        MultipeerTestPanel panel;

        [SetUp]
        public void Begin()
        {
            plugIn = new MultiPeerStandIn();
            iOSMultiPeer.Native = plugIn;
            iOSMultiPeer.Platform = () => iOSMultiPeer.PhonePlatform;
            iOSMultiPeer.Stop();
            plugIn.Calls.Clear();
            host = new GameObject("multipeer panel");
            observer = host.AddComponent<NetObserver>();
            panel = host.AddComponent<MultipeerTestPanel>();
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
            iOSMultiPeer.Stop();
            iOSMultiPeer.Native = null;
            iOSMultiPeer.Platform = () => Application.platform;
            iOSMultiPeer.OnPlayerConnected = null;
            iOSMultiPeer.OnPlayerDisconnected = null;
            NetTransports.Uninstall(MultiplayerMode.PeerToPeerWifi);
            Frames.Run(1);
        }

        [Test]
        public void BeforeAPeerConnectsThePanelStartsAndStopsTheSessionAndShowsTheMode()
        {
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[] { MultipeerTestPanel.BrowseCaption, MultipeerTestPanel.AdvertiseCaption }, idle.buttons);

            panel.Draw(new ScriptedLayout(MultipeerTestPanel.BrowseCaption));
            Assert.AreEqual(MultiplayerMode.PeerToPeerWifi, MultiplayerState.Mode);
            panel.Draw(new ScriptedLayout(MultipeerTestPanel.AdvertiseCaption));
            var advertising = new ScriptedLayout(MultipeerTestPanel.StopAdvertisingCaption);
            panel.Draw(advertising);
            CollectionAssert.AreEqual(new[] { MultipeerTestPanel.BrowseCaption, MultipeerTestPanel.StopAdvertisingCaption },
                                      advertising.buttons);
            CollectionAssert.AreEqual(new[]
            {
                "configure orvex-race Test Device 1 8", "browse", "configure orvex-race Test Device 1 8", "advertise",
                "stop advertising", "stop",
            }, plugIn.Calls);
            Assert.AreEqual(MultiplayerMode.None, MultiplayerState.Mode, "the stop releases the mode");
        }

        [Test]
        public void OnceConnectedTypedTextGoesThroughTheObserverAndArrivingTextIsLogged()
        {
            panel.Draw(new ScriptedLayout(MultipeerTestPanel.AdvertiseCaption));
            plugIn.Connected("Bo");
            observer.BindTransport();
            plugIn.Sent.Clear();

            var typing = new ScriptedLayout(PeerChat.SendCaption) { typed = "hello" };
            panel.Draw(typing);
            CollectionAssert.AreEqual(new[] { MultipeerTestPanel.StopCaption, PeerChat.SendCaption }, typing.buttons);
            Assert.AreEqual("hello", panel.Chat.Typed);
            Assert.AreEqual(1, plugIn.Sent.Count, "the call went out through the transport");

            // The other device's observer invokes the same call on its panel.
            observer.InvokeCall(PeerChat.ReceiveCall, new object[] { "hi" });
            CollectionAssert.AreEqual(new[] { "sent: hello", "received: hi" }, panel.Chat.Lines);
            var shown = new ScriptedLayout();
            panel.Draw(shown);
            CollectionAssert.AreEqual(new[] { "sent: hello", "received: hi" }, shown.labels);

            panel.Draw(new ScriptedLayout(MultipeerTestPanel.StopCaption));
            Assert.AreEqual(0, iOSMultiPeer.ConnectedPeerCount);
            CollectionAssert.Contains(plugIn.Calls, "stop");
        }
    }

    // The LAN panel on this process's session (device 2), with bare UDP peers
    // as the other devices.
    [TestFixture]
    public class LanSessionTestPanelTests : LanFixture
    {
        GameObject host;
        LanSessionTestPanel panel;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("lan panel");
            host.AddComponent<NetObserver>();
            panel = host.AddComponent<LanSessionTestPanel>();
            Frames.Run(1);
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
        }

        [Test]
        public void TheStartHostsAndTheSessionIsShownUntilAPeerConnects()
        {
            Assert.AreEqual(MultiplayerMode.Lan, MultiplayerState.Mode);
            Assert.AreEqual(LanSession.RoleHost, LanSession.Role);
            Assert.AreEqual(LanSessionTestPanel.TestGameName, LanSession.GameName);
            Assert.AreEqual(1, LanSession.MaxConnections);

            var found = new IPEndPoint(LanAddresses.Device(3), LanSession.Port);
            LanSession.OnHostFound(found);
            LanSession.OnHostFound(found);
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[]
            {
                "button " + LanSessionTestPanel.DiscoverCaption, "label Address: " + (LanSession.LocalAddressText() ?? "none"),
                "label Connections: 0", "button " + LanSessionTestPanel.ConnectPrefix + found,
            }, idle.drawn);

            RemoteDevice other = Remote(3);
            other.ConnectTo(LanAddresses.SessionOf(2));
            Assert.IsTrue(Frames.RunUntil(() => LanSession.ConnectionCount() == 1), "the peer connected");
            var connected = new ScriptedLayout(PeerChat.SendCaption) { typed = "hello" };
            panel.Draw(connected);
            CollectionAssert.AreEqual(new[] { LanSessionTestPanel.DiscoverCaption, PeerChat.SendCaption }, connected.buttons);
            CollectionAssert.AreEqual(new[] { "sent: hello" }, panel.Chat.Lines);
        }
    }
}
