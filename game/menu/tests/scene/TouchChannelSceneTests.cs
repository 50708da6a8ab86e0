using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Records the touch messages its object receives.
    public class TouchMessageRecorder : MonoBehaviour
    {
        public readonly List<string> heard = new List<string>();

        void OnPressMessage() { heard.Add("press"); }
        void OnEnterMessage() { heard.Add("enter"); }
        void OnExitMessage() { heard.Add("exit"); }
        void OnClickMessage(bool click) { heard.Add(click ? "click" : "click false"); }
    }

    // The menu controller's channels casting through a camera onto boxes,
    // with the touches put in through the touch queries.
    [TestFixture]
    public class TouchChannelSceneTests
    {
        static readonly System.Func<Vector2[]> EngineTouches = TouchQuery.TouchSource;
        readonly TestObjects made = new TestObjects();
        Vector2[] touches = new Vector2[0];
        Camera camera;
        TestMenuController controller;
        MenuControllerServices services;

        [SetUp]
        public void Begin()
        {
            TouchQuery.TouchSource = () => touches;
            touches = new Vector2[0];
            GameObject cameraObject = made.Make("menu camera");
            cameraObject.tag = "MainCamera";
            cameraObject.transform.position = new Vector3(0f, 0f, -10f);
            camera = cameraObject.AddComponent<Camera>();
            controller = made.Make("controller").AddComponent<TestMenuController>();
            services = controller.services;
            services.RegisterChannel(camera, "Default", true);
        }

        [TearDown]
        public void End()
        {
            TouchQuery.TouchSource = EngineTouches;
            TouchQuery.TouchEnabled = true;
            made.DestroyAll(true);
            MenuControllerServices.Current = null;
        }

        TouchMessageRecorder Box(string name, Vector3 position)
        {
            GameObject box = made.Make(name);
            box.transform.position = position;
            box.AddComponent<BoxCollider>().size = new Vector3(2f, 2f, 1f);
            return box.AddComponent<TouchMessageRecorder>();
        }

        Vector2 ScreenOf(Vector3 world)
        {
            Vector3 p = camera.WorldToScreenPoint(world);
            return new Vector2(p.x, p.y);
        }

        public static string Logged(System.Action action)
        {
            SceneProbe.LogStart();
            try
            {
                action();
                return SceneProbe.LogText();
            }
            finally
            {
                SceneProbe.LogStop();
            }
        }

        // Holds the touches for one frame each; null lifts every finger.
        void Play(params Vector2?[] frames)
        {
            foreach (Vector2? at in frames)
            {
                touches = at.HasValue ? new[] { at.Value } : new Vector2[0];
                SceneProbe.LoopRunFrames(1, 0.02f);
            }
        }

        [Test]
        public void SlidingOffAndOnSendsExitAndEnterAndOnlyAReleaseOnTheButtonClicks()
        {
            TouchMessageRecorder button = Box("button", Vector3.zero);
            Vector2 on = ScreenOf(Vector3.zero);
            Vector2 off = ScreenOf(new Vector3(3f, 3f, 0f));
            Play(on, off, on, off, null);
            CollectionAssert.AreEqual(new[] { "press", "enter", "exit", "enter", "exit" }, button.heard);
            button.heard.Clear();
            Play(on, on, null);
            CollectionAssert.AreEqual(new[] { "press", "enter", "exit", "click" }, button.heard);
            Assert.IsNull(services.channels[0].pressedObject);
        }

        [Test]
        public void ATouchThatBeganOnEmptySpacePressesNothingItSlidesOnto()
        {
            TouchMessageRecorder button = Box("button", Vector3.zero);
            Play(ScreenOf(new Vector3(3f, 3f, 0f)), ScreenOf(Vector3.zero), null);
            CollectionAssert.IsEmpty(button.heard);
        }

        [Test]
        public void CancelledPressesGetNeitherExitNorClick()
        {
            TouchMessageRecorder button = Box("button", Vector3.zero);
            Vector2 on = ScreenOf(Vector3.zero);
            Play(on);
            services.CancelPendingPresses();
            Play(ScreenOf(new Vector3(3f, 3f, 0f)), on, null);
            CollectionAssert.AreEqual(new[] { "press", "enter" }, button.heard);
        }

        [TestCase(0.9f, true)]
        [TestCase(1.0f, false)]
        public void WithoutScreenBoundsAButtonThatMovedIsNotClicked(float moved, bool clicked)
        {
            services.channels.Clear();
            services.RegisterChannel(camera, "Default", false);
            TouchMessageRecorder button = Box("button", Vector3.zero);
            Vector2 on = ScreenOf(Vector3.zero);
            Play(on);
            button.transform.position = new Vector3(moved, 0f, 0f);
            Play(on, null);
            Assert.AreEqual(clicked, button.heard.Contains("click"));
        }

        [Test]
        public void AnEarlierChannelHoldingAPressHidesTheTouchFromLaterOnes()
        {
            GameObject popupCamera = made.Make("popup camera");
            popupCamera.transform.position = new Vector3(0f, 0f, -10f);
            services.RegisterChannel(popupCamera.AddComponent<Camera>(), "Default", true);
            TouchMessageRecorder button = Box("button", Vector3.zero);
            Play(ScreenOf(Vector3.zero));
            Assert.AreSame(button.gameObject, services.channels[0].pressedObject);
            Assert.IsNull(services.channels[1].pressedObject);
            Assert.IsFalse(services.channels[1].touchActive);
            Play(new Vector2?[] { null });
            CollectionAssert.AreEqual(new[] { "press", "enter", "exit", "click" }, button.heard);
        }

        // The game's controller placed bare in a menu level: it opens the
        // gate a previous level left closed, casts from the main camera on
        // the default layer and leaves no services behind it.
        [Test]
        public void ABareMenuControllerTapsThroughTheMainCameraAndLeavesNothingBehind()
        {
            Object.DestroyImmediate(controller.gameObject);
            MenuControllerServices.SetInputEnabled(false);
            var bare = made.Make("bare controller").AddComponent<MenuController>();
            Assert.AreSame(bare, MenuController.Instance);
            Assert.AreSame(bare.services, MenuControllerServices.Current);
            Assert.IsTrue(TouchQuery.TouchEnabled);
            TouchMessageRecorder button = Box("button", Vector3.zero);
            Play(ScreenOf(Vector3.zero), null);
            CollectionAssert.AreEqual(new[] { "press", "enter", "exit", "click" }, button.heard);
            Assert.AreEqual(1, bare.services.channels.Count);
            Assert.AreSame(camera, bare.services.channels[0].camera);
            Object.DestroyImmediate(bare.gameObject);
            Assert.IsNull(MenuControllerServices.Current);
            Assert.IsNull(MenuController.Instance);
        }

        [Test]
        public void AClosedInputGateStopsTheDispatch()
        {
            TouchMessageRecorder button = Box("button", Vector3.zero);
            MenuControllerServices.SetInputEnabled(false);
            Play(ScreenOf(Vector3.zero), null);
            CollectionAssert.IsEmpty(button.heard);
        }

        [Test]
        public void MultiTouchPressesEachTouchOnceAndClicksWhenItsTouchEnds()
        {
            services.multiTouch = true;
            TouchMessageRecorder left = Box("left", new Vector3(-2f, 0f, 0f));
            TouchMessageRecorder right = Box("right", new Vector3(2f, 0f, 0f));
            Vector2 l = ScreenOf(left.transform.position);
            Vector2 r = ScreenOf(right.transform.position);
            touches = new[] { l, r };
            SceneProbe.LoopRunFrames(3, 0.02f);
            touches = new[] { l };
            SceneProbe.LoopRunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "press" }, left.heard);
            CollectionAssert.AreEqual(new[] { "press", "click" }, right.heard);
            touches = new Vector2[0];
            SceneProbe.LoopRunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "press", "click" }, left.heard);
        }

        [Test]
        public void ChannelsAreRegisteredOnceAndCleanedUpToTheMainCamera()
        {
            StringAssert.Contains("menu camera", Logged(() => services.RegisterChannel(camera, "Default", true)));
            Assert.AreEqual(1, services.channels.Count);
            services.channels[0].layerName = string.Empty;
            services.Cleanup();
            Assert.AreEqual(1, services.channels.Count);
            Assert.AreSame(camera, services.channels[0].camera);
            Assert.AreEqual(MenuControllerServices.DefaultMenuLayer, services.channels[0].layerName);
            Assert.IsNull(services.MainCameraPressedObject());
        }

        [Test]
        public void CommandsStartTheHostsRoutineOfTheirName()
        {
            services.StartCommand((int)TestMenuCommand.OpenShop, "arg");
            CollectionAssert.AreEqual(new object[] { "arg" }, controller.shopOpenedWith);
            // A button without arguments: the routine still runs, given none.
            string refused = Logged(() => services.StartCommand((int)TestMenuCommand.OpenShop, null));
            Assert.AreEqual(2, controller.shopOpenedWith.Count, refused);
            CollectionAssert.IsEmpty((string[])controller.shopOpenedWith[1]);
            StringAssert.Contains("no routine for command 55", Logged(() => services.StartCommand(55, null)));
        }

        [Test]
        public void ShowScreensLogsAnEmptyListAndDoesNothingWhenScreensAreOff()
        {
            StringAssert.Contains("no screen name", Logged(() => services.ShowScreens(new string[0])));
            services.SetScreensEnabled(false);
            Assert.AreEqual(string.Empty, Logged(() => services.ShowScreens(new string[0])));
        }
    }
}
