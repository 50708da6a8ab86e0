using System.Globalization;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PopupManagerTests : PopupTest
    {
        [Test]
        public void StackedPopupsSitOneSpacingDeeperAndMoveUpWhenTheFirstCloses()
        {
            manager.SetSpacing(10f);
            TemplateDescriptor first = Descriptor<RecordingPanel>();
            TemplateDescriptor second = Descriptor<RecordingPanel>();
            manager.Show(first, 1f, 2f, 3f);
            manager.Show(second, 0f, 0f, 3f, false, null, true);
            Frames.Run(1);
            Assert.AreEqual(2, manager.OpenCount);
            GameObject top = manager.entries[1].popupObject;
            Assert.AreEqual(93f, manager.entries[0].popupObject.transform.position.z, 1e-4f);
            Assert.AreEqual(10f + 3f + 130f, top.transform.position.z, 1e-4f);
            Assert.IsTrue(manager.IsTopPopup(top));

            Close(OpenPanel<RecordingPanel>(0), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1));
            Assert.AreEqual(3f + 130f, top.transform.position.z, 1e-4f);
            Assert.AreEqual(1, first.result);
            Assert.AreEqual(0, second.result);
            CollectionAssert.AreEqual(new[] { "PopupOpeningEvent", RaceSession.PopupShownEvent, "PopupOpeningEvent",
                                              RaceSession.PopupShownEvent, "PopupClosedEvent" }, events);

            Close(OpenPanel<RecordingPanel>(), MenuPanel.CancelResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.AreEqual(2, second.result);
            Assert.AreEqual(RaceSession.AllPopupsClosedEvent, events[events.Count - 1]);
            Assert.IsTrue(top == null, "the closed popup is destroyed");
        }

        sealed class CountedShowScreen : MenuScreen
        {
            public int shows;
            public bool startedBeforeShow;
            bool started;

            public override void Start()
            {
                base.Start();
                started = true;
            }

            public override void Show()
            {
                if (++shows == 1)
                    startedBeforeShow = started;
                base.Show();
            }
        }

        // A panel shows the screen it presents once, after the popup's parts
        // have started (they hear what the show announces); a panel
        // presenting none, or itself, shows nothing more.
        [TestCase(true, 1)]
        [TestCase(false, 0)]
        public void APanelShowsItsPresentedScreenOnceAfterThePopupsPartsStarted(bool presents, int shows)
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>();
            var screen = descriptor.template.AddComponent<CountedShowScreen>();
            var template = descriptor.template.GetComponent<RecordingPanel>();
            template.presentedScreen = presents ? (MenuScreen)screen : template;
            manager.Show(descriptor);
            Frames.Run(3);
            var shown = manager.entries[0].popupObject.GetComponent<CountedShowScreen>();
            Assert.AreEqual(shows, shown.shows);
            Assert.AreEqual(presents, shown.startedBeforeShow);
            Assert.AreEqual(0, screen.shows, "the prefab's own screen is not the one shown");
        }

        // A panel starts the advance of the tap-through series it shows, which
        // opens the touches first.
        [TestCase(true)]
        [TestCase(false)]
        public void APanelStartsItsPagesAdvance(bool withPages)
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>();
            var template = descriptor.template.GetComponent<RecordingPanel>();
            if (withPages)
                template.presentedPages = descriptor.template.AddComponent<TapThroughPages>();
            TouchQuery.TouchEnabled = false;
            manager.Show(descriptor);
            Frames.Run(3);
            Assert.AreEqual(withPages, TouchQuery.TouchEnabled, "the advance routine runs");
        }

        // The camera looks along +z in the menu (spacing -30); a popup asked for
        // nearer (the map's, in front of its globe) keeps the next one, asked
        // for at the plain depth, in front of it.
        [Test]
        public void APopupStacksInFrontOfANearerOneBelowIt()
        {
            manager.SetSpacing(-30f);
            manager.Show(Descriptor<RecordingPanel>(), 0f, 0f, -100f);
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            Assert.AreEqual(-10f, manager.entries[0].popupObject.transform.position.z, 1e-4f);
            Assert.AreEqual(-40f, manager.entries[1].popupObject.transform.position.z, 1e-4f, "in front of the one below");
        }

        // The shade the content may give stands behind the top popup only
        // while one is open.
        [Test]
        public void TheShadeStandsBehindTheTopPopup()
        {
            manager.SetSpacing(-30f);
            manager.shade = objects.Make("shade");
            manager.Layout();
            Assert.IsFalse(manager.shade.activeSelf, "no popup, no shade");
            manager.Show(Descriptor<RecordingPanel>());
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            Assert.IsTrue(manager.shade.activeSelf);
            Assert.AreEqual(60f + manager.shadeDepth, manager.shade.transform.position.z, 1e-4f,
                            "behind the top popup, in front of the one below");
            Close(OpenPanel<RecordingPanel>(1), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1));
            Assert.AreEqual(90f + manager.shadeDepth, manager.shade.transform.position.z, 1e-4f);
            Close(OpenPanel<RecordingPanel>(), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.IsFalse(manager.shade.activeSelf, "all closed");
        }

        // A notice over the screen it speaks for stands without the shade; a
        // popup over it brings the shade back, and it goes with that popup.
        [Test]
        public void ANoticeOverTheScreenStandsWithoutTheShade()
        {
            manager.SetSpacing(-30f);
            manager.shade = objects.Make("shade");
            TemplateDescriptor notice = Descriptor<RecordingPanel>();
            notice.overTheScreen = true;
            manager.Show(notice);
            Frames.Run(1);
            Assert.IsFalse(manager.shade.activeSelf, "the screen shows around the notice");
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            Assert.IsTrue(manager.shade.activeSelf, "a popup over the notice hides it");
            Close(OpenPanel<RecordingPanel>(1), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1));
            Assert.IsFalse(manager.shade.activeSelf, "the notice alone again");
        }

        // The ad banner, drawn over the scene, makes way while any popup is
        // open and while the level loader's cover is up (a race launch's,
        // from the notice's close to the race level).
        [Test]
        public void TheAdBannerIsCoveredWhileAPopupIsOpenOrTheLoadersCoverIsUp()
        {
            Assert.IsFalse(HalveryAdsBanner.Covered(), "no popup");
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            Assert.IsTrue(HalveryAdsBanner.Covered(), "a popup open");
            Close(OpenPanel<RecordingPanel>(), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.IsFalse(HalveryAdsBanner.Covered(), "all closed");

            var loader = objects.Make("loader").AddComponent<LevelLoader>();
            loader.loadingCover = objects.Make("cover");
            loader.Cover();
            Assert.IsTrue(HalveryAdsBanner.Covered(), "the loader's cover up");
            loader.Uncover();
            Assert.IsFalse(HalveryAdsBanner.Covered(), "the loader's cover gone");
        }

        // A descriptor whose popup holds a child of the given name.
        TemplateDescriptor DescriptorWithChild(string child)
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>();
            objects.Make(child).transform.parent = descriptor.template.transform;
            return descriptor;
        }

        [Test]
        public void WhileAPopupIsOpenATouchReachesOnlyTheTopPopup()
        {
            GameObject screen = objects.Make("screen button");
            GameObject beside = objects.Make("beside the popups");
            beside.transform.parent = manager.transform;
            Assert.IsTrue(TouchGate.Reaches(screen), "no popup: the screens are reachable");
            manager.Show(DescriptorWithChild("lower close"));
            manager.Show(DescriptorWithChild("top close"));
            Frames.Run(1);
            GameObject lower = manager.entries[0].popupObject;
            GameObject top = manager.entries[1].popupObject;
            GameObject lowerClose = lower.transform.Find("lower close").gameObject;
            GameObject topClose = top.transform.Find("top close").gameObject;

            Assert.IsTrue(TouchGate.Reaches(top));
            Assert.IsTrue(TouchGate.Reaches(topClose), "the top popup's buttons");
            Assert.IsFalse(TouchGate.Reaches(lowerClose), "the popup below");
            Assert.IsFalse(TouchGate.Reaches(lower));
            Assert.IsFalse(TouchGate.Reaches(screen), "the screen below both");
            Assert.IsTrue(TouchGate.Reaches(beside), "what the game lays out beside the popups");
            Assert.IsFalse(TouchGate.Reaches(null));

            Close(OpenPanel<RecordingPanel>(), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1));
            Assert.IsTrue(TouchGate.Reaches(lowerClose), "the popup below is the top one now");
            Assert.IsFalse(TouchGate.Reaches(screen));

            Close(OpenPanel<RecordingPanel>(), MenuPanel.CancelResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.IsTrue(TouchGate.Reaches(screen), "all closed: the screen is reachable again");
        }

        // What lies beside the popups stays reachable under them, except the
        // screen that asked for an open popup: the popup covers its opener
        // (the pause menu under its question) but not the screen beside it
        // (the continue offer under the quick continue), and it does so while
        // any popup it asked for is open, top or not.
        [Test]
        public void APopupCoversTheScreenBesideThePopupsThatAskedForIt()
        {
            GameObject opener = objects.Make("pause menu");
            opener.transform.parent = manager.transform;
            GameObject openerButton = objects.Make("resume");
            openerButton.transform.parent = opener.transform;
            GameObject companion = objects.Make("offer screen");
            companion.transform.parent = manager.transform;
            GameObject companionButton = objects.Make("give up");
            companionButton.transform.parent = companion.transform;

            TemplateDescriptor question = DescriptorWithChild("yes");
            question.opener = opener;
            manager.Show(question);
            Frames.Run(1);
            GameObject yes = manager.entries[0].popupObject.transform.Find("yes").gameObject;
            Assert.IsTrue(TouchGate.Reaches(yes), "the question's own buttons");
            Assert.IsFalse(TouchGate.Reaches(openerButton), "the screen under its question");
            Assert.IsFalse(TouchGate.Reaches(opener));
            Assert.IsTrue(TouchGate.Reaches(companionButton), "a screen beside that asked for nothing");

            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            Assert.IsFalse(TouchGate.Reaches(openerButton), "covered while its question is open below the top");
            Assert.IsFalse(TouchGate.Reaches(yes));
            Assert.IsTrue(TouchGate.Reaches(companionButton));

            Close(OpenPanel<RecordingPanel>(), MenuPanel.AcceptResult);
            Close(OpenPanel<RecordingPanel>(0), MenuPanel.CancelResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.IsTrue(TouchGate.Reaches(openerButton), "answered: the screen takes touches again");

            TemplateDescriptor lost = Descriptor<RecordingPanel>();
            lost.opener = opener;
            manager.Show(lost);
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            Object.DestroyImmediate(manager.entries[0].popupObject);
            Assert.IsTrue(TouchGate.Reaches(openerButton), "a popup destroyed from outside covers nothing");
        }

        [Test]
        public void APopupDestroyedFromOutsideNoLongerHoldsTheTouches()
        {
            GameObject screen = objects.Make("screen button");
            manager.Show(DescriptorWithChild("lower close"));
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            GameObject lowerClose = manager.entries[0].popupObject.transform.Find("lower close").gameObject;
            Object.DestroyImmediate(manager.entries[1].popupObject);
            // Before the show notices: the live popup below is the one touches reach.
            Assert.IsTrue(TouchGate.Reaches(lowerClose));
            Assert.IsFalse(TouchGate.Reaches(screen));
            Object.DestroyImmediate(manager.entries[0].popupObject);
            Assert.IsTrue(TouchGate.Reaches(screen));
        }

        [Test]
        public void TheToolkitRouterFindsNoItemUnderAnOpenPopup()
        {
            var under = objects.Make("screen item").AddComponent<UIItem>();
            under.gameObject.AddComponent<BoxCollider>();
            under.transform.position = new Vector3(3f, 0f, 200f);
            TemplateDescriptor descriptor = DescriptorWithChild("popup item");
            Transform template = descriptor.template.transform.Find("popup item");
            template.gameObject.AddComponent<BoxCollider>();
            template.gameObject.AddComponent<UIItem>();
            var router = objects.Make("router").AddComponent<ToolkitTouchRouter>();
            router.rayOf = p => new Ray(new Vector3(p.x / 100f, p.y / 100f, 0f), Vector3.forward);
            Assert.AreSame(under, router.ItemAt(new Vector2(300f, 0f)));

            manager.Show(descriptor);
            Frames.Run(1);
            UIItem inPopup = router.ItemAt(new Vector2(0f, 0f));
            Assert.IsNotNull(inPopup, "the popup's own item");
            Assert.IsTrue(inPopup.transform.IsChildOf(manager.entries[0].popupObject.transform));
            Assert.IsNull(router.ItemAt(new Vector2(300f, 0f)), "the item under the popup");

            Close(OpenPanel<RecordingPanel>(), MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.AreSame(under, router.ItemAt(new Vector2(300f, 0f)));
        }

        [Test]
        public void OnlyIfIdleWithAPopupOpenShowsNothingAndBroadcastsNothing()
        {
            manager.Show(Descriptor<RecordingPanel>());
            Frames.Run(1);
            events.Clear();
            TemplateDescriptor skipped = Descriptor<RecordingPanel>();
            skipped.result = 0;
            manager.Show(skipped, 0f, 0f, 0f, true);
            Frames.Run(2);
            Assert.AreEqual(0, skipped.result);
            Assert.AreEqual(0, skipped.instantiated);
            Assert.AreEqual(1, manager.OpenCount);
            CollectionAssert.IsEmpty(events);
        }

        [Test]
        public void APanelSettingBothFlagsInOneFrameIsAccepted()
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>();
            manager.Show(descriptor);
            RecordingPanel panel = OpenPanel<RecordingPanel>();
            panel.dismissed = true;
            panel.accepted = true;
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.AreEqual(1, descriptor.result);
        }

        [Test]
        public void IsTopPopupOnAnEmptyStackIsFalse()
        {
            Assert.IsFalse(manager.IsTopPopup(null));
            Assert.IsFalse(manager.IsTopPopup(objects.Make("other")));
            Assert.IsFalse(manager.HasOpenPopups);
        }

        [Test]
        public void SuspendTwiceThenRestoreOnceGivesBackTheFirstValue()
        {
            TouchQuery.TouchEnabled = true;
            manager.SuspendInput();
            Assert.IsFalse(TouchQuery.TouchEnabled);
            manager.SuspendInput();
            manager.RestoreInput();
            Assert.IsTrue(TouchQuery.TouchEnabled);
            manager.RestoreInput();
            Assert.IsTrue(TouchQuery.TouchEnabled);
        }

        [Test]
        public void ArgumentsReachThePanelAndADescriptorShownTwiceKeepsTheLastResult()
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>("key", 5, true);
            manager.Show(descriptor);
            RecordingPanel panel = OpenPanel<RecordingPanel>();
            CollectionAssert.AreEqual(new object[] { "key", 5, true }, panel.received);
            Assert.AreEqual(1, panel.opened);
            Close(panel, MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.AreEqual(1, descriptor.result);

            manager.Show(descriptor);
            Close(OpenPanel<RecordingPanel>(), MenuPanel.CancelResult);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.AreEqual(2, descriptor.instantiated);
            Assert.AreEqual(2, descriptor.result);
        }

        [Test]
        public void ShownPopupsTakeTheMenuDrawOrderExceptExcludedParts()
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>();
            DrawOrder part = objects.Make("part").AddComponent<DrawOrder>();
            DrawOrder kept = objects.Make(ModelPresenter.OrderExcludePrefix + "part").AddComponent<DrawOrder>();
            part.transform.parent = descriptor.template.transform;
            kept.transform.parent = descriptor.template.transform;
            part.offset = kept.offset = 7;
            ModelPresenter presenter = objects.Make("presenter").AddComponent<ModelPresenter>();
            presenter.sortingOrder = 42;
            ModelPresenter previous = ModelPresenter.Instance;
            ModelPresenter.Instance = presenter;
            try
            {
                manager.Show(descriptor);
                Frames.Run(1);
                GameObject popup = OpenPanel<RecordingPanel>().gameObject;
                DrawOrder shownPart = popup.transform.Find("part").GetComponent<DrawOrder>();
                DrawOrder shownKept = popup.transform.Find(ModelPresenter.OrderExcludePrefix + "part").GetComponent<DrawOrder>();
                Assert.AreEqual(new[] { 42, 0 }, new[] { shownPart.order, shownPart.offset });
                Assert.AreEqual(new[] { 0, 7 }, new[] { shownKept.order, shownKept.offset });
                Assert.AreEqual(7, part.offset, "the prefab itself is left alone");
            }
            finally
            {
                ModelPresenter.Instance = previous;
            }
        }

        [Test]
        public void AMissingPrefabOrPanelLogsAndLeavesStackResultAndInputAlone()
        {
            GameObject plain = objects.Make("no panel");
            plain.SetActive(false);
            var descriptors = new[]
            {
                new TemplateDescriptor { template = null },
                new TemplateDescriptor { template = plain },
            };
            foreach (TemplateDescriptor descriptor in descriptors)
            {
                TouchQuery.TouchEnabled = false;
                bool ended = false;
                PersistentCoroutineHost.Get().StartCoroutine(Wait(manager.Show(descriptor), () => ended = true));
                Assert.IsTrue(Frames.RunUntil(() => ended), "the caller's wait ends");
                Assert.AreEqual(0, descriptor.result);
                Assert.AreEqual(0, manager.OpenCount);
                Assert.IsFalse(TouchQuery.TouchEnabled, "the touch switch is as it was");
            }
            Assert.AreEqual(2, FoundationFixture.Logged(0, "gives no popup with a panel"));
        }

        static System.Collections.IEnumerator Wait(Coroutine show, System.Action done)
        {
            yield return show;
            done();
        }

        [Test]
        public void APanelDestroyedFromOutsideEndsTheShowWithResultZero()
        {
            TemplateDescriptor descriptor = Descriptor<RecordingPanel>();
            manager.Show(descriptor);
            Object.Destroy(manager.entries[0].popupObject);
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 0));
            Assert.AreEqual(0, descriptor.result);
            Assert.IsTrue(TouchQuery.TouchEnabled);
        }

        [Test]
        public void TheCloseEventsCancelOpenPanelsBeforeTheFollowUpShows()
        {
            TemplateDescriptor first = Descriptor<RecordingPanel>();
            TemplateDescriptor notice = Descriptor<NoticePanel>();
            manager.Show(first);
            manager.Show(notice);
            TemplateDescriptor next = Descriptor<RecordingPanel>();
            manager.ShowAfterBroadcasts(next, new[] { "NoticePanel" });
            Assert.IsTrue(Frames.RunUntil(() => notice.result != 0));
            Assert.AreEqual(1, notice.result, "a notice panel accepts whatever closes it");
            Assert.AreEqual(0, first.result);

            manager.ShowAfterBroadcast(Descriptor<RecordingPanel>());
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1));
            Assert.AreEqual(2, first.result);
            Assert.AreEqual(2, next.result);
        }

        // A panel that waits for the game, not the player.
        public sealed class WaitingPanel : RecordingPanel
        {
            public override bool ClosesOnBackKey
            {
                get { return false; }
            }
        }

        [Test]
        public void TheBackKeyAnswersOnlyTheTopPopupAsItsCancelUnlessItWaitsForTheGame()
        {
            IPlayerInputSource saved = PlayerInput.Source;
            var input = new ScriptedInput();
            PlayerInput.Source = input;
            try
            {
                System.Action press = () =>
                {
                    input.down.Add(KeyCode.Escape);
                    Frames.Run(1);
                    input.down.Clear();
                };
                press();
                Assert.AreEqual(0, manager.OpenCount, "with nothing open the key does nothing");

                TemplateDescriptor lower = Descriptor<RecordingPanel>();
                TemplateDescriptor top = Descriptor<RecordingPanel>();
                manager.Show(lower);
                manager.Show(top);
                Frames.Run(1);
                press();
                Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1));
                Assert.AreEqual(2, top.result, "the top popup closes as dismissed");
                Assert.AreEqual(0, lower.result, "the one below stays open");
                Assert.AreEqual(1, FoundationFixture.Logged(3, PopupManager.BackKeyLog), "the closing is logged once");

                TemplateDescriptor waiting = Descriptor<WaitingPanel>();
                manager.Show(waiting);
                Frames.Run(1);
                press();
                Frames.Run(3);
                Assert.AreEqual(2, manager.OpenCount, "a popup that waits for the game stays");
                Assert.AreEqual(0, waiting.result);
                Assert.AreEqual(0, lower.result);
            }
            finally
            {
                PlayerInput.Source = saved;
            }
        }

        [Test]
        public void DescriptorsPackTheirArguments()
        {
            CollectionAssert.IsEmpty(new PopupKind05().GetArguments());
            CollectionAssert.AreEqual(new object[] { "1,234", "0" }, new PopupKind04(1234, 0).GetArguments());
            CollectionAssert.AreEqual(new object[] { "m", MenuPanel.AcceptResult }, new PopupKind15("m", true).GetArguments());
            CollectionAssert.AreEqual(new object[] { "m", MenuPanel.CancelResult }, new PopupKind15("m", false).GetArguments());
            object[] packed = new PopupKind29("a", "b", true).GetArguments();
            Assert.IsInstanceOf<bool>(packed[2]);
            object[] unlock = new UnlockNoticeDescriptor(UnlockNoticeKind.Feature).GetArguments();
            Assert.AreEqual(UnlockNoticeKind.Feature, unlock[0]);
            Assert.IsNull(unlock[1]);
            var date = new System.DateTime(2026, 1, 2, 3, 4, 5);
            object[] conflict = new SaveConflictPopupDescriptor(1000, 2, 3, null, "b", date, 4, 5, 6, "c", "d", date).GetArguments();
            Assert.AreEqual(12, conflict.Length);
            Assert.AreEqual("1,000", conflict[0]);
            Assert.IsNull(conflict[3], "a null text stays null");
            Assert.AreEqual(date, conflict[5]);
        }
    }
}
