using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SteeringInputTests : RaceTest
    {
        // An on-screen button for the direction; its item is what a tap clicks.
        static UIItem Button(string direction)
        {
            GameObject go = RaceFixture.Make("button");
            var item = go.AddComponent<UIItem>();
            var button = go.AddComponent<SteeringButton>();
            button.button = item;
            button.direction = direction;
            return item;
        }

        static EventLog Steering()
        {
            return new EventLog(RaceEvents.InputLeft, RaceEvents.InputRight, RaceEvents.InputUp, RaceEvents.InputDown,
                                EventDrivenBehaviour.InputActionEvent);
        }

        [Test]
        public void ObjectInputEnabledActsOnlyOnItsOwnObject()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var input = racer.gameObject.AddComponent<KeyboardSteeringInput>();
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, RaceFixture.Make("other"), false);
            Assert.IsTrue(input.enabled);
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, racer.gameObject, false);
            Assert.IsFalse(input.enabled);
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, racer.gameObject, true);
            Assert.IsTrue(input.enabled);
            EventBus.Broadcast(EventDrivenBehaviour.OwnerInputEnabledEvent, racer.gameObject, false);
            Assert.IsFalse(input.enabled);
        }

        [Test]
        public void APayloadWithoutAGameObjectIsIgnored()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var input = racer.gameObject.AddComponent<KeyboardSteeringInput>();
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, "racer", false);
            Assert.IsTrue(input.enabled);
        }

        [Test]
        public void WithInputBlockedTheSourceIsNotPolled()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.gameObject.AddComponent<KeyboardSteeringInput>();
            EventLog log = Steering();
            RaceFixture.Input.down.Add(KeyCode.A);
            racer.inputBlocked = true;
            Frames.Run(1);
            Assert.AreEqual(0, log.entries.Count);
            Assert.AreEqual(1, racer.GetComponent<TestLaneFollower>().lane);
            racer.inputBlocked = false;
            Frames.Run(1);
            Assert.AreEqual(1, log.Count(RaceEvents.InputLeft));
            Assert.AreEqual(0, racer.GetComponent<TestLaneFollower>().lane);
        }

        [Test]
        public void InATwoDeviceRaceOnlyThisDevicesRacerReadsTheKeys()
        {
            RacerController own = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            own.gameObject.AddComponent<KeyboardSteeringInput>();
            own.gameObject.AddComponent<NetObserver>().SetIsLocal(true);
            RacerController peer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            peer.gameObject.AddComponent<KeyboardSteeringInput>();
            peer.gameObject.AddComponent<NetObserver>().SetIsLocal(false);
            EventLog log = Steering();
            MultiplayerState.Mode = MultiplayerMode.Bluetooth;
            try
            {
                RaceFixture.Input.down.Add(KeyCode.RightArrow);
                Frames.Run(1);
                Assert.AreEqual(1, log.Count(RaceEvents.InputRight), "one key press, one lane change");
                Assert.AreEqual(2, own.GetComponent<TestLaneFollower>().lane);
                Assert.AreEqual(1, peer.GetComponent<TestLaneFollower>().lane, "the other device steers its racer");
            }
            finally
            {
                MultiplayerState.Mode = MultiplayerMode.None;
            }
        }

        [Test]
        public void KeysBroadcastTheirDirectionOnTheFrameTheyGoDown()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var input = racer.gameObject.AddComponent<KeyboardSteeringInput>();
            EventLog log = Steering();
            RaceFixture.Input.down.UnionWith(new[] { KeyCode.LeftArrow, KeyCode.D, KeyCode.UpArrow });
            input.actionPending = true;
            input.PollInput();
            Assert.AreEqual(1, log.Count(RaceEvents.InputLeft));
            Assert.AreEqual(1, log.Count(RaceEvents.InputRight));
            Assert.AreEqual(1, log.Count(RaceEvents.InputUp));
            Assert.AreEqual(1, log.Count(EventDrivenBehaviour.InputActionEvent));
            Assert.AreEqual(1f, input.horizontalStep);
            Assert.AreEqual(1f, input.verticalStep);
            Assert.IsFalse(input.actionPending);
            // Held, not going down again: nothing more.
            RaceFixture.Input.down.Clear();
            input.PollInput();
            Assert.AreEqual(4, log.entries.Count);
            Assert.AreEqual(0f, input.horizontalStep);
        }

        [Test]
        public void SpaceIsTheActionKey()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var input = racer.gameObject.AddComponent<KeyboardSteeringInput>();
            EventLog log = Steering();
            RaceFixture.Input.down.Add(KeyCode.Space);
            input.PollInput();
            Assert.AreEqual(1, log.Count(EventDrivenBehaviour.InputActionEvent));
            Assert.AreSame(racer.gameObject, log.Of(EventDrivenBehaviour.InputActionEvent)[0].Get<GameObject>(0));
            Assert.AreEqual(0f, input.horizontalStep);
            Assert.IsFalse(input.actionPending);
            RaceFixture.Input.down.Clear();
            input.PollInput();
            Assert.AreEqual(1, log.entries.Count, "held, it acts once");
        }

        TouchSteeringInput MakeTouch()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            return racer.gameObject.AddComponent<TouchSteeringInput>();
        }

        void Touch(TouchSteeringInput input, params Vector2[] frames)
        {
            foreach (Vector2 position in frames)
            {
                RaceFixture.Input.touches.Clear();
                RaceFixture.Input.touches.Add(position);
                input.PollInput();
            }
        }

        void Lift(TouchSteeringInput input)
        {
            RaceFixture.Input.touches.Clear();
            input.PollInput();
        }

        [Test]
        public void TheSwipeThresholdsAreTheSwipeLengthsInPixels()
        {
            TouchSteeringInput input = MakeTouch();
            Assert.AreEqual(100f, input.swipeThresholdX);
            Assert.AreEqual(100f, input.swipeThresholdY);
        }

        [Test]
        public void AScreenWithoutADensityTakesTheAssumedOneSoAJitterIsNoSwipe()
        {
            RaceFixture.Input.dpi = 0f;
            TouchSteeringInput input = MakeTouch();
            Assert.AreEqual(TouchSteeringInput.UnknownScreenDpi * 10f, input.swipeThresholdX);
            Assert.AreEqual(TouchSteeringInput.UnknownScreenDpi * 10f, input.swipeThresholdY);
            EventLog log = Steering();
            Touch(input, new Vector2(100f, 100f), new Vector2(101f, 100f), new Vector2(101f, 102f));
            Assert.AreEqual(0, log.entries.Count);
        }

        [Test]
        public void ASwipeExactlyAlongTheDiagonalGivesNoEvent()
        {
            TouchSteeringInput input = MakeTouch();
            EventLog log = Steering();
            Touch(input, new Vector2(100f, 100f), new Vector2(300f, 300f), new Vector2(-100f, 300f));
            Assert.AreEqual(0, log.entries.Count);
        }

        [Test]
        public void ALongSwipeGivesOneEventUntilAllFingersLift()
        {
            TouchSteeringInput input = MakeTouch();
            EventLog log = Steering();
            Touch(input, new Vector2(100f, 100f), new Vector2(100f, 150f), new Vector2(110f, 300f), new Vector2(110f, 600f));
            Assert.AreEqual(1, log.entries.Count);
            Assert.AreEqual(RaceEvents.InputUp, log.entries[0].Key);
            Lift(input);
            Touch(input, new Vector2(400f, 100f), new Vector2(200f, 90f));
            Assert.AreEqual(2, log.entries.Count);
            Assert.AreEqual(RaceEvents.InputLeft, log.entries[1].Key);
            Assert.AreEqual(0f, input.horizontalStep);
        }

        // However far the finger goes on, a swipe is one step: each
        // direction, sideways as well as up and down.
        [TestCase(0f, 1f, RaceEvents.InputUp)]
        [TestCase(0f, -1f, RaceEvents.InputDown)]
        [TestCase(1f, 0f, RaceEvents.InputRight)]
        [TestCase(-1f, 0f, RaceEvents.InputLeft)]
        public void ASwipeGoingOnPastItsThresholdIsOneStep(float x, float y, string expected)
        {
            TouchSteeringInput input = MakeTouch();
            EventLog log = Steering();
            var start = new Vector2(200f, 200f);
            var direction = new Vector2(x, y);
            Touch(input, start, start + direction * 150f, start + direction * 300f, start + direction * 450f);
            Assert.AreEqual(1, log.entries.Count);
            Assert.AreEqual(expected, log.entries[0].Key);
        }

        [Test]
        public void ATouchBegunWhileThePodiumShowsIsNotTracked()
        {
            TouchSteeringInput input = MakeTouch();
            bool podium = true;
            RaceServices.PodiumShown = () => podium;
            Touch(input, new Vector2(100f, 100f));
            Assert.IsFalse(input.tracking);
            podium = false;
            Touch(input, new Vector2(120f, 100f));
            Assert.IsTrue(input.tracking);
            Assert.AreEqual(new Vector2(120f, 100f), input.touchStart);
        }

        [TestCase(2, 1)]
        [TestCase(12, 0)]
        public void AQuickTapIsTheActionAndALongHoldIsNot(int heldFrames, int actions)
        {
            TouchSteeringInput input = MakeTouch();
            EventLog log = Steering();
            Frames.Run(1);
            input.StartCoroutine(input.WaitForFirstTouch());
            RaceFixture.Input.touches.Add(new Vector2(100f, 100f));
            Frames.Run(heldFrames);
            RaceFixture.Input.touches.Clear();
            Frames.Run(10);
            Assert.AreEqual(actions, log.Count(EventDrivenBehaviour.InputActionEvent));
            Assert.IsFalse(input.tapWindowOpen);
        }

        [Test]
        public void OnADesktopTheTouchSteeringDoesNothing()
        {
            TouchSteeringInput input = MakeTouch();
            RaceFixture.Input.handheld = false;
            EventLog log = Steering();
            Touch(input, new Vector2(100f, 100f), new Vector2(100f, 400f));
            Assert.IsFalse(input.tracking);
            Assert.AreEqual(0, log.entries.Count);
        }

        [Test]
        public void ASteeringButtonWithoutAPlayersRacerSendsNothing()
        {
            UIItem item = Button(SteeringButton.Right);
            Frames.Run(1);
            EventLog log = Steering();
            item.Click();
            RaceServices.Session = null;
            item.Click();
            Assert.AreEqual(0, log.entries.Count);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void ADestroyedInputHearsNoEnableEvent()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            var input = racer.gameObject.AddComponent<KeyboardSteeringInput>();
            Object.Destroy(input);
            Frames.Run(1);
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, racer.gameObject, false);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        // The buttons steer as the keys do: not a racer whose steering was
        // switched off (knocked out, through the race) or is blocked.
        // name, keys on, keys blocked, sent
        [TestCase("steering on", true, false, 1)]
        [TestCase("switched off", false, false, 0)]
        [TestCase("blocked", true, true, 0)]
        public void ASteeringButtonSteersOnlyARacerThatTakesSteering(string name, bool on, bool blocked, int sent)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            racer.gameObject.AddComponent<KeyboardSteeringInput>();
            UIItem item = Button(SteeringButton.Right);
            Frames.Run(1);
            EventBus.Broadcast(EventDrivenBehaviour.OwnerInputEnabledEvent, racer.gameObject, on);
            racer.inputBlocked = blocked;
            EventLog log = Steering();
            item.Click();
            Assert.AreEqual(sent, log.entries.Count, name);
        }

        [TestCase(SteeringButton.Left, RaceEvents.InputLeft)]
        [TestCase(SteeringButton.Up, RaceEvents.InputUp)]
        [TestCase("sideways", null)]
        [TestCase(null, null)]
        public void ASteeringButtonSendsItsDirectionForThePlayersRacer(string direction, string expected)
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag);
            UIItem item = Button(direction);
            Frames.Run(1);
            EventLog log = Steering();
            item.Click();
            Assert.AreEqual(expected == null ? 0 : 1, log.entries.Count);
            if (expected != null)
            {
                Assert.AreEqual(expected, log.entries[0].Key);
                Assert.AreEqual(racer.gameObject, log.entries[0].Value.Get<GameObject>(0));
            }
        }
    }
}
