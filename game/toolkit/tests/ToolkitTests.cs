using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ToolkitTests : RaceTest
    {
        static T Make<T>(string name) where T : Component
        {
            return RaceFixture.Make(name).AddComponent<T>();
        }

        [Test]
        public void ASpriteTakesItsImageByNameAndZeroOrMinusOneIsNone()
        {
            var collection = Make<SpriteCollection>("collection");
            // The script host has no textures: the ids are what is checked here.
            collection.names = new[] { "coin", "star" };
            var sprite = Make<ToolkitSprite>("sprite");
            Assert.IsTrue(sprite.SetSprite(collection, "star"));
            Assert.AreEqual(2, sprite.SpriteId);
            Assert.IsFalse(sprite.SetSprite("moon"));
            Assert.IsFalse(sprite.HasSprite);
            sprite.SetSprite(1);
            Assert.IsTrue(sprite.HasSprite);
            Assert.AreEqual(1, collection.GetSpriteId("coin"));
            sprite.SetSprite(-1);
            Assert.AreEqual(ToolkitSprite.NoSprite, sprite.SpriteId);
            sprite.Color = Color.red;
            Assert.AreEqual(Color.red, sprite.Color);
        }

        [Test]
        public void AnAnimatorPlaysItsDefaultClipOnceAndStaysOnTheLastFrame()
        {
            var collection = Make<SpriteCollection>("collection");
            collection.names = new[] { "a", "b", "c" };
            var sprite = Make<ToolkitSprite>("sprite");
            sprite.collection = collection;
            var animator = Make<SpriteAnimator>("animator");
            animator.sprite = sprite;
            animator.clips = new[] {
                new SpriteAnimationClip { name = "empty" },
                new SpriteAnimationClip { name = "count", frames = new[] { "a", "b", "c" }, framesPerSecond = 10f } };
            animator.defaultClipIndex = 1;

            animator.Play();
            Assert.AreSame(animator.clips[1], animator.CurrentClip, "the default clip while none is set");
            Assert.IsTrue(animator.IsPlaying(animator.clips[1]));
            Assert.AreEqual(1, sprite.SpriteId);
            Frames.Run(6);
            Assert.AreEqual(2, sprite.SpriteId, "the second frame after a tenth of a second");
            Assert.IsTrue(Frames.RunUntil(() => !animator.Playing, 20));
            Assert.AreEqual(3, sprite.SpriteId, "stays on the last frame");

            Assert.IsFalse(animator.Play("missing"));
            Assert.AreSame(animator.clips[1], animator.CurrentClip, "an unknown name changes nothing");
            Assert.IsTrue(animator.Play("empty"));
            Assert.IsFalse(animator.Playing, "a clip without frames ends at once");
        }

        [Test]
        public void ASlicedSpriteTakesItsWidthAndHeight()
        {
            var sprite = Make<SlicedSprite>("sliced");
            sprite.SetDimensions(3f, 0.5f);
            Assert.AreEqual(new Vector3(3f, 0.5f, 1f), sprite.transform.localScale);
            sprite.transform.hasChanged = false;
            sprite.SetDimensions(3f, 0.5f);
            Assert.IsFalse(sprite.transform.hasChanged, "the same size again leaves the transform alone");
            sprite.SetDimensions(-1f, 2f);
            Assert.AreEqual(0f, sprite.width);
            Assert.AreEqual(new Vector3(0f, 2f, 1f), sprite.transform.localScale);
        }

        [Test]
        public void ALabelKeepsItsTextColourAndFontSetting()
        {
            var label = Make<TextLabel>("label");
            int changes = 0;
            label.changed = l => ++changes;
            label.Text = "Go";
            label.Text = null;
            label.Color = Color.blue;
            label.SetFont(null, "title");
            Assert.AreEqual(string.Empty, label.Text);
            Assert.AreEqual(Color.blue, label.Color);
            Assert.AreEqual("title", label.fontSetting);
            Assert.AreEqual(4, changes);
        }

        [TestCase(-0.5f, 0f)]
        [TestCase(0.3f, 0.3f)]
        [TestCase(1.7f, 1f)]
        public void AProgressBarsValueIsClampedToZeroToOne(float value, float expected)
        {
            var bar = Make<ProgressBar>("bar");
            bar.fill = RaceFixture.Make("fill").transform;
            bar.Value = value;
            Assert.AreEqual(expected, bar.Value);
            Assert.AreEqual(expected, bar.fill.localScale.x);
        }

        [Test]
        public void AScrollAreaMovesItsContentByWhatDoesNotFitAndDrivesItsScrollbar()
        {
            var area = Make<ScrollArea>("area");
            area.content = RaceFixture.Make("content").transform;
            var bar = Make<Scrollbar>("scrollbar");
            bar.area = area;
            area.scrollbar = bar;
            area.VisibleLength = 100f;
            area.ContentLength = 300f;
            area.ScrollValue = 0.5f;
            Assert.AreEqual(100f, area.content.localPosition.y, 1e-4f);
            Assert.AreEqual(0.5f, bar.value);
            Assert.AreEqual(1f / 3f, bar.thumbSize, 1e-5f);
            bar.Value = 2f;
            Assert.AreEqual(1f, area.ScrollValue);
            Assert.AreEqual(200f, area.content.localPosition.y, 1e-4f);
            area.ContentLength = 50f;
            Assert.AreEqual(0f, area.content.localPosition.y);
            Assert.AreEqual(1f, bar.thumbSize);
        }

        [Test]
        public void ATextInputTakesTypedTextUpToItsLengthAndSubmitsOnReturn()
        {
            var field = Make<TextInput>("field");
            field.maxLength = 3;
            TextInput submitted = null;
            field.submitted = f => submitted = f;
            field.focused = true;
            RaceFixture.Input.typed = "ab\bcde";
            Frames.Run(1);
            Assert.AreEqual("acd", field.text);
            RaceFixture.Input.typed = "\nzz";
            Frames.Run(1);
            Assert.AreSame(field, submitted);
            Assert.IsFalse(field.focused);
            Assert.AreEqual("acd", field.text);
        }

        [Test]
        public void ACameraScalesItsTargetResolutionToTheScreen()
        {
            var camera = Make<ToolkitCamera>("camera");
            camera.SetTargetResolution(320, 480);
            Assert.AreEqual(2f, camera.PixelScale(960));
            camera.SetTargetResolution(320, 0);
            Assert.AreEqual(1f, camera.PixelScale(960));
        }

        [TestCase(0, 0f, 1f)]
        [TestCase(2, 1f, 1f)]
        [TestCase(4, 0.5f, 0.5f)]
        [TestCase(6, 0f, 0f)]
        [TestCase(8, 1f, 0f)]
        [TestCase(9, 0.5f, 0.5f)]
        [TestCase(-1, 0.5f, 0.5f)]
        public void AnchorPointsRunRowByRowFromTheTopLeft(int anchor, float x, float y)
        {
            Assert.AreEqual(new Vector2(x, y), CameraAnchor.ViewportPoint(anchor));
        }

        [Test]
        public void AToggleShowsOneOfItsTwoObjects()
        {
            var toggle = Make<ToggleVisual>("toggle");
            toggle.onObject = RaceFixture.Make("on");
            toggle.offObject = RaceFixture.Make("off");
            toggle.IsOn = false;
            Assert.IsFalse(toggle.onObject.activeSelf);
            Assert.IsTrue(toggle.offObject.activeSelf);
            toggle.IsOn = true;
            Assert.IsTrue(toggle.onObject.activeSelf);
            Assert.IsFalse(toggle.offObject.activeSelf);
        }

        UIItem MakeButton(out int clicks, out ToolkitTouchRouter router)
        {
            var item = Make<UIItem>("button");
            item.gameObject.AddComponent<BoxCollider>();
            item.transform.position = new Vector3(0f, 0f, 5f);
            router = Make<ToolkitTouchRouter>("router");
            router.rayOf = p => new Ray(new Vector3(p.x / 100f, p.y / 100f, 0f), Vector3.forward);
            int count = 0;
            item.onClick = i => ++count;
            Frames.Run(1);
            clicks = 0;
            clickCounter = () => count;
            return item;
        }

        System.Func<int> clickCounter;

        void Touch(params Vector2[] frames)
        {
            foreach (Vector2 at in frames)
            {
                RaceFixture.Input.touches.Clear();
                RaceFixture.Input.touches.Add(at);
                Frames.Run(1);
            }
            RaceFixture.Input.touches.Clear();
            Frames.Run(1);
        }

        [Test]
        public void AButtonIsClickedByATouchThatBeginsAndEndsOnIt()
        {
            int clicks;
            ToolkitTouchRouter router;
            UIItem button = MakeButton(out clicks, out router);
            RaceFixture.Input.touches.Add(new Vector2(10f, 10f));
            Frames.Run(1);
            Assert.IsTrue(button.pressed);
            Assert.AreSame(button, router.PressedItem);
            Assert.AreEqual(0, clickCounter());
            RaceFixture.Input.touches.Clear();
            Frames.Run(1);
            Assert.IsFalse(button.pressed);
            Assert.AreEqual(1, clickCounter());
        }

        [Test]
        public void ATouchThatLeavesTheButtonOrBeginsBesideItDoesNotClick()
        {
            int clicks;
            ToolkitTouchRouter router;
            MakeButton(out clicks, out router);
            Touch(new Vector2(10f, 10f), new Vector2(500f, 500f));
            Touch(new Vector2(500f, 500f), new Vector2(10f, 10f));
            Assert.AreEqual(0, clickCounter());
        }

        [Test]
        public void TheMenusTouchMessagesPressAndClickAButton()
        {
            int clicks;
            ToolkitTouchRouter router;
            UIItem button = MakeButton(out clicks, out router);
            router.enabled = false;
            TouchChannel.Send(button.gameObject, TouchChannel.PressMessage, null);
            Assert.IsTrue(button.pressed);
            TouchChannel.Send(button.gameObject, TouchChannel.ExitMessage, null);
            Assert.IsFalse(button.pressed);
            TouchChannel.Send(button.gameObject, TouchChannel.EnterMessage, null);
            Assert.IsTrue(button.pressed);
            TouchChannel.Send(button.gameObject, TouchChannel.ClickMessage, true);
            Assert.IsFalse(button.pressed);
            Assert.AreEqual(1, clickCounter());
        }

        [Test]
        public void ALiftSeenByTheRouterAndTheMenusChannelClicksOnce()
        {
            int clicks;
            ToolkitTouchRouter router;
            UIItem button = MakeButton(out clicks, out router);
            RaceFixture.Input.touches.Add(new Vector2(10f, 10f));
            Frames.Run(1);
            RaceFixture.Input.touches.Clear();
            Frames.Run(1);
            TouchChannel.Send(button.gameObject, TouchChannel.ClickMessage, true);
            Assert.AreEqual(1, clickCounter());
            Frames.Run(1);
            TouchChannel.Send(button.gameObject, TouchChannel.ClickMessage, true);
            Assert.AreEqual(2, clickCounter(), "a later lift clicks again");
        }

        [Test]
        public void BesideAMenuButtonTheChannelsClickIsTheButtonsAlone()
        {
            int clicks;
            ToolkitTouchRouter router;
            UIItem button = MakeButton(out clicks, out router);
            var menuButton = button.gameObject.AddComponent<MenuButton>();
            int fired = 0;
            menuButton.onFire = b => ++fired;
            Frames.Run(1);
            TouchChannel.Send(button.gameObject, TouchChannel.PressMessage, null);
            TouchChannel.Send(button.gameObject, TouchChannel.ClickMessage, true);
            Assert.AreEqual(0, clickCounter());
            Assert.AreEqual(1, fired);
        }

        // An item that fires its button, touched through the router, with a
        // menu button beside it (whose fire is counted) or a click button
        // alone; an item that does not leaves both to their own touches.
        [TestCase(true, true, 1, 0, TestName = "AnItemThatFiresItsButtonFiresTheMenuButtonBesideIt")]
        [TestCase(true, false, 0, 1, TestName = "AnItemThatFiresItsButtonClicksTheClickButtonWithoutAMenuButton")]
        [TestCase(false, true, 0, 0, TestName = "AnItemThatDoesNotFireItsButtonLeavesTheMenuButtonBesideIt")]
        [TestCase(false, false, 0, 0, TestName = "AnItemThatDoesNotFireItsButtonLeavesTheClickButtonBesideIt")]
        public void TheRoutersClickOfAnItemFiresItsButtonWhenTheItemSaysSo(bool fires, bool menuButton, int fired, int clicked)
        {
            int clicks;
            ToolkitTouchRouter router;
            UIItem button = MakeButton(out clicks, out router);
            button.firesItsButton = fires;
            int firedCount = 0, clickedCount = 0;
            if (menuButton)
            {
                var menu = button.gameObject.AddComponent<MenuButton>();
                menu.ignoreGlobalLock = true;
                menu.onFire = b => ++firedCount;
            }
            else
                button.gameObject.AddComponent<ClickButton>().Clicked += c => ++clickedCount;
            Frames.Run(1);
            Touch(new Vector2(10f, 10f));
            Assert.AreEqual(1, clickCounter(), "the item's own click");
            Assert.AreEqual(fired, firedCount);
            Assert.AreEqual(clicked, clickedCount);
        }

        [Test]
        public void TheChannelsClickOfAnItemThatFiresItsButtonFiresTheMenuButtonOnce()
        {
            int clicks;
            ToolkitTouchRouter router;
            UIItem button = MakeButton(out clicks, out router);
            button.firesItsButton = true;
            router.enabled = false;
            var menu = button.gameObject.AddComponent<MenuButton>();
            menu.ignoreGlobalLock = true;
            int fired = 0;
            menu.onFire = b => ++fired;
            Frames.Run(1);
            TouchChannel.Send(button.gameObject, TouchChannel.PressMessage, null);
            TouchChannel.Send(button.gameObject, TouchChannel.ClickMessage, true);
            Assert.AreEqual(1, fired);
        }
    }
}
