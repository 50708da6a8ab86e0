using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The model presenter with stand-in screens: prefabs in the resources,
    // parked screens in its pool.
    [TestFixture]
    public class ModelPresenterSceneTests
    {
        readonly TestObjects made = new TestObjects();
        TestMenuController controller;
        ModelPresenter presenter;

        [SetUp]
        public void Begin()
        {
            ModelPresenter.UnloadAssetsOnSwitch = false;
            ModelPresenter.Instance = null;
            controller = made.Make("controller").AddComponent<TestMenuController>();
            controller.dispatch = false;
            GameObject holder = made.Make("presenter");
            holder.transform.position = new Vector3(5f, 0f, 0f);
            presenter = holder.AddComponent<ModelPresenter>();
            presenter.pool = made.Make("pool");
            presenter.loadableNames = new[] { "main", "shop", "garage" };
        }

        [TearDown]
        public void End()
        {
            Transform shown = presenter.transform;
            while (shown.childCount > 0)
                Object.DestroyImmediate(shown.GetChild(0).gameObject);
            made.DestroyAll(true);
            MenuControllerServices.Current = null;
            ModelPresenter.Instance = null;
            ModelPresenter.UnloadAssetsOnSwitch = true;
        }

        // An inactive screen prefab in the resources under the presenter's folder.
        GameObject Prefab(string name, float hideSeconds = 0f)
        {
            GameObject prefab = made.Make(name);
            prefab.AddComponent<TestMenuScreen>().hideSeconds = hideSeconds;
            prefab.AddComponent<DrawOrder>();
            var own = new GameObject(ModelPresenter.OrderExcludePrefix + "part");
            own.transform.parent = prefab.transform;
            own.AddComponent<DrawOrder>().order = 9;
            prefab.SetActive(false);
            SceneProbe.ResourcesAdd(ModelPresenter.ResourcePrefix + ModelPresenter.FolderName + name, prefab);
            return prefab;
        }

        void Frames(int count)
        {
            SceneProbe.LoopRunFrames(count, 0.02f);
        }

        bool Until(System.Func<bool> condition)
        {
            for (int i = 0; i < 200 && !condition(); ++i)
                Frames(1);
            return condition();
        }

        string Current
        {
            get { return ModelPresenter.CurrentModelName; }
        }

        void StartShowing(string initial)
        {
            presenter.initialScreenName = initial;
            Frames(1);
            Assert.IsTrue(Until(() => Current == initial));
        }

        [Test]
        public void StartShowsTheInitialScreenAsACopyWithTheOrderWritten()
        {
            GameObject prefab = Prefab("main");
            presenter.sortingOrder = 4;
            Assert.AreEqual(ModelPresenter.DefaultModelName, Current);
            StartShowing("main");
            Assert.AreSame(presenter, controller.services.presenter);
            var shown = (TestMenuScreen)presenter.CurrentScreen;
            Assert.AreNotSame(prefab, shown.gameObject);
            Assert.AreSame(presenter.transform, shown.transform.parent);
            Assert.AreEqual(new Vector3(0f, 0f, 400f), shown.transform.localPosition);
            Assert.AreEqual(1, shown.shown);
            Assert.AreEqual(1, shown.appeared);
            Assert.AreEqual(4, shown.GetComponent<DrawOrder>().order);
            Assert.AreEqual(9, shown.GetComponentsInChildren<DrawOrder>(true)[1].order);
        }

        [Test]
        public void ShowingTheScreenOnShowDoesNothingEvenWithForce()
        {
            Prefab("main");
            StartShowing("main");
            IMenuScreen before = presenter.CurrentScreen;
            presenter.ShowModel("main", false, true);
            Frames(5);
            Assert.AreSame(before, presenter.CurrentScreen);
            Assert.AreEqual(0, presenter.history.Count);
        }

        [Test]
        public void ASecondShowWhileTheFirstHidesIsRefusedUnlessForced([Values(false, true)] bool force)
        {
            Prefab("main", 0.3f);
            Prefab("shop");
            Prefab("garage");
            StartShowing("main");
            presenter.ShowModel("shop", false, false);
            Frames(2);
            Assert.IsTrue(presenter.IsBusy);
            Assert.IsTrue(RaceServices.ModelPresenterBusy());
            presenter.ShowModel("garage", false, force);
            Assert.IsTrue(Until(() => !presenter.IsBusy && Current != "main"));
            Frames(5);
            Assert.AreEqual(force ? "garage" : "shop", Current);
        }

        [Test]
        public void ANameThatCannotBeLoadedLogsTwiceAndLeavesThePresenterFree()
        {
            Prefab("main");
            Prefab("shop");
            StartShowing("main");
            SceneProbe.LogStart();
            presenter.ShowModel("not loadable", false, false);
            Frames(2);
            string logged = SceneProbe.LogText();
            SceneProbe.LogStop();
            StringAssert.Contains("no screen object to show", logged);
            StringAssert.Contains("nothing to show", logged);
            Assert.IsFalse(presenter.IsBusy);
            Assert.AreEqual("main", Current);
            presenter.ShowModel("shop", false, false);
            Assert.IsTrue(Until(() => Current == "shop" && !presenter.IsBusy));
        }

        [Test]
        public void AnOutroThatBreaksStillFreesThePresenter()
        {
            Prefab("main");
            Prefab("shop");
            Prefab("garage");
            StartShowing("main");
            ((TestMenuScreen)presenter.CurrentScreen).hideThrows = true;
            SceneProbe.LogStart();
            presenter.ShowModel("shop", false, false);
            Assert.IsTrue(Until(() => !presenter.IsBusy));
            SceneProbe.LogStop();
            presenter.ShowModel("garage", false, false);
            Assert.IsTrue(Until(() => Current == "garage" && !presenter.IsBusy));
        }

        [Test]
        public void BusyLastsUntilTheOldScreenHasBeenDisposed()
        {
            GameObject main = Prefab("main");
            Prefab("shop");
            foreach (string part in new[] { "a", "b", "c" })
            {
                var child = new GameObject(part);
                child.transform.parent = main.transform;
                child.AddComponent<MeshRenderer>().materials = new[] { new Material(Shader.Find("Diffuse")) };
            }
            StartShowing("main");
            presenter.ShowModel("shop", false, false);
            Assert.IsTrue(Until(() => Current == "shop"));
            Assert.IsTrue(presenter.IsBusy, "materials go one a frame");
            Assert.IsTrue(Until(() => !presenter.IsBusy));
        }

        [Test]
        public void GoingBackShowsTheScreenBeforeAndNeverRecordsTheTopTwice()
        {
            Prefab("main");
            Prefab("shop");
            StartShowing("main");
            presenter.ShowModel("shop", false, false);
            Assert.IsTrue(Until(() => Current == "shop" && !presenter.IsBusy));
            CollectionAssert.AreEqual(new[] { "main" }, presenter.history);
            Assert.IsTrue(presenter.GoBack());
            Assert.IsTrue(Until(() => Current == "main" && !presenter.IsBusy));
            CollectionAssert.IsEmpty(presenter.history);

            presenter.history.Push("main");
            presenter.PushHistory(presenter.CurrentScreen.gameObject);
            presenter.ShowModel("shop", false, false);
            Assert.IsTrue(Until(() => Current == "shop" && !presenter.IsBusy));
            CollectionAssert.AreEqual(new[] { "main" }, presenter.history);
        }

        [Test]
        public void AnEmptyHistoryGoesHomeOrWarns()
        {
            Prefab("main");
            StartShowing("main");
            string logged = TouchChannelSceneTests.Logged(() => Assert.IsFalse(presenter.GoBack()));
            StringAssert.Contains("nothing to go back to", logged);
            GameObject home = Prefab("home");
            presenter.homeScreen = home;
            Assert.IsTrue(presenter.GoBack());
            Assert.IsTrue(Until(() => Current == "home" && !presenter.IsBusy));
        }

        [Test]
        public void GoingBackToANameThatCannotBeLoadedPopsItAndFails()
        {
            Prefab("main");
            StartShowing("main");
            presenter.history.Push("parked only");
            Assert.IsFalse(presenter.GoBack());
            CollectionAssert.IsEmpty(presenter.history);
            Assert.IsFalse(presenter.IsBusy);
        }

        [Test]
        public void AKeptScreenIsParkedAndThenUsedInPlace()
        {
            Prefab("main");
            Prefab("shop");
            StartShowing("main");
            GameObject first = presenter.CurrentScreen.gameObject;
            presenter.ShowModel("shop", true, false);
            Assert.IsTrue(Until(() => Current == "shop" && !presenter.IsBusy));
            Assert.AreSame(presenter.pool.transform, first.transform.parent);
            Assert.IsFalse(first.activeSelf);

            presenter.ShowModel("main", false, false);
            Assert.IsTrue(Until(() => Current == "main" && !presenter.IsBusy));
            Assert.AreSame(first, presenter.CurrentScreen.gameObject);
            Assert.IsTrue(first.activeSelf);
            Assert.AreEqual(0, presenter.pool.transform.childCount);
        }

        [Test]
        public void AnOverlayLocksTheCarouselUntilItCloses()
        {
            Prefab("main");
            Prefab("garage");
            StartShowing("main");
            ItemCarousel carousel = made.Make("carousel").AddComponent<ItemCarousel>();
            presenter.CurrentScreen.Carousel = carousel;
            Assert.IsNull(presenter.OpenOverlay("not loadable", false));
            GameObject overlay = presenter.OpenOverlay("garage", true);
            Assert.IsTrue(carousel.IsLocked);
            Assert.IsFalse(presenter.CurrentScreen.gameObject.activeSelf);
            Assert.AreSame(presenter.transform, overlay.transform.parent);
            presenter.overlays.Push(overlay);
            presenter.CloseOverlay();
            Assert.IsFalse(carousel.IsLocked);
            Assert.IsTrue(presenter.CurrentScreen.gameObject.activeSelf);
        }

        [Test]
        public void AnUnknownPanelKeyFallsBackToTheInitialScreen()
        {
            Prefab("main");
            Prefab("shop");
            StartShowing("main");
            TestMenuScreen panel = made.Make("panel").AddComponent<TestMenuScreen>();
            panel.gameObject.SetActive(false);
            presenter.panelsByKey["p"] = panel;
            presenter.ShowPanels(new[] { "p" });
            Assert.IsTrue(Until(() => panel.appeared == 1));
            Assert.IsTrue(presenter.IsPanelOpen("p"));
            CollectionAssert.AreEqual(new[] { "panel" }, presenter.history);
            presenter.ShowModel("shop", false, false);
            Assert.IsTrue(Until(() => Current == "shop" && !presenter.IsBusy));
            panel.gameObject.SetActive(false);
            SceneProbe.LogStart();
            presenter.ShowPanels(new[] { "absent" });
            Assert.IsTrue(Until(() => Current == "main"));
            string logged = SceneProbe.LogText();
            SceneProbe.LogStop();
            StringAssert.Contains("absent", logged);
        }
    }
}
