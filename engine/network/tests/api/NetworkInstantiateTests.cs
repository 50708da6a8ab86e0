using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Notes who created its object over the network.
    public class SpawnLog : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();

        void OnNetworkInstantiate(NetworkMessageInfo info) { log.Add(name + " by " + info.sender); }
    }

    [TestFixture]
    public class NetworkInstantiateTests
    {
        GameObject m_Prefab;

        [SetUp]
        public void SetUp()
        {
            SpawnLog.log.Clear();
            m_Prefab = new GameObject("Crate");
            m_Prefab.AddComponent<NetworkView>();
            m_Prefab.AddComponent<SpawnLog>();
            var lid = new GameObject("Lid");
            lid.transform.parent = m_Prefab.transform;
            lid.AddComponent<NetworkView>();
        }

        [TearDown]
        public void TearDown()
        {
            NetworkProbe.ClientDisconnect();
            Network.Disconnect(0);
            Object.DestroyImmediate(m_Prefab);
        }

        [Test]
        public void InstantiateCreatesThePrefabEverywhereAndDestroyRemovesIt()
        {
            NetworkProbe.RegisterNetworkPrefab(m_Prefab, 7);
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            Assert.AreEqual(0, NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), ""));
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientPlayerID() == 1));

            var clone = Network.Instantiate(m_Prefab, new Vector3(1, 2, 3), Quaternion.identity, 0) as GameObject;
            Assert.IsNotNull(clone);
            Assert.AreNotSame(m_Prefab, clone);
            Assert.AreEqual(new Vector3(1, 2, 3), clone.transform.position);
            NetworkViewID rootID = clone.GetComponent<NetworkView>().viewID;
            NetworkViewID lidID = clone.transform.GetChild(0).GetComponent<NetworkView>().viewID;
            Assert.IsTrue(rootID.isMine && lidID.isMine);
            Assert.AreNotEqual(rootID, lidID);
            Assert.AreEqual(new[] { "Crate(Clone) by " + Network.player }, SpawnLog.log.ToArray());
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientCreatedViews() == 2));

            Network.Destroy(clone);
            Assert.IsTrue(clone == null);
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientCreatedViews() == 0));
        }

        [Test]
        public void UnknownPrefabsAndUnconnectedPeersCreateNothing()
        {
            Assert.IsNull(Network.Instantiate(m_Prefab, Vector3.zero, Quaternion.identity, 0));
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            var stranger = new GameObject("Stranger");
            Assert.IsNull(Network.Instantiate(stranger, Vector3.zero, Quaternion.identity, 0));
            Object.DestroyImmediate(stranger);
            Assert.AreEqual(0, SpawnLog.log.Count);
        }
    }
}
