using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Managed-only classes of the engine API: default values and tracked references.
    [TestFixture]
    public class SmallApiClassTests
    {
        class Tracked : TrackedReference
        {
            public Tracked(long pointer)
            {
                typeof(TrackedReference)
                    .GetField("m_Ptr", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                    .SetValue(this, new System.IntPtr(pointer));
            }
        }

        [Test]
        public void DefaultValuesCompareByTheirValue()
        {
            var a = new DefaultValueAttribute("x");
            Assert.AreEqual("x", a.Value);
            Assert.IsTrue(a.Equals(new DefaultValueAttribute("x")));
            Assert.IsFalse(a.Equals(new DefaultValueAttribute("y")));
            Assert.IsFalse(a.Equals("x"));
            Assert.IsTrue(new DefaultValueAttribute(null).Equals(new DefaultValueAttribute(null)));
            Assert.IsFalse(new DefaultValueAttribute(null).Equals(a));
            Assert.AreEqual("x".GetHashCode(), a.GetHashCode());
            var none = new DefaultValueAttribute(null);
            Assert.AreEqual(System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(none), none.GetHashCode());
        }

        [Test]
        public void RuleAttributesAnswerTheirRuleText()
        {
            Assert.AreEqual("Vector3 > 0", new RuleAttribute("Vector3 > 0").ToString());
            Assert.IsNull(new RuleAttribute((string)null).ToString());
            Assert.AreEqual(default(RuleKind).ToString(), new RuleAttribute(default(RuleKind)).ToString());
            Assert.IsTrue(typeof(Attribute).IsAssignableFrom(typeof(RuleAttribute)));
        }

        [Test]
        public void TrackedReferencesCompareByPointerWithNullAsTheNullPointer()
        {
            TrackedReference none = null;
            Assert.IsTrue(new Tracked(5) == new Tracked(5));
            Assert.IsTrue(new Tracked(5) != new Tracked(6));
            Assert.IsTrue(new Tracked(0) == none, "a null side counts as the null pointer");
            Assert.IsFalse(new Tracked(1) == none);
            Assert.IsTrue(new Tracked(5).Equals(new Tracked(5)));
            Assert.AreEqual(5, new Tracked(5).GetHashCode());
            Assert.IsTrue(new Tracked(7));
            Assert.IsFalse(new Tracked(0));
        }

        [Test]
        public void KeyframesTakeZeroSlopesUnlessGiven()
        {
            var flat = new Keyframe(1.5f, 2f);
            Assert.AreEqual(1.5f, flat.time);
            Assert.AreEqual(2f, flat.value);
            var sloped = new Keyframe(3f, 4f, 0.5f, -0.5f);
            Assert.AreEqual(3f, sloped.time);
            Assert.AreEqual(4f, sloped.value);
        }

        [Test]
        public void TheGuiExitSignalIsInTheLibrarysDefaultState()
        {
            var exit = new GUIExitSignal();
            Assert.AreEqual(unchecked((int)0x80131500), exit.HResult);
            Assert.IsNull(exit.InnerException);
        }

        [Test]
        public void InspectorAttributesKeepTheirArguments()
        {
            var pair = new InspectorIntPairAttribute(3, 4);
            Assert.AreEqual(3, pair.first);
            Assert.AreEqual(4, pair.second);
            Assert.AreEqual("lap", new InspectorTextAttribute("lap").text);
        }
    }
}
