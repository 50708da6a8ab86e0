using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Events;

namespace OrvexEngine.Tests
{
    [Serializable]
    public class StringEvent : ListenerEvent<string>
    {
    }

    [TestFixture]
    public class ListenerEventTests
    {
        readonly List<GameObject> m_Created = new List<GameObject>();
        readonly List<string> m_Calls = new List<string>();

        GameObject NewGameObject(string name)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            return gameObject;
        }

        static SerializedListener Saved(Object target, string method, ListenerArgumentMode mode)
        {
            var listener = new SerializedListener();
            listener.target = target;
            listener.methodName = method;
            listener.mode = mode;
            return listener;
        }

        // Saved listeners are resolved again after a deserialization.
        static void Reload(ListenerEventBase theEvent)
        {
            ((ISerializationCallbackReceiver)theEvent).OnAfterDeserialize();
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject gameObject in m_Created)
                Object.DestroyImmediate(gameObject);
            m_Created.Clear();
            m_Calls.Clear();
        }

        [Test]
        public void SavedListenersRunBeforeRuntimeListenersInTheOrderAdded()
        {
            var theEvent = new ListenerEvent();
            GameObject target = NewGameObject("target");
            theEvent.AddListener(() => m_Calls.Add("runtime 1"));
            SerializedListener saved = Saved(target, "set_name", ListenerArgumentMode.String);
            saved.arguments.stringArgument = "saved";
            theEvent.persistentListeners.listeners.Add(saved);
            theEvent.AddListener(() => m_Calls.Add("runtime 2:" + target.name));
            Reload(theEvent);
            theEvent.Invoke();
            CollectionAssert.AreEqual(new[] { "runtime 1", "runtime 2:saved" }, m_Calls);
        }

        [Test]
        public void ADestroyedSavedTargetLeavesOnlyTheRuntimeListeners()
        {
            var theEvent = new ListenerEvent();
            GameObject target = NewGameObject("target");
            theEvent.persistentListeners.listeners.Add(Saved(target, "SetActive", ListenerArgumentMode.Bool));
            theEvent.AddListener(() => m_Calls.Add("runtime"));
            Object.DestroyImmediate(target);
            Reload(theEvent);
            theEvent.Invoke();
            CollectionAssert.AreEqual(new[] { "runtime" }, m_Calls);
        }

        [Test]
        public void TheSameDelegateAddedTwiceRunsTwiceAndIsRemovedTwice()
        {
            var theEvent = new StringEvent();
            ListenerAction<string> record = value => m_Calls.Add(value);
            theEvent.AddListener(record);
            theEvent.AddListener(record);
            theEvent.Invoke("x");
            theEvent.RemoveListener(record);
            theEvent.Invoke("y");
            CollectionAssert.AreEqual(new[] { "x", "x" }, m_Calls);
        }

        [Test]
        public void AListenerAddedDuringInvokeWaitsForTheNextInvoke()
        {
            var theEvent = new ListenerEvent();
            theEvent.AddListener(() =>
            {
                m_Calls.Add("first");
                theEvent.AddListener(() => m_Calls.Add("added"));
            });
            theEvent.Invoke();
            CollectionAssert.AreEqual(new[] { "first" }, m_Calls);
        }

        [Test]
        public void AnObjectArgumentOfAnotherTypeIsPassedAsNull()
        {
            GameObject holder = NewGameObject("holder");
            var receiver = holder.AddComponent<ObjectArgumentReceiver>();
            // Receives a GameObject; the stored argument is a transform.
            var arguments = new SerializedListenerArguments();
            arguments.objectArgumentAssemblyTypeName = typeof(GameObject).AssemblyQualifiedName;
            arguments.objectArgument = holder.transform;
            BaseInvokableCall call = SerializedListener.GetObjectCall(
                receiver, typeof(ObjectArgumentReceiver).GetMethod("Receive"), arguments);
            Assert.IsInstanceOf<CachedArgumentInvokableCall<GameObject>>(call);
            receiver.received = holder;
            receiver.calls = 0;
            call.Invoke(null);
            Assert.AreEqual(1, receiver.calls);
            Assert.IsTrue(ReferenceEquals(receiver.received, null));
        }

        [Test]
        public void AnUnknownStoredArgumentTypeSkipsTheListenerWithOneError()
        {
            var theEvent = new ListenerEvent();
            GameObject target = NewGameObject("target");
            SerializedListener saved = Saved(target, "set_name", ListenerArgumentMode.Object);
            saved.arguments.objectArgumentAssemblyTypeName = "No.Such.Type, Nowhere";
            theEvent.persistentListeners.listeners.Add(saved);
            theEvent.AddListener(() => m_Calls.Add("runtime"));
            LogProbe.LogStart();
            Reload(theEvent);
            theEvent.Invoke();
            int errors = LogProbe.LogEntryCount();
            LogProbe.LogStop();
            Assert.AreEqual(1, errors);
            CollectionAssert.AreEqual(new[] { "runtime" }, m_Calls);
        }

        [Test]
        public void OneArgumentCallsCheckTheirArguments()
        {
            var call = new DelegateInvokableCall<int>(value => m_Calls.Add(value.ToString()));
            Assert.Throws<ArgumentException>(() => call.Invoke(new object[0]));
            Assert.Throws<ArgumentException>(() => call.Invoke(new object[] { "text" }));
            call.Invoke(new object[] { 4 });
            CollectionAssert.AreEqual(new[] { "4" }, m_Calls);
        }

        [Test]
        public void MethodsAreFoundWithPrimitiveParametersOnlyForPrimitiveArguments()
        {
            GameObject target = NewGameObject("target");
            Assert.IsNotNull(ListenerEventBase.GetValidMethodInfo(target, "SetActive", new[] { typeof(bool) }));
            Assert.IsNull(ListenerEventBase.GetValidMethodInfo(target, "SetActive", new[] { typeof(string) }));
            Assert.IsNotNull(ListenerEventBase.GetValidMethodInfo(target, "set_name", new[] { typeof(string) }),
                             "found on a base class");
        }

    }

    public class ObjectArgumentReceiver : MonoBehaviour
    {
        public GameObject received;
        public int calls;

        public void Receive(GameObject value)
        {
            received = value;
            calls++;
        }
    }
}
