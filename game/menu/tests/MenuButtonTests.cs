using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MenuButtonTests
    {
        readonly TestObjects made = new TestObjects();
        TestMenuScreen screen;
        TestMenuController controller;

        [SetUp]
        public void Begin()
        {
            controller = made.Make("controller").AddComponent<TestMenuController>();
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

        // A button under the screen with the standard press (0.075 s) and
        // release (0.125 s) clips.
        MenuButton Button(string name, int command, bool clips = true)
        {
            var go = new GameObject(name);
            go.transform.parent = screen.transform;
            if (clips)
            {
                SequencePlayer player = go.AddComponent<SequencePlayer>();
                player.addPressReleaseClips = true;
                player.Awake();
            }
            MenuButton button = go.AddComponent<MenuButton>();
            button.command = command;
            button.Start();
            return button;
        }

        static void Tap(MenuButton button)
        {
            button.OnPressMessage();
            button.OnClickMessage(true);
        }

        [Test]
        public void StartFindsTheScreenAboveAndItsOwnPlayer()
        {
            MenuButton button = Button("b", 200);
            Assert.AreSame(screen, button.ownerScreen);
            Assert.IsNotNull(button.player);
            var loose = made.Make("loose").AddComponent<MenuButton>();
            loose.Start();
            Assert.IsNull(loose.ownerScreen);
        }

        [Test]
        public void TheCommandFollowsTheReleaseClipOrGoesAtOnceWithoutClips([Values(false, true)] bool suppress)
        {
            MenuButton button = Button("b", 200);
            button.commandArgs = new[] { "x" };
            button.suppressClips = suppress;
            button.OnPressMessage();
            float clicked = Time.time;
            button.OnClickMessage(true);
            if (suppress)
            {
                CollectionAssert.AreEqual(new[] { 200 }, screen.commands);
                Assert.AreSame(button.commandArgs, screen.arguments[0]);
                return;
            }
            Assert.IsEmpty(screen.commands);
            Assert.IsTrue(Frames.RunUntil(() => screen.commands.Count == 1, 50));
            float delay = screen.commandTimes[0] - clicked;
            Assert.That(delay, Is.GreaterThanOrEqualTo(0.125f - 1e-4f).And.LessThan(0.125f + Frames.Step + 1e-4f));
        }

        [Test]
        public void TheGlobalLockRefusesASecondButtonUnlessItIgnoresTheLock()
        {
            MenuButton first = Button("first", 201, false);
            MenuButton second = Button("second", 202, false);
            MenuButton bold = Button("bold", 203, false);
            bold.ignoreGlobalLock = true;
            Tap(first);
            Frames.Run(5);
            Tap(second);
            Tap(bold);
            CollectionAssert.AreEqual(new[] { 201, 203 }, screen.commands);
            Frames.Run(12);
            Tap(second);
            CollectionAssert.AreEqual(new[] { 201, 203, 202 }, screen.commands);
        }

        [Test]
        public void TheOwnCooldownLetsTheButtonFireAtMostOnceASecond()
        {
            MenuButton button = Button("b", 200, false);
            button.cooldownTime = 1f;
            button.globalLock = 0f;
            for (int frame = 0; frame < 130; ++frame)
            {
                Tap(button);
                Frames.Run(1);
            }
            Assert.AreEqual(3, screen.commands.Count);
            for (int i = 1; i < screen.commandTimes.Count; ++i)
                Assert.That(screen.commandTimes[i] - screen.commandTimes[i - 1], Is.GreaterThanOrEqualTo(1f - 1e-4f));
        }

        [Test]
        public void FireModeTwoSendsOnPressThroughBothLocksWithoutCallbacks()
        {
            MenuButton button = Button("b", 200);
            button.fireMode = MenuButton.SendOnPress;
            button.cooldownLeft = 5f;
            controller.services.SetCooldown(5f);
            int fired = 0;
            button.onFire = b => ++fired;
            button.OnPressMessage();
            CollectionAssert.AreEqual(new[] { 200 }, screen.commands);
            button.OnClickMessage(true);
            Frames.Run(10);
            Assert.AreEqual(1, screen.commands.Count);
            Assert.AreEqual(0, fired);
        }

        [Test]
        public void FireModeZeroFiresOnPressAndCallbacksRunInTheirOrder([Values(true, false)] bool callbackFirst)
        {
            MenuButton button = Button("b", 200, false);
            button.fireMode = MenuButton.FireOnPress;
            button.fireCallbackFirst = callbackFirst;
            var order = new List<string>();
            button.onFire = b => order.Add("fire");
            button.onFireLinked = b => order.Add("linked");
            button.OnPressMessage();
            CollectionAssert.AreEqual(new[] { 200 }, screen.commands);
            CollectionAssert.AreEqual(callbackFirst ? new[] { "fire", "linked" } : new[] { "linked", "fire" }, order);
            button.OnClickMessage(true);
            Assert.AreEqual(1, screen.commands.Count);
        }

        [Test]
        public void AReleaseOutsideKeepsThePressSoTheNextPressIsNotAPressAgain()
        {
            MenuButton button = Button("b", 200, false);
            button.fireMode = MenuButton.FireOnPress;
            button.globalLock = 0f;
            int presses = 0;
            button.onPress = b => ++presses;
            button.OnPressMessage();
            button.OnExitMessage();
            button.OnPressMessage();
            Assert.AreEqual(1, presses);
            Assert.AreEqual(1, screen.commands.Count);
            button.OnClickMessage(false);
            Assert.IsFalse(button.pressed);
            Assert.AreEqual(1, screen.commands.Count);
        }

        [Test]
        public void APressTurnedIntoADragFiresNothingButDragsTheStrip()
        {
            TouchQuery.TouchSource = () => new[] { new Vector2(5f, 5f) };
            var stripObject = new GameObject("strip");
            stripObject.SetActive(false);
            stripObject.transform.parent = screen.transform;
            DragScrollStrip strip = stripObject.AddComponent<DragScrollStrip>();
            strip.dragged = true;
            MenuButton button = Button("b", 200, false);
            button.transform.parent = stripObject.transform;
            button.Rescan();
            Assert.AreSame(strip, button.strip);
            Assert.AreSame(screen, button.ownerScreen);
            button.OnPressMessage();
            Assert.IsTrue(strip.dragging);
            button.OnClickMessage(true);
            Assert.IsFalse(strip.dragging);
            Assert.IsEmpty(screen.commands);
        }

        // A panel's player with the toggle's open and close clips of 0.1 s.
        SequencePlayer TogglePlayer()
        {
            SequencePlayer player = made.Make("panel").AddComponent<SequencePlayer>();
            foreach (string clip in new[] { SequenceToggle.OpenClipName, SequenceToggle.CloseClipName })
            {
                var c = new SequenceClip(clip);
                c.duration = 0.1f;
                player.clips.Add(c);
            }
            player.holdIndex = true;
            player.Awake();
            return player;
        }

        [Test]
        public void ATogglePlaysOpenCloseOpenAndCollapsesOnlyWhenOpenAndIdle()
        {
            MenuButton button = Button("toggle", 0, false);
            button.globalLock = 0f;
            SequencePlayer player = TogglePlayer();
            SequenceToggle toggle = made.Make("toggler").AddComponent<SequenceToggle>();
            toggle.toggleButton = button;
            toggle.players.Add(player);
            toggle.players.Add(null);
            toggle.Start();

            EventBus.Broadcast(SequenceToggle.MenuCollapse);
            Assert.IsFalse(toggle.toggleBusy);

            var played = new List<string>();
            for (int i = 0; i < 3; ++i)
            {
                Tap(button);
                Assert.IsTrue(button.suppressClips);
                played.Add(player.current.name);
                if (i == 2)
                {
                    EventBus.Broadcast(SequenceToggle.MenuCollapse);
                    Tap(button);
                }
                Assert.IsTrue(Frames.RunUntil(() => !toggle.toggleBusy, 50));
                Assert.IsFalse(button.suppressClips);
            }
            CollectionAssert.AreEqual(new[] { "open", "close", "open" }, played);
            Assert.IsTrue(toggle.isOpen);

            EventBus.Broadcast(SequenceToggle.MenuCollapse);
            Assert.AreEqual("close", player.current.name);
            Assert.IsTrue(Frames.RunUntil(() => !toggle.toggleBusy, 50));
            Assert.IsFalse(toggle.isOpen);
        }

        // A click button beside the toggle's button clicks as the button
        // fires, after the toggle (the toggle's is the fire's second
        // callback), whichever of the two starts first; a toggle destroyed
        // leaves the button's click alone.
        [Test]
        public void AToggleAndAClickButtonBesideItsButtonBothFollowTheFireWhicheverStartsFirst(
            [Values(true, false)] bool toggleFirst)
        {
            MenuButton button = Button("toggle", 0, false);
            button.globalLock = 0f;
            SequencePlayer player = TogglePlayer();
            SequenceToggle toggle = null;
            ClickButton click = null;
            for (int step = 0; step < 2; ++step)
            {
                if (toggleFirst == (step == 0))
                {
                    toggle = made.Make("toggler").AddComponent<SequenceToggle>();
                    toggle.toggleButton = button;
                    toggle.players.Add(player);
                }
                else
                {
                    click = button.gameObject.AddComponent<ClickButton>();
                }
                Frames.Run(1);
            }
            var clicks = new List<string>();
            click.Clicked += c => clicks.Add(toggle != null && toggle.toggleBusy ? "after the toggle" : "alone");

            Tap(button);
            CollectionAssert.AreEqual(new[] { "after the toggle" }, clicks);
            Assert.AreEqual(SequenceToggle.OpenClipName, player.current.name);
            Assert.IsTrue(Frames.RunUntil(() => !toggle.toggleBusy, 50));
            Assert.IsTrue(toggle.isOpen);

            Object.Destroy(toggle.gameObject);
            Frames.Run(1);
            Tap(button);
            CollectionAssert.AreEqual(new[] { "after the toggle", "alone" }, clicks);
            Assert.IsFalse(player.playing);
        }
    }
}
