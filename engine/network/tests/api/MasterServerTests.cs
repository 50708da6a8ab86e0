using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Writes the master-server events its object gets into one shared log.
    public class MasterServerLog : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();

        void OnMasterServerEvent(MasterServerEvent e) { log.Add(e.ToString()); }
    }

    [TestFixture]
    public class MasterServerTests
    {
        GameObject m_Listener;

        [SetUp]
        public void SetUp()
        {
            MasterServerLog.log.Clear();
            m_Listener = new GameObject("master listener");
            m_Listener.AddComponent<MasterServerLog>();
        }

        [TearDown]
        public void TearDown()
        {
            Network.Disconnect(0);
            Object.DestroyImmediate(m_Listener);
        }

        [Test]
        public void ServerRegistersAndAnyPlayerListsIt()
        {
            MasterServer.ipAddress = "127.0.0.1";
            MasterServer.port = NetworkProbe.StartMasterServer();
            Assert.AreEqual("127.0.0.1", MasterServer.ipAddress);

            MasterServer.RegisterHost("race", "Room", "fast");
            Assert.IsTrue(NetworkProbe.PumpUntil(() => MasterServerLog.log.Contains("RegistrationFailedNoServer")));

            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            NetworkProbe.NetworkPump(420); // registrations are two seconds apart at least
            MasterServer.RegisterHost("race", "Room", "fast");
            Assert.IsTrue(NetworkProbe.PumpUntil(() => MasterServerLog.log.Contains("RegistrationSucceeded")));

            MasterServer.RequestHostList("race");
            Assert.IsTrue(NetworkProbe.PumpUntil(() => MasterServer.PollHostList().Length == 1));
            HostData host = MasterServer.PollHostList()[0];
            Assert.AreEqual("race", host.gameType);
            Assert.AreEqual("Room", host.gameName);
            Assert.AreEqual("fast", host.comment);
            Assert.AreEqual(NetworkProbe.ServerPort(), host.port);
            Assert.AreEqual(5, host.playerLimit);
            CollectionAssert.AreEqual(new[] { "127.0.0.1" }, host.ip);

            MasterServer.ClearHostList();
            Assert.AreEqual(0, MasterServer.PollHostList().Length);
        }
    }
}
