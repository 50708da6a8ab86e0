using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The notices after a completed objective: every pending unlock notice
    // once, in order, each followed by the boxes notice while boxes wait.
    [TestFixture]
    public class UnlockNoticeTests : PopupTest
    {
        GeneralMissionManager missions;
        readonly List<string> shown = new List<string>();

        [SetUp]
        public void BeginNotices()
        {
            MissionServices.Clear();
            MysteryBoxManager.Reset();
            shown.Clear();
            missions = objects.Make("missions").AddComponent<GeneralMissionManager>();
            MissionServices.UnlockNoticeRequest = id => Notice("unlock " + id);
            MissionServices.BoxesNoticeRequest = () => Notice("boxes");
        }

        [TearDown]
        public void EndNotices()
        {
            GeneralMissionManager.RaceSinceMenu = false;
            MissionServices.Clear();
            MysteryBoxManager.Reset();
        }

        PopupDescriptor Notice(string name)
        {
            shown.Add(name);
            return Descriptor<RecordingPanel>(name);
        }

        static PlayerSaveData Data
        {
            get { return SaveManager.Data; }
        }

        // Accepts every popup as it opens until the routine ends.
        bool RunAccepting(IEnumerator routine)
        {
            bool done = false;
            missions.StartCoroutine(Track(routine, () => done = true));
            return AcceptUntil(() => done);
        }

        bool AcceptUntil(System.Func<bool> done)
        {
            return Frames.RunUntil(() =>
            {
                if (manager.entries.Count > 0 && manager.entries[0].popupObject != null)
                    Close(OpenPanel<RecordingPanel>(0), MenuPanel.AcceptResult);
                return done();
            });
        }

        IEnumerator Track(IEnumerator routine, System.Action done)
        {
            yield return missions.StartCoroutine(routine);
            done();
        }

        [Test]
        public void WithoutPendingNoticesTheRoutineEndsAtOnce()
        {
            Assert.IsFalse(missions.ShowUnlockNotices().MoveNext());
            CollectionAssert.IsEmpty(shown);
        }

        [Test]
        public void EachNoticeIsShownOnceInOrderWithTheBoxesNoticeAfterIt()
        {
            Data.pendingUnlockNotices.AddRange(new[] { "rider_a", "board_b" });
            Data.BoxesOfTypeOne = 1;
            Assert.IsTrue(RunAccepting(missions.ShowUnlockNotices()));
            CollectionAssert.AreEqual(new[] { "unlock rider_a", "boxes", "unlock board_b", "boxes" }, shown);
            CollectionAssert.IsEmpty(Data.pendingUnlockNotices, "a notice the popup left is taken off");
        }

        [Test]
        public void ANoticeWaitsForTheRacesEnd()
        {
            var race = new TestMissionRace { racing = true };
            MissionServices.Race = race;
            Data.pendingUnlockNotices.Add("rider_a");
            bool done = false;
            missions.StartCoroutine(Track(missions.ShowUnlockNotices(), () => done = true));
            Frames.Run(5);
            CollectionAssert.IsEmpty(shown, "nothing while the race is on");
            race.racing = false;
            Assert.IsTrue(AcceptUntil(() => done));
            CollectionAssert.AreEqual(new[] { "unlock rider_a" }, shown);
            CollectionAssert.IsEmpty(Data.pendingUnlockNotices);
        }

        // A race's launch grants its content's reward; the menu shown after
        // the race tells of it, once, however often the menu shows meanwhile.
        // Without a race since, or during the tutorial, the notice waits.
        [TestCase(true, false, new[] { "unlock rider_mika" })]
        [TestCase(false, false, new string[0])]
        [TestCase(true, true, new string[0])]
        public void TheMenuShownAfterARaceShowsTheNoticesItLeftOnce(bool raced, bool tutorialRunning, string[] expected)
        {
            Data.nextRefreshTime = System.DateTime.MaxValue;
            Data.pendingUnlockNotices.Add("rider_mika");
            GeneralMissionManager.RaceSinceMenu = raced;
            if (tutorialRunning)
                Tutorial.Current = new Tutorial();
            try
            {
                var menu = new GameMainMenuServices();
                menu.PrepareMenuSession();
                menu.PrepareMenuSession();
                Frames.Run(3);
                menu.PrepareMenuSession();
                if (expected.Length == 0)
                    Frames.Run(10);
                else
                    Assert.IsTrue(AcceptUntil(() => Data.pendingUnlockNotices.Count == 0));
                menu.PrepareMenuSession();
                Frames.Run(3);
            }
            finally
            {
                Tutorial.Current = null;
            }
            CollectionAssert.AreEqual(expected, shown);
            CollectionAssert.AreEqual(expected.Length == 0 ? new[] { "rider_mika" } : new string[0], Data.pendingUnlockNotices);
        }

        [Test]
        public void AnObjectiveMetWhileTheNoticesShowAddsNoSecondRoutine()
        {
            Data.pendingUnlockNotices.Add("rider_a");
            missions.ShowPendingUnlockNotices();
            Frames.Run(3);
            Data.pendingUnlockNotices.Add("board_b");
            missions.ShowPendingUnlockNotices();
            Assert.IsTrue(AcceptUntil(() => Data.pendingUnlockNotices.Count == 0));
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { "unlock rider_a", "unlock board_b" }, shown);
        }

        [Test]
        public void ANoticeThatCannotBeShownStaysPending()
        {
            MissionServices.Clear();
            Data.pendingUnlockNotices.Add("rider_a");
            Assert.IsTrue(RunAccepting(missions.ShowUnlockNotices()), "no endless loop");
            CollectionAssert.AreEqual(new[] { "rider_a" }, Data.pendingUnlockNotices);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "the unlock notice of rider_a was not shown; it stays pending"));
        }

        [Test]
        public void TheBoxesNoticeNeedsWaitingBoxes()
        {
            var cases = new[] {
                new { name = "no boxes", normal = 0, bonus = 0, tables = true, shows = false },
                new { name = "normal boxes, tables not read", normal = 2, bonus = 0, tables = false, shows = false },
                new { name = "normal boxes", normal = 2, bonus = 0, tables = true, shows = true },
                new { name = "bonus boxes, tables not read", normal = 0, bonus = 1, tables = false, shows = true },
            };
            foreach (var c in cases)
            {
                shown.Clear();
                Data.BoxesOfTypeZero = c.normal;
                Data.BoxesOfTypeOne = c.bonus;
                MysteryBoxManager.Reset();
                if (c.tables)
                    MysteryBoxManager.Instance.SetLoadResponse(true, true, string.Empty);
                Assert.IsTrue(RunAccepting(missions.ShowBonusPopup()), c.name);
                Assert.AreEqual(c.shows ? new[] { "boxes" } : new string[0], shown.ToArray(), c.name);
            }
        }
    }
}
