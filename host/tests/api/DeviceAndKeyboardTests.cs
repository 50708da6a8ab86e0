using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class DeviceTests
    {
        [Test]
        public void TheUniqueIdentifierIsTheStoredRandomOne()
        {
            string identifier = SystemInfo.deviceUniqueIdentifier;
            Assert.AreEqual(HostProbe.DeviceStoredIdentifier(), identifier);
            Assert.AreEqual(identifier, SystemInfo.deviceUniqueIdentifier, "the same for the whole run");
            Assert.GreaterOrEqual(identifier.Length, 32);
        }

        [Test]
        public void DeviceFactsAreFilled()
        {
            Assert.IsNotEmpty(SystemInfo.deviceModel);
            Assert.IsNotEmpty(SystemInfo.deviceName);
            StringAssert.Contains(" ", SystemInfo.operatingSystem, "system name and version");
            Assert.AreEqual(0, iPhone.generation, "no known device family");
        }

        [TestCase(21)]
        [TestCase(-1)]
        public void RenderTextureFormatsAbove20Raise(int format)
        {
            ArgumentException error = Assert.Throws<ArgumentException>(() => SystemInfo.SupportsRenderTextureFormat(format));
            Assert.AreEqual("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat", error.Message);
        }

        [Test]
        public void WithoutRenderTexturesNoFormatIsSupported()
        {
            Assert.IsFalse(SystemInfo.supportsRenderTextures);
            Assert.IsFalse(SystemInfo.supportsImageEffects);
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(0));
        }
    }

    // The one system keyboard behind every TouchScreenKeyboard, fed by the
    // platform's text input.
    [TestFixture]
    public class KeyboardTests
    {
        const int Text = 0, Done = 3, Cancel = 4;

        [TearDown]
        public void End()
        {
            TouchScreenKeyboard.Open("").active = false;
        }

        [Test]
        public void OpenWithOnlyATextShowsTheDefaultKeyboard()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("hi");
            Assert.IsTrue(keyboard.active);
            Assert.IsTrue(TouchScreenKeyboard.visible);
            Assert.AreEqual("hi", keyboard.text);
            Assert.AreEqual(0, HostProbe.KeyboardShownType());
            Assert.IsFalse(keyboard.done);
            Assert.IsFalse(keyboard.wasCanceled);
        }

        [Test]
        public void TypedTextAndDoneReachTheScript()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("lap", TouchScreenKeyboardType.NumberPad, false,
                                                                    false, false, false, "count");
            Assert.AreEqual(4, HostProbe.KeyboardShownType());
            Assert.AreEqual("count", HostProbe.KeyboardShownPlaceholder());
            HostProbe.KeyboardInput(Text, " 12");
            Assert.AreEqual("lap 12", keyboard.text);
            HostProbe.KeyboardInput(Done, "");
            Assert.IsTrue(keyboard.done);
            Assert.IsFalse(keyboard.active);
            Assert.IsFalse(TouchScreenKeyboard.visible);
            Assert.AreEqual("lap 12", keyboard.text, "the text stays after the keyboard closed");
        }

        [Test]
        public void CancellingIsReported()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("x");
            Assert.IsFalse(keyboard.wasCanceled);
            HostProbe.KeyboardInput(Cancel, "");
            Assert.IsTrue(keyboard.wasCanceled);
            Assert.IsFalse(keyboard.active);
        }

        [Test]
        public void TwoKeyboardsShareTheOneSystemKeyboard()
        {
            TouchScreenKeyboard first = TouchScreenKeyboard.Open("one");
            TouchScreenKeyboard second = TouchScreenKeyboard.Open("two");
            Assert.AreEqual("two", first.text);
            first.text = "three";
            Assert.AreEqual("three", second.text);
            Assert.AreEqual(first.active, second.active);
        }

        [Test]
        public void ReactivatingReopensWithEmptyText()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("old");
            keyboard.active = false;
            Assert.IsFalse(TouchScreenKeyboard.visible);
            keyboard.active = true;
            Assert.IsTrue(TouchScreenKeyboard.visible);
            Assert.AreEqual("", keyboard.text);
        }
    }
}
