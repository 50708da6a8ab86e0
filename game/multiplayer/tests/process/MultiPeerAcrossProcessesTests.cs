using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Two script hosts on this machine over the peer-to-peer Wi-Fi transport
    // with the real plug-in: this test advertises as "Ann" and starts the
    // browsing peer "Bo" (the explicit BrowserSide below) as a process of
    // its own.
    [TestFixture]
    public class MultiPeerAcrossProcessesTests
    {
        public const string HelloEvent = "hello";
        public const string ReplyEvent = "reply";

        sealed class Session
        {
            public readonly EventLog Log = new EventLog();
            public readonly List<string> Connected = new List<string>();
            public readonly List<string> Disconnected = new List<string>();

            public Session(string name, bool advertise)
            {
                iOSMultiPeer.Native = null;
                iOSMultiPeer.Stop();
                RemoteEventName.Clear();
                RemoteEventName.Register(HelloEvent);
                RemoteEventName.Register(ReplyEvent);
                // This host has no device name of its own.
                MultiPeerSettings.DeviceName = () => name;
                var settings = new MultiPeerSettings
                {
                    DisplayName = name,
                    ServiceType = PeerProcess.Session,
                    ConnectedHandler = Connected.Add,
                    DisconnectedHandler = Disconnected.Add,
                };
                if (advertise)
                    iOSMultiPeer.StartAdvertiser(settings);
                else
                    iOSMultiPeer.StartBrowser(settings);
                iOSMultiPeer.EventReceiver = Log;
                iOSMultiPeer.ProcessGameMessages = true;
            }
        }

        [Test]
        public void AnAdvertiserAndABrowserInTwoProcessesTalk()
        {
            PeerProcess.PrepareThisSide("20");
            var session = new Session("Ann", true);
            using (var peer = new PeerProcess("Game.Tests.MultiPeerAcrossProcessesTests.BrowserSide", "10", "Bo"))
            {
                try
                {
                    Assert.IsTrue(PeerProcess.RunUntil(() => session.Connected.Count == 1), "connected");
                    CollectionAssert.AreEqual(new[] { "Bo" }, session.Connected);
                    Assert.AreEqual(1, iOSMultiPeer.ConnectedPeerCount);
                    Assert.IsFalse(iOSMultiPeer.IsAdvertising(), "a connection ends the advertising");

                    // Sent to one unknown and one known peer: the known one answers.
                    var hello = new BluetoothMessage();
                    hello.WriteByte(NetMessageType.Event);
                    hello.WriteByte(new RemoteEventName(HelloEvent).Code);
                    ValueListCodec.WriteTaggedValues(hello, new object[] { "from Ann" });
                    iOSMultiPeer.SendBytesToPeers(hello.Data, 0, new[] { "Nobody", "Bo" });
                    Assert.IsTrue(PeerProcess.RunUntil(() => session.Log.Has(ReplyEvent + ":from Ann")), "the reply");

                    // The pings of both sides are answered: the clock has samples.
                    Assert.IsTrue(PeerProcess.RunUntil(() => iOSMultiPeer.Core.Clock.SampleCount > 0), "a pong");

                    iOSMultiPeer.Stop();
                    Assert.AreEqual(0, peer.WaitForEnd(), "the peer's side");
                }
                finally
                {
                    iOSMultiPeer.Stop();
                }
            }
        }

        // "Bo": started by the test above. Answers the hello with a reply
        // carrying its values, and ends when the advertiser goes.
        [Test, Explicit]
        public void BrowserSide()
        {
            var session = new Session("Bo", false);
            Assert.IsTrue(PeerProcess.RunUntil(() => session.Connected.Count == 1), "connected");
            CollectionAssert.AreEqual(new[] { "Ann" }, session.Connected);
            Assert.IsTrue(PeerProcess.RunUntil(() => session.Log.Received.Count == 1), "the hello");
            Assert.AreEqual(HelloEvent + ":from Ann", session.Log.Received[0]);
            iOSMultiPeer.SendRemoteEvent(ReplyEvent, false, 67, "from Ann");
            Assert.IsTrue(PeerProcess.RunUntil(() => session.Disconnected.Count == 1), "the advertiser's stop");
            CollectionAssert.AreEqual(new[] { "Ann" }, session.Disconnected);
            iOSMultiPeer.Stop();
        }
    }
}
