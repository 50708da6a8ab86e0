using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A click button under the menu's touch channels: pressed, it clicks
    // (so the click cue the sound director hangs on it plays).
    [TestFixture]
    public class ClickButtonTests
    {
        readonly TestObjects made = new TestObjects();
        TestMenuScreen screen;

        [SetUp]
        public void Begin()
        {
            TestMenuController controller = made.Make("controller").AddComponent<TestMenuController>();
            controller.dispatch = false;
            screen = made.Make("screen").AddComponent<TestMenuScreen>();
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(false);
            Frames.Run(1);
            MenuControllerServices.Current = null;
            TouchQuery.TouchSource = MenuTestServices.EngineTouchSource;
            EventBus.Clear();
        }

        // A fire-on-click menu button without a command or clips, under the screen.
        MenuButton Button(string name)
        {
            var go = new GameObject(name);
            go.transform.parent = screen.transform;
            MenuButton button = go.AddComponent<MenuButton>();
            button.Start();
            return button;
        }

        static void Press(GameObject target, bool onIt = true)
        {
            TouchChannel.Send(target, TouchChannel.PressMessage, null);
            TouchChannel.Send(target, TouchChannel.ClickMessage, onIt);
        }

        // A press clicks the click button (so its click cue plays): beside a
        // menu button through the button's fire, whose locks hold for the
        // click too; once a frame whoever else clicks it (a screen's fire
        // handler clicking it from code), never when released off the button.
        [Test]
        public void APressClicksTheClickButtonBesideTheMenuButtonAsTheButtonFires()
        {
            MenuButton button = Button("b");
            var click = button.gameObject.AddComponent<ClickButton>();
            Frames.Run(1);
            int clicked = 0;
            click.Clicked += c => ++clicked;
            Press(button.gameObject);
            Assert.AreEqual(1, clicked);
            Frames.Run(2);
            Press(button.gameObject);
            Assert.AreEqual(1, clicked, "a press within the global lock fires nothing");
            Frames.Run(15);
            Press(button.gameObject, false);
            Assert.AreEqual(1, clicked, "a release off the button");
            button.onFire = b => click.Click();
            Press(button.gameObject);
            Assert.AreEqual(2, clicked, "the fire's own click and the button's are one");
            button.onFire = null;
            Frames.Run(15);
            click.enabled = false;
            Press(button.gameObject);
            Assert.AreEqual(2, clicked, "a disabled click button");
        }

        // Without a menu button the channel's click message clicks it, once a
        // frame; a click from code always clicks.
        [Test]
        public void AChannelsClickClicksALoneClickButtonOncePerFrame()
        {
            var go = made.Make("lone");
            var click = go.AddComponent<ClickButton>();
            Frames.Run(1);
            int clicked = 0;
            click.Clicked += c => ++clicked;
            Press(go);
            click.ClickOnce();
            Press(go);
            Assert.AreEqual(1, clicked);
            Frames.Run(1);
            Press(go, false);
            Assert.AreEqual(1, clicked, "a release off the button");
            Press(go);
            click.Click();
            Assert.AreEqual(3, clicked, "a click from code always clicks");
            click.enabled = false;
            Frames.Run(1);
            Press(go);
            Assert.AreEqual(3, clicked, "a disabled click button");
        }
    }
}
