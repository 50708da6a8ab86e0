using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // RPC methods of several signatures, writing what they received into one log.
    public class RpcTarget : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();

        [RPC]
        void Describe(int count, string text, Vector3 where, bool flag, int[] values, NetworkMessageInfo info)
        {
            log.Add(name + " " + count + " " + (text ?? "null") + " " + where.z + " " + flag + " " +
                    string.Join(",", System.Array.ConvertAll(values, v => v.ToString())) + " from " + info.sender);
        }

        [RPC]
        void Count(int value, NetworkMessageInfo info) { log.Add("count " + value + " from " + info.sender); }

        [RPC]
        void Throws(int value) { log.Add("throws " + value); throw new System.InvalidOperationException("boom"); }

        [RPC]
        IEnumerator Later(int value) { log.Add("later start " + value); yield return null; log.Add("later end"); }

        void Unmarked(int value) { log.Add("unmarked " + value); }
    }

    // A second script on the same object: reached only when the first one fails.
    public class SecondRpcTarget : MonoBehaviour
    {
        [RPC]
        void Throws(int value) { RpcTarget.log.Add("second " + value); }
    }

    [TestFixture]
    public class NetworkRPCTests
    {
        GameObject m_Object;
        NetworkView m_View;

        [SetUp]
        public void SetUp()
        {
            RpcTarget.log.Clear();
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            m_Object = new GameObject("target");
            m_Object.AddComponent<RpcTarget>();
            m_Object.AddComponent<SecondRpcTarget>();
            m_View = m_Object.AddComponent<NetworkView>();
            m_View.viewID = Network.AllocateViewID();
        }

        [TearDown]
        public void TearDown()
        {
            NetworkProbe.ClientDisconnect();
            Network.Disconnect(0);
            Object.DestroyImmediate(m_Object);
        }

        [Test]
        public void ViewKeepsItsSettingsAndObservesItsTransform()
        {
            Assert.AreSame(m_Object.transform, m_View.observed);
            Assert.AreEqual(NetworkStateSynchronization.ReliableDeltaCompressed, m_View.stateSynchronization);
            m_View.stateSynchronization = NetworkStateSynchronization.Off;
            m_View.group = 3;
            Assert.AreEqual(NetworkStateSynchronization.Off, m_View.stateSynchronization);
            Assert.AreEqual(3, m_View.group);
            Assert.IsTrue(m_View.isMine);
            Assert.AreSame(m_View, m_Object.GetComponent<NetworkView>());
        }

        [Test]
        public void ArgumentsArriveDecodedWithTheMessageInfo()
        {
            m_View.RPC("Describe", RPCMode.All, 7, "hello", new Vector3(1, 2, 3), true, new[] { 4, 5, 6 });
            CollectionAssert.AreEqual(new[] { "target 7 hello 3 True 4,5,6 from 0" }, RpcTarget.log);
        }

        [Test]
        public void RpcFromAClientRunsOnTheServerWithItsSender()
        {
            Assert.AreEqual(0, NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), ""));
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientPlayerID() == 1));
            NetworkViewID id = m_View.viewID;
            Assert.IsTrue(NetworkProbe.ClientSendRPC("Count", ref id, 42));
            Assert.IsTrue(NetworkProbe.PumpUntil(() => RpcTarget.log.Count == 1));
            Assert.AreEqual("count 42 from 1", RpcTarget.log[0]);
        }

        [Test]
        public void ServerMovesTheObjectAndTheClientFollows()
        {
            // The client knows the view before the server's initial state arrives.
            Assert.AreEqual(0, NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), ""));
            NetworkViewID id = m_View.viewID;
            NetworkProbe.ClientWatchView(ref id);
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientPlayerID() == 1));
            m_Object.transform.position = new Vector3(3, 0, 8);
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientWatchedPosition(2) == 8));
            Assert.AreEqual(3f, NetworkProbe.ClientWatchedPosition(0));
            m_Object.transform.position = new Vector3(3, 0, -2);
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientWatchedPosition(2) == -2));
        }

        [Test]
        public void ObservedRigidbodySendsItsPose()
        {
            m_Object.transform.position = new Vector3(0, 0, 4);
            var body = m_Object.AddComponent<Rigidbody>();
            body.isKinematic = true;
            m_View.observed = body;
            Assert.AreEqual(0, NetworkProbe.ClientConnect(NetworkProbe.ServerPort(), ""));
            NetworkViewID id = m_View.viewID;
            NetworkProbe.ClientWatchBody(ref id);
            Assert.IsTrue(NetworkProbe.PumpUntil(() => NetworkProbe.ClientBodyValue(2) == 4));
            // A transform's state would put its scale where the velocity goes.
            Assert.AreEqual(0f, NetworkProbe.ClientBodyValue(3));
        }

        [Test]
        public void ShortOrUnsendableArgumentsCallNothing()
        {
            m_View.RPC("Count", RPCMode.All); // no int in the payload
            m_View.RPC("Count", RPCMode.All, 1.5); // a double cannot travel
            m_View.RPC("Count", RPCMode.All, new object[] { null });
            CollectionAssert.IsEmpty(RpcTarget.log);
        }

        [Test]
        public void UnmarkedMethodIsNotCalled()
        {
            m_View.RPC("Unmarked", RPCMode.All, 1);
            CollectionAssert.IsEmpty(RpcTarget.log);
        }

        [Test]
        public void ThrowingMethodPassesTheCallToTheNextScript()
        {
            m_View.RPC("Throws", RPCMode.All, 9);
            CollectionAssert.AreEqual(new[] { "throws 9", "second 9" }, RpcTarget.log);
        }

        [Test]
        public void EnumeratorMethodRunsAsCoroutine()
        {
            m_View.RPC("Later", RPCMode.All, 3);
            CollectionAssert.AreEqual(new[] { "later start 3" }, RpcTarget.log);
        }
    }
}
