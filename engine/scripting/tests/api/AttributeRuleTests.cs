using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [OnePerGameObject]
    public class SoloScript : MonoBehaviour
    {
    }

    [OnePerGameObject]
    public class ControllerScript : MonoBehaviour
    {
    }

    public class CarControllerScript : ControllerScript
    {
    }

    // Its own mark does not count: the one nearest MonoBehaviour decides.
    [OnePerGameObject]
    public class TruckControllerScript : ControllerScript
    {
    }

    // Scripts that cannot be added: the editor mark names the reason first.
    [EditorScript]
    public abstract class EditorOnlyScript : MonoBehaviour
    {
    }

    public abstract class DerivedEditorOnlyScript : EditorOnlyScript
    {
    }

    public abstract class AbstractScript : MonoBehaviour
    {
    }

    [RequiredComponent(typeof(Rigidbody))]
    public class NeedsBodyScript : MonoBehaviour
    {
    }

    [RequiredComponent(typeof(BoxCollider))]
    public class NeedsBodyAndBoxScript : NeedsBodyScript
    {
    }

    // The attributes that native code asks the engine assembly about when a
    // script component is added.
    [TestFixture]
    public class AttributeRuleTests
    {
        GameObject m_Ship;

        [SetUp]
        public void Begin()
        {
            m_Ship = new GameObject("Ship");
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.DestroyImmediate(m_Ship);
        }

        [Test]
        public void ASecondInstanceOfTheMarkedClassIsRefused()
        {
            Assert.IsNotNull(m_Ship.AddComponent<SoloScript>());
            Assert.IsNull(m_Ship.AddComponent<SoloScript>());
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("Can't add 'SoloScript' to Ship because a 'SoloScript' is already added to the game object!",
                            LogProbe.LogEntryMessage(0));
            Assert.AreEqual(1, m_Ship.GetComponents<SoloScript>().Length);
        }

        [Test]
        public void ADerivedClassCountsAsTheMarkedBase()
        {
            Assert.IsNotNull(m_Ship.AddComponent<CarControllerScript>());
            Assert.IsNull(m_Ship.AddComponent<ControllerScript>());
            Assert.IsNull(m_Ship.AddComponent<TruckControllerScript>());
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            Assert.AreEqual("Can't add 'ControllerScript' to Ship because a 'CarControllerScript' is already added to the game object!\n" +
                            "A GameObject can only contain one 'ControllerScript' component",
                            LogProbe.LogEntryMessage(0));
            Assert.AreEqual("Can't add 'TruckControllerScript' to Ship because a 'CarControllerScript' is already added to the game object!\n" +
                            "A GameObject can only contain one 'ControllerScript' component",
                            LogProbe.LogEntryMessage(1));
        }

        [Test]
        public void UnmarkedScriptsMayRepeatAndOtherObjectsAreApart()
        {
            Assert.IsNotNull(m_Ship.AddComponent<ReceiverScript>());
            Assert.IsNotNull(m_Ship.AddComponent<ReceiverScript>());
            Assert.IsNotNull(m_Ship.AddComponent<SoloScript>());
            var other = new GameObject("Other");
            Assert.IsNotNull(other.AddComponent<SoloScript>());
            Object.DestroyImmediate(other);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        static object AskHelper(string query, System.Type type)
        {
            System.Type helper = typeof(MonoBehaviour).Assembly.GetType("OrvexEngine.AttributeHelperEngine");
            var flags = System.Reflection.BindingFlags.Public | System.Reflection.BindingFlags.NonPublic |
                        System.Reflection.BindingFlags.Static;
            return helper.GetMethod(query, flags).Invoke(null, new object[] { type });
        }

        [Test]
        public void TheHelperAnswersWhatNativeCodeAsks()
        {
            Assert.AreEqual(typeof(ControllerScript), AskHelper("GetParentTypeDisallowingMultipleInclusion", typeof(TruckControllerScript)));
            Assert.AreEqual(typeof(SoloScript), AskHelper("GetParentTypeDisallowingMultipleInclusion", typeof(SoloScript)));
            Assert.IsNull(AskHelper("GetParentTypeDisallowingMultipleInclusion", typeof(ReceiverScript)));
            Assert.IsNull(AskHelper("GetParentTypeDisallowingMultipleInclusion", typeof(MonoBehaviour)));

            // Right under MonoBehaviour, one attribute: its three slots as they are.
            CollectionAssert.AreEqual(new System.Type[] { typeof(Rigidbody), null, null },
                                      (System.Type[])AskHelper("GetRequiredComponents", typeof(NeedsBodyScript)));
            CollectionAssert.AreEqual(new System.Type[] { typeof(BoxCollider), typeof(Rigidbody) },
                                      (System.Type[])AskHelper("GetRequiredComponents", typeof(NeedsBodyAndBoxScript)));
            Assert.IsNull(AskHelper("GetRequiredComponents", typeof(SoloScript)));

            Assert.AreEqual(true, AskHelper("CheckIsEditorScript", typeof(DerivedEditorOnlyScript)));
            Assert.AreEqual(false, AskHelper("CheckIsEditorScript", typeof(AbstractScript)));
        }

        [TestCase(typeof(EditorOnlyScript), "Can't add script behaviour EditorOnlyScript because it is an editor script. To attach a script it needs to be outside the 'Editor' folder.")]
        [TestCase(typeof(DerivedEditorOnlyScript), "Can't add script behaviour DerivedEditorOnlyScript because it is an editor script. To attach a script it needs to be outside the 'Editor' folder.")]
        [TestCase(typeof(AbstractScript), "Can't add script behaviour AbstractScript. The script class can't be abstract!")]
        public void RefusedScriptsNameTheEditorMarkFirst(System.Type type, string message)
        {
            Assert.IsNull(m_Ship.AddComponent(type));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(message, LogProbe.LogEntryMessage(0));
        }
    }
}
