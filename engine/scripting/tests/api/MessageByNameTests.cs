using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class MessageByNameTests
    {
        readonly List<GameObject> m_Created = new List<GameObject>();

        ReceiverScript Receiver(string name, GameObject parent = null)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            if (parent != null)
                LoopProbe.LoopSetParent(gameObject, parent);
            ReceiverScript receiver = gameObject.AddComponent<ReceiverScript>();
            receiver.name = name;
            return receiver;
        }

        [SetUp]
        public void Begin()
        {
            CallLog.Reset();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (GameObject gameObject in m_Created)
                Object.Destroy(gameObject);
            m_Created.Clear();
            LoopProbe.LoopRunFrames(1, 0.02f);
        }

        // The argument as sent and the call the receiver logs.
        static IEnumerable<TestCaseData> Coercions()
        {
            yield return new TestCaseData("TakesFloat", 3, "r:TakesFloat 3");
            yield return new TestCaseData("TakesFloat", 2.5, "r:TakesFloat 2.5");
            yield return new TestCaseData("TakesDouble", 2.5f, "r:TakesDouble 2.5");
            yield return new TestCaseData("TakesDouble", 7, "r:TakesDouble 7");
            yield return new TestCaseData("TakesInt", 2.75, "r:TakesInt 2");
            yield return new TestCaseData("TakesInt", -1.5f, "r:TakesInt -1");
            yield return new TestCaseData("TakesInt", 4, "r:TakesInt 4");
            yield return new TestCaseData("TakesString", "text", "r:TakesString text");
            yield return new TestCaseData("TakesObject", 9, "r:TakesObject 9");
            yield return new TestCaseData("NoArgument", 5, "r:NoArgument");
            yield return new TestCaseData("NoArgument", null, "r:NoArgument");
        }

        [TestCaseSource("Coercions")]
        public void ArgumentsAreCoercedToTheParameter(string method, object argument, string logged)
        {
            Receiver("r").SendMessage(method, argument);
            Assert.AreEqual(logged, CallLog.Joined());
        }

        [TestCase("TakesString", 3, "")]
        [TestCase("TakesTwo", 1, "Failed to call function TakesTwo of class ReceiverScript\nCalling function TakesTwo with 1 parameter but the function requires 2.")]
        [TestCase("TakesTwo", null, "Failed to call function TakesTwo of class ReceiverScript\nCalling function TakesTwo with no parameters but the function requires 2.")]
        [TestCase("TakesInt", null, "Failed to call function TakesInt of class ReceiverScript\nCalling function TakesInt with no parameters but the function requires 1.")]
        public void MismatchedCallsAreLoggedNotMade(string method, object argument, string message)
        {
            ReceiverScript receiver = Receiver("r");
            LogProbe.LogStart();
            receiver.SendMessage(method, argument);
            Assert.AreEqual("", CallLog.Joined());
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            if (message != "")
                Assert.AreEqual(message, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void NobodyReceivingIsNotReported()
        {
            ReceiverScript receiver = Receiver("r");
            LogProbe.LogStart();
            receiver.SendMessage("NoSuchMethod", 1, SendMessageOptions.RequireReceiver);
            receiver.gameObject.SetActive(false);
            receiver.gameObject.SendMessage("NoArgument");
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            Assert.AreEqual("", CallLog.Joined());
        }

        [Test]
        public void AThrowingReceiverIsLoggedAndTheOthersStillCalled()
        {
            ReceiverScript first = Receiver("a");
            first.gameObject.AddComponent<ReceiverScript>().name = "b";
            LogProbe.LogStart();
            first.SendMessage("Throws");
            first.SendMessage("NoArgument");
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("receiver failed", LogProbe.LogEntryMessage(1));
            Assert.AreEqual("a:NoArgument,b:NoArgument", CallLog.Joined());
        }

        [Test]
        public void UpwardsAndBroadcast()
        {
            ReceiverScript parent = Receiver("p");
            ReceiverScript child = Receiver("c", parent.gameObject);
            Receiver("g", child.gameObject);
            Receiver("d", parent.gameObject);

            child.SendMessageUpwards("NoArgument");
            Assert.AreEqual("c:NoArgument,p:NoArgument", CallLog.Joined());

            CallLog.Entries.Clear();
            parent.BroadcastMessage("NoArgument");
            Assert.AreEqual("p:NoArgument,c:NoArgument,g:NoArgument,d:NoArgument", CallLog.Joined());

            CallLog.Entries.Clear();
            child.gameObject.SetActive(false);
            parent.BroadcastMessage("NoArgument");
            Assert.AreEqual("p:NoArgument,d:NoArgument", CallLog.Joined());
        }

        [Test]
        public void ComponentsAreFoundByManagedTypeIncludingDerivedTypes()
        {
            ReceiverScript plain = Receiver("plain");
            GameObject derivedObject = new GameObject("derived");
            m_Created.Add(derivedObject);
            DerivedReceiverScript derived = derivedObject.AddComponent<DerivedReceiverScript>();
            Receiver("hidden").gameObject.SetActive(false);

            Assert.AreSame(derived, derivedObject.GetComponent<ReceiverScript>());
            Assert.AreSame(derived, derived.GetComponent(typeof(DerivedReceiverScript)));
            Assert.IsNull(plain.GetComponent<DerivedReceiverScript>());
            Assert.AreEqual(1, derivedObject.GetComponents(typeof(ReceiverScript)).Length);
            Assert.AreEqual(1, derived.GetComponents<MonoBehaviour>().Length);
            Assert.Throws<System.ArgumentException>(() => plain.GetComponent((System.Type)null));

            ReceiverScript[] found = Object.FindObjectsOfType<ReceiverScript>();
            CollectionAssert.AreEquivalent(new ReceiverScript[] { plain, derived }, found);
            Assert.AreEqual(1, Object.FindObjectsOfType<DerivedReceiverScript>().Length);
        }

        [Test]
        public void ComponentsInChildrenSkipInactiveSubtrees()
        {
            ReceiverScript parent = Receiver("p");
            ReceiverScript child = Receiver("c", parent.gameObject);
            Receiver("g", child.gameObject);
            Assert.AreEqual(3, parent.gameObject.GetComponentsInChildren<ReceiverScript>(false).Length);
            child.gameObject.SetActive(false);
            Assert.AreEqual(1, parent.gameObject.GetComponentsInChildren<ReceiverScript>(false).Length);
            Assert.AreEqual(3, parent.gameObject.GetComponentsInChildren<ReceiverScript>(true).Length);
        }
    }
}
