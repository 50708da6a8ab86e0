using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class FeaturedModelScreenTests
    {
        readonly TestObjects made = new TestObjects();
        readonly ScriptedInput input = new ScriptedInput();
        IPlayerInputSource savedInput;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            savedInput = PlayerInput.Source;
            PlayerInput.Source = input;
            TouchQuery.TouchEnabled = true;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            PlayerInput.Source = savedInput;
            TouchQuery.TouchEnabled = true;
            ModelPresenter.Instance = null;
            made.DestroyAll(true);
            EventBus.Clear();
        }

        [Test]
        public void TheBackKeyGoesBackOnlyFromTheShownScreenWithNothingOverIt()
        {
            var screen = made.Make("featured").AddComponent<FeaturedModelScreen>();
            var other = made.Make("main menu").AddComponent<FeaturedModelScreen>();
            var presenter = made.Make("navigator").AddComponent<ModelPresenter>();
            ModelPresenter.Instance = presenter;
            var popups = made.Make("popups").AddComponent<PopupManager>();

            // what stands in the way, whether the key goes back
            var cases = new[]
            {
                new { what = "another screen shown", shown = (IMenuScreen)other, busy = false, popup = false, touch = true, back = false },
                new { what = "the navigator switching", shown = (IMenuScreen)screen, busy = true, popup = false, touch = true, back = false },
                new { what = "a popup over it", shown = (IMenuScreen)screen, busy = false, popup = true, touch = true, back = false },
                new { what = "touch held back", shown = (IMenuScreen)screen, busy = false, popup = false, touch = false, back = false },
                new { what = "nothing", shown = (IMenuScreen)screen, busy = false, popup = false, touch = true, back = true },
            };
            int wentBack = 0;
            foreach (var c in cases)
            {
                presenter.currentScreen = c.shown;
                presenter.busy = c.busy;
                popups.entries.Clear();
                if (c.popup)
                    popups.entries.Add(new PopupEntry(made.Make("popup"), Vector3.zero, false));
                TouchQuery.TouchEnabled = c.touch;

                input.down.Add(KeyCode.Escape);
                screen.Update();
                input.down.Clear();
                screen.Update();
                wentBack += c.back ? 1 : 0;
                Assert.AreEqual(wentBack, FoundationFixture.Logged(3, FeaturedModelScreen.BackKeyLog + "to the menu"), c.what);
            }
        }
    }
}
