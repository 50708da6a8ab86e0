using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Synchronises one int through its network view.
    public class SharedNumber : MonoBehaviour
    {
        public int value;
        public int reads;
        public NetworkPlayer lastSender = new NetworkPlayer(-1);
        public static BitStream kept;

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
        {
            kept = stream;
            int v = value;
            stream.Serialize(ref v);
            if (stream.isReading)
            {
                value = v;
                reads++;
                lastSender = info.sender;
            }
        }
    }

    [TestFixture]
    public class ScriptStateTests
    {
        GameObject m_Object;
        SharedNumber m_Number;
        NetworkView m_View;

        [SetUp]
        public void SetUp()
        {
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            m_Object = new GameObject("shared");
            m_Number = m_Object.AddComponent<SharedNumber>();
            m_View = m_Object.AddComponent<NetworkView>();
            m_View.observed = m_Number;
            Assert.AreEqual(0, NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), ""));
        }

        [TearDown]
        public void TearDown()
        {
            NetworkProbe.ClientDisconnect();
            Network.Disconnect(0);
            Object.DestroyImmediate(m_Object);
        }

        [Test]
        public void ServerScriptWritesItsStateToTheClient()
        {
            m_View.viewID = Network.AllocateViewID();
            NetworkViewID id = m_View.viewID;
            NetworkProbe.ClientShareInt(ref id);
            m_Number.value = 77;
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientGetInt() == 77));
            Assert.Throws<System.InvalidOperationException>(() => { bool r = SharedNumber.kept.isReading; });
        }

        [Test]
        public void ClientOwnedStateReachesTheServerScript()
        {
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientPlayerID() == 1));
            NetworkViewID id;
            NetworkProbe.ClientAllocateViewID(out id);
            Assert.AreEqual(new NetworkPlayer(1), id.owner);
            m_View.viewID = id;
            NetworkProbe.ClientSetInt(5);
            NetworkProbe.ClientShareInt(ref id);
            Assert.IsTrue(NetworkProbe.PumpUntil(() => m_Number.value == 5));
            Assert.AreEqual(new NetworkPlayer(1), m_Number.lastSender);
        }
    }
}
