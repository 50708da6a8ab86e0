using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // While a cloud screen covers the game, the game's input is held: the
    // press under way is cancelled, the menu's touch gate is closed and the
    // player input reads no key or touch; after, both come back as they were.
    [TestFixture]
    public class CloudScreensInputHoldTests
    {
        GameObject host;
        CloudScreensInputHold hold;
        ScriptedInput device;
        IPlayerInputSource before;
        TouchChannel channel;
        GameObject pressed;
        bool shown;

        [SetUp]
        public void Begin()
        {
            before = PlayerInput.Source;
            device = new ScriptedInput();
            device.down.Add(KeyCode.Escape);
            device.touches.Add(new Vector2(3f, 4f));
            PlayerInput.Source = device;
            host = new GameObject("cloud");
            MenuControllerServices.Current = new MenuControllerServices(host.AddComponent<SimpleActionComponent>(), typeof(MenuCommand));
            channel = new TouchChannel(null, MenuControllerServices.DefaultMenuLayer, true);
            pressed = new GameObject("pressed");
            channel.pressedObject = pressed;
            MenuControllerServices.Current.channels.Add(channel);
            CloudScreensInputHold.CloudScreenShown = () => shown;
            shown = false;
            hold = host.AddComponent<CloudScreensInputHold>();
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Object.DestroyImmediate(pressed);
            OrvexEngine.Object.DestroyImmediate(host);
            MenuControllerServices.Current = null;
            PlayerInput.Source = before;
            TouchQuery.TouchEnabled = true;
            CloudScreensInputHold.CloudScreenShown =
                () => HalveryLoginScreens.Showing || HalverySharingScreen.Showing || HalveryAdsVideoScreen.Showing;
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AShownScreenHoldsTheInputAndItsEndGivesItBack(bool menuTouches)
        {
            TouchQuery.TouchEnabled = menuTouches;
            hold.Update();
            Assert.IsFalse(hold.Holding, "nothing shown, nothing held");
            Assert.AreSame(device, PlayerInput.Source);

            shown = true;
            hold.Update();
            Assert.IsTrue(hold.Holding);
            Assert.IsNull(channel.pressedObject, "the press under way is cancelled");
            Assert.IsFalse(TouchQuery.TouchEnabled);
            Assert.IsFalse(PlayerInput.Source.GetKeyDown(KeyCode.Escape));
            Assert.AreEqual(0, PlayerInput.Source.TouchCount);
            Assert.AreEqual(string.Empty, PlayerInput.Source.InputString);
            Assert.AreEqual(device.ScreenDpi, PlayerInput.Source.ScreenDpi, "the device's own values stay");

            TouchQuery.TouchEnabled = false;
            hold.Update();
            IPlayerInputSource heldSource = PlayerInput.Source;
            hold.Update();
            Assert.AreSame(heldSource, PlayerInput.Source, "held once");

            shown = false;
            hold.Update();
            Assert.IsFalse(hold.Holding);
            Assert.AreSame(device, PlayerInput.Source);
            Assert.AreEqual(menuTouches, TouchQuery.TouchEnabled, "the gate as it was before the screen");
        }

        [Test]
        public void AHoldEndsWithItsObject()
        {
            shown = true;
            hold.Update();
            OrvexEngine.Object.DestroyImmediate(host);
            Assert.AreSame(device, PlayerInput.Source);
            Assert.IsTrue(TouchQuery.TouchEnabled);
        }
    }
}
