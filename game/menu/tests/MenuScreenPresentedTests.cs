using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The game's menu screens as the navigator presents them.
    public class MenuScreenPresentedTests
    {
        public enum TestCommand
        {
            None = 0,
            Back = 5,
            Spin = 120,
        }

        public class CommandHost : MonoBehaviour
        {
            public object backArgument;

            public IEnumerator Back(object argument)
            {
                backArgument = argument;
                yield break;
            }
        }

        public class SpinningScreen : MenuScreen
        {
            public object spinArgument;
            public int spins;

            public IEnumerator Spin(object argument)
            {
                spinArgument = argument;
                ++spins;
                yield break;
            }
        }

        public class LeavingScreen : MenuScreen
        {
            public int ends;

            public IEnumerator EndRoutine()
            {
                ++ends;
                yield break;
            }
        }

        readonly TestObjects objects = new TestObjects();
        MenuControllerServices previousServices;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            TouchQuery.TouchEnabled = true;
            previousServices = MenuControllerServices.Current;
        }

        [TearDown]
        public void Clean()
        {
            MenuControllerServices.Current = previousServices;
            objects.DestroyAll(true);
            TouchQuery.TouchEnabled = true;
        }

        [Test]
        public void APresentedMenuScreenIsShownAndTheNextOneHidesItAfterItsOutro()
        {
            ModelPresenter presenter = objects.Make("presenter").AddComponent<ModelPresenter>();
            GameObject firstPrefab = objects.Make("First");
            firstPrefab.AddComponent<MenuScreen>();
            GameObject secondPrefab = objects.Make("Second");
            secondPrefab.AddComponent<MenuScreen>();

            presenter.ShowNow(firstPrefab);
            IMenuScreen first = presenter.CurrentScreen;
            Assert.IsNotNull(first, "a menu screen is one the navigator presents");
            Assert.AreEqual("First", first.gameObject.name);
            Assert.AreNotSame(firstPrefab, first.gameObject, "the prefab is copied");
            Assert.IsTrue(first.IsActive);
            Assert.IsTrue(((MenuScreen)first).touchSuspended, "shown, it holds touch for its first frames");

            presenter.BeginShow(secondPrefab, false, false);
            Frames.Run(3);
            Assert.AreEqual("Second", ModelPresenter.CurrentModelName);
            Assert.IsFalse(first.IsActive, "the first screen was hidden");
            Assert.IsFalse(presenter.IsBusy);
            Assert.IsTrue(presenter.CurrentScreen.IsActive);
        }

        [Test]
        public void HidingAnInactiveScreenGivesNoRoutine()
        {
            IMenuScreen screen = objects.Make("screen").AddComponent<MenuScreen>();
            screen.gameObject.SetActive(false);
            Assert.IsNull(screen.Hide());
        }

        [Test]
        public void ControllerCodesGoToTheControllerAndOthersStartTheScreensRoutine()
        {
            CommandHost host = objects.Make("host").AddComponent<CommandHost>();
            MenuControllerServices.Current = new MenuControllerServices(host, typeof(TestCommand));
            SpinningScreen screen = objects.Make("screen").AddComponent<SpinningScreen>();

            screen.SendCommand((int)TestCommand.Back, "back");
            Assert.AreEqual("back", host.backArgument);
            Assert.AreEqual(0, screen.spins);

            var argument = new[] { "fast" };
            screen.SendCommand((int)TestCommand.Spin, argument);
            Assert.AreEqual(1, screen.spins);
            Assert.AreSame(argument, screen.spinArgument);

            TouchQuery.TouchEnabled = false;
            screen.SendCommand((int)TestCommand.Spin, argument);
            Assert.AreEqual(1, screen.spins, "the screen's own commands wait for touch to be open");
        }

        [Test]
        public void AGameCommandStartsTheScreensRoutineOfItsNameWithOrWithoutAControllersCommands()
        {
            LeavingScreen screen = objects.Make("offer").AddComponent<LeavingScreen>();
            MenuControllerServices.Current = null;
            screen.SendCommand((int)MenuCommand.EndRoutine, new string[0]);
            Assert.AreEqual(1, screen.ends, "no controller in the scene: the game's command names the routine");

            CommandHost host = objects.Make("host").AddComponent<CommandHost>();
            MenuControllerServices.Current = new MenuControllerServices(host, typeof(TestCommand));
            screen.SendCommand((int)MenuCommand.EndRoutine, new string[0]);
            Assert.AreEqual(2, screen.ends, "a controller's commands that lack the code");

            TouchQuery.TouchEnabled = false;
            screen.SendCommand((int)MenuCommand.EndRoutine, new string[0]);
            Assert.AreEqual(2, screen.ends, "touch closed");
        }

        // The screen's buttons switch its pages and go back through its page
        // navigator; shown again, the screen starts a fresh history.
        [Test]
        public void PageCommandsGoToTheScreensPageNavigatorAndAShowClearsItsHistory()
        {
            MenuControllerServices.Current = null;
            MenuScreen screen = objects.Make("screen").AddComponent<MenuScreen>();
            PageNavigator pages = screen.gameObject.AddComponent<PageNavigator>();
            var page = new NavPage();
            foreach (string name in new[] { "rows", "details", "more" })
            {
                var group = new PageGroup();
                group.groupObjects.Add(objects.Make(name));
                page.groupNames.Add(name);
                page.pageGroups.Add(group);
            }
            pages.pages.Add(page);
            pages.ActivatePages();

            screen.SendCommand((int)MenuCommand.ShowPage, new[] { "0", "details" });
            screen.SendCommand((int)MenuCommand.ShowPage, new[] { "0", "more" });
            Frames.Run(2);
            Assert.IsTrue(page.pageGroups[2].groupObjects[0].activeSelf);
            Assert.IsFalse(page.pageGroups[0].groupObjects[0].activeSelf);
            screen.SendCommand((int)MenuCommand.PageBack, new string[0]);
            Frames.Run(2);
            Assert.IsTrue(page.pageGroups[1].groupObjects[0].activeSelf, "back to the page shown before");
            Assert.IsFalse(page.pageGroups[2].groupObjects[0].activeSelf);

            MenuScreen bare = objects.Make("bare").AddComponent<MenuScreen>();
            LogProbe.LogStart();
            bare.SendCommand((int)MenuCommand.ShowPage, new[] { "0", "more" });
            int named = FoundationFixture.Logged(0, "bare has no page navigator");
            LogProbe.LogStop();
            Assert.AreEqual(1, named, "a screen without pages names the command it cannot follow");

            screen.SendCommand((int)MenuCommand.ShowPage, new[] { "0", "more" });
            Assert.AreEqual(1, pages.history.Count);
            screen.Show();
            Assert.AreEqual(0, pages.history.Count, "shown again, nothing to go back to");
        }

        [Test]
        public void AScreenCommandWithoutARoutineNameIsLoggedAndIgnored()
        {
            CommandHost host = objects.Make("host").AddComponent<CommandHost>();
            MenuControllerServices.Current = new MenuControllerServices(host, typeof(TestCommand));
            SpinningScreen screen = objects.Make("screen").AddComponent<SpinningScreen>();
            LogProbe.LogStart();
            try
            {
                screen.SendCommand(130, null);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                StringAssert.Contains("MenuScreen: no routine for command 130", LogProbe.LogEntryMessage(0));
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.AreEqual(0, screen.spins);
        }
    }
}
