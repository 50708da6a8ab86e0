using NUnit.Framework;
using System.Runtime.CompilerServices;

namespace OrvexEngine.Tests
{
    internal static class MessageProbe
    {
        // Sends an engine message by name, as the engine's systems send it.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void MessageSendEngine(GameObject target, string message, Object argument);
    }

    public class EngineMessageScript : MonoBehaviour
    {
        // Delivered to enabled components only.
        void OnWillRenderObject() { CallLog.Entries.Add("OnWillRenderObject"); }
        // Delivered whether enabled or not.
        void OnBecameVisible() { CallLog.Entries.Add("OnBecameVisible"); }
    }

    public class TypedHitScript : MonoBehaviour
    {
        void OnControllerColliderHit(Component hit) { CallLog.Entries.Add("hit " + hit.GetType().Name); }
    }

    [TestFixture]
    public class MessageFilterTests
    {
        GameObject m_Target;

        [SetUp]
        public void Begin()
        {
            CallLog.Reset();
            m_Target = new GameObject("target");
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.DestroyImmediate(m_Target);
        }

        [TestCase(true, "OnWillRenderObject,OnBecameVisible")]
        [TestCase(false, "OnBecameVisible")]
        public void AMessageMarkedForEnabledComponentsSkipsADisabledOne(bool enabled, string logged)
        {
            EngineMessageScript script = m_Target.AddComponent<EngineMessageScript>();
            script.enabled = enabled;
            MessageProbe.MessageSendEngine(m_Target, "OnWillRenderObject", null);
            MessageProbe.MessageSendEngine(m_Target, "OnBecameVisible", null);
            Assert.AreEqual(logged, CallLog.Joined());
        }

        [Test]
        public void AnArgumentOfTheParameterTypeOrDerivedFromItIsDelivered()
        {
            m_Target.AddComponent<TypedHitScript>();
            MessageProbe.MessageSendEngine(m_Target, "OnControllerColliderHit", m_Target.transform);
            Assert.AreEqual("hit Transform", CallLog.Joined());
        }

        [Test]
        public void AnArgumentOfAnotherTypeIsLoggedAndNotDelivered()
        {
            TypedHitScript script = m_Target.AddComponent<TypedHitScript>();
            LogProbe.LogStart();
            MessageProbe.MessageSendEngine(m_Target, "OnControllerColliderHit", m_Target);
            Assert.AreEqual("", CallLog.Joined());
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("OnControllerColliderHit couldn't be called because the expected parameter Component doesn't match GameObject.",
                            LogProbe.LogEntryMessage(0));
            Assert.AreEqual(0, LogProbe.LogEntryType(0), "an error");
            Assert.AreEqual(script.GetInstanceID(), LogProbe.LogEntryInstanceID(0));
        }
    }
}
