using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Writes the connection notices its object gets into one shared log.
    public class ConnectionLog : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();

        void OnPlayerConnected(NetworkPlayer player) { log.Add("connected " + player); }
        void OnPlayerDisconnected(NetworkPlayer player) { log.Add("disconnected " + player); }
        void OnDisconnectedFromServer(NetworkDisconnection reason) { log.Add("left " + reason); }

        [RPC]
        void Shout(int value, NetworkMessageInfo info) { log.Add("shout " + value); }
    }

    [TestFixture]
    public class NetworkApiTests
    {
        GameObject m_Listener;

        [SetUp]
        public void SetUp()
        {
            ConnectionLog.log.Clear();
            m_Listener = new GameObject("listener");
            m_Listener.AddComponent<ConnectionLog>();
        }

        [TearDown]
        public void TearDown()
        {
            NetworkProbe.ClientDisconnect();
            Network.Disconnect(0);
            Object.DestroyImmediate(m_Listener);
        }

        [Test]
        public void NothingIsConnectedBeforeAServerStarts()
        {
            Assert.AreEqual(NetworkPeerType.Disconnected, Network.peerType);
            Assert.IsFalse(Network.isServer || Network.isClient);
            Assert.AreEqual(new NetworkPlayer(-1), Network.player);
            Assert.AreEqual(0, Network.connections.Length);
        }

        [Test]
        public void BadConnectTargetsAreRefusedAtOnce()
        {
            Assert.AreEqual(NetworkConnectionError.EmptyConnectTarget, Network.Connect("", 25000));
            Assert.AreEqual(NetworkConnectionError.EmptyConnectTarget, Network.Connect(null, 25000));
            Assert.AreEqual(NetworkConnectionError.IncorrectParameters, Network.Connect("127.0.0.1", 70000));
            Assert.AreEqual(NetworkConnectionError.IncorrectParameters, Network.Connect("127.0.0.1", 0));
            Assert.AreEqual(NetworkConnectionError.IncorrectParameters, Network.InitializeServer(4, -1));
            Assert.AreEqual(NetworkPeerType.Disconnected, Network.peerType);
        }

        [Test]
        public void ServerTellsScriptsAboutPlayersComingAndGoing()
        {
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            Assert.IsTrue(Network.isServer);
            Assert.AreEqual(new NetworkPlayer(0), Network.player);
            Assert.AreEqual(4, Network.maxConnections);
            Assert.AreEqual(NetworkConnectionError.AlreadyConnectedToAnotherServer, Network.InitializeServer(4, 0));

            Assert.AreEqual(0, NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), ""));
            Assert.IsTrue(NetworkProbe.PumpUntil(() => ConnectionLog.log.Count == 1));
            Assert.AreEqual("connected 1", ConnectionLog.log[0]);
            Assert.AreEqual(1, NetworkProbe.ClientPlayerID());
            CollectionAssert.AreEqual(new[] { new NetworkPlayer(1) }, Network.connections);
            StringAssert.Contains("OnConnectedToServer", NetworkProbe.ClientNotices());

            NetworkProbe.ClientDisconnect();
            Assert.IsTrue(NetworkProbe.PumpUntil(() => ConnectionLog.log.Count == 2));
            Assert.AreEqual("disconnected 1", ConnectionLog.log[1]);

            Network.Disconnect(0);
            Assert.AreEqual("left Disconnected", ConnectionLog.log[2]);
            Assert.AreEqual(NetworkPeerType.Disconnected, Network.peerType);
        }

        [Test]
        public void WrongPasswordIsRefused()
        {
            Network.incomingPassword = "letmein";
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(2, 0));
            Assert.AreEqual("letmein", Network.incomingPassword);
            NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), "guess");
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientNotices().Contains("OnFailedToConnect")));
            StringAssert.Contains("OnFailedToConnect(" + (int)NetworkConnectionError.InvalidPassword + ")",
                                  NetworkProbe.ClientNotices());
            Assert.AreEqual(0, ConnectionLog.log.Count);
        }

        [Test]
        public void ServerOwnsTheViewIDsItAllocates()
        {
            Assert.AreEqual(NetworkViewID.unassigned, Network.AllocateViewID()); // not running yet
            Network.InitializeServer(2, 0);
            NetworkViewID first = Network.AllocateViewID(), second = Network.AllocateViewID();
            Assert.AreNotEqual(first, second);
            Assert.AreNotEqual(NetworkViewID.unassigned, first);
            Assert.IsTrue(first.isMine);
            Assert.AreEqual(new NetworkPlayer(0), first.owner);
            StringAssert.StartsWith("AllocatedID: ", first.ToString());
        }

        [Test]
        public void ServicesWithoutAHostAreRefused()
        {
            Assert.AreEqual("", Network.natFacilitatorIP);
            Assert.AreEqual(50005, Network.natFacilitatorPort);
            Assert.AreEqual(NetworkConnectionError.IncorrectParameters, Network.Connect("12345", ""));
            Network.connectionTesterIP = "";
            Assert.AreEqual(ConnectionTesterStatus.Error, Network.TestConnection(true));
            Assert.AreEqual("", Network.proxyIP);
            Assert.AreEqual(10746, Network.proxyPort);
            Network.useProxy = true;
            Assert.AreEqual(NetworkConnectionError.CreateSocketOrThreadFailure, Network.Connect("127.0.0.1", 25000));
            Network.useProxy = false;
        }

        [Test]
        public void SendRateKeepsPositiveValues()
        {
            float before = Network.sendRate;
            Network.sendRate = 30;
            Assert.AreEqual(30f, Network.sendRate);
            Network.sendRate = -1;
            Assert.AreEqual(30f, Network.sendRate);
            Network.sendRate = before;
        }
    }
}
