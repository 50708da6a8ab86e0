using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class NotificationBannerQueueTests
    {
        readonly TestObjects objects = new TestObjects();
        NotificationBannerQueue banners;
        NotificationBannerView newsView;
        int shownEvents;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            NotificationBannerQueue.ForgetAnnouncedNews();
            NotificationBannerQueue.RecordedNewsReadable = () => false;
            NotificationBannerQueue.InRace = () => false;
            banners = objects.Make("banners").AddComponent<NotificationBannerQueue>();
            newsView = View(NotificationType.MissionNews, 0.1f);
            banners.views[(int)NotificationType.Type0] = View(NotificationType.Type0, 0.1f);
            // Type 3 has texts but no root.
            banners.views[(int)NotificationType.Type3] = new NotificationBannerView { Title = Text("orphan title") };
            EventBus.AddListener(NotificationBannerQueue.BannerShownEvent, this, p => ++shownEvents);
            shownEvents = 0;
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            NotificationBannerQueue.InRace = () => false;
            NotificationBannerQueue.FindObjective = id => null;
            NotificationBannerQueue.RecordedNewsReadable = () => false;
            NotificationBannerQueue.RecordedInThisRun = GeneralMissionManager.RecordedThisRun;
            NotificationBannerQueue.ForgetAnnouncedNews();
            SaveManager.Data.unannouncedMissionIds.Clear();
        }

        LocalizedTextMesh Text(string name)
        {
            return objects.Make(name).AddComponent<LocalizedTextMesh>();
        }

        NotificationBannerView View(NotificationType type, float showSeconds)
        {
            GameObject root = objects.Make("view " + type);
            root.SetActive(false);
            var player = root.AddComponent<SequencePlayer>();
            var clip = new SequenceClip(NotificationBannerView.ShowSequenceName);
            clip.duration = showSeconds;
            player.clips.Add(clip);
            var view = new NotificationBannerView { Root = root, Title = Text("title " + type), Body = Text("body " + type), Animator = player };
            banners.views[(int)type] = view;
            return view;
        }

        [Test]
        public void PushingAQueuedIdUpdatesItsTextsInPlace()
        {
            banners.PushBack("a", "t1", "b1", null, NotificationType.MissionNews, false);
            banners.PushBack("b", "t2", "b2", null, NotificationType.MissionNews, false);
            banners.PushFront("a", "t1 again", "b1 again", null, NotificationType.MissionNews, false);
            Assert.AreEqual(2, banners.queue.Count);
            Assert.AreEqual("a", banners.queue[0].Id);
            Assert.AreEqual("t1 again", banners.queue[0].TitleKey);
            Assert.AreEqual("b1 again", banners.queue[0].BodyKey);
        }

        [Test]
        public void PushingTheShownIdRefillsItsViewOnTheNextFrame()
        {
            banners.PushBack("a", "t1", "b1", null, NotificationType.MissionNews, true);
            Frames.Run(1);
            Assert.AreSame(newsView, banners.currentView);
            Assert.IsTrue(newsView.Root.activeSelf);
            Assert.AreEqual("t1", newsView.Title.Key);
            Assert.AreEqual(1, shownEvents);

            banners.PushBack("a", "t2", null, null, NotificationType.MissionNews, true);
            Assert.AreEqual(0, banners.queue.Count);
            Frames.Run(1);
            Assert.AreEqual("t2", newsView.Title.Key);
            Assert.IsFalse(newsView.Body.gameObject.activeSelf);
            Assert.AreEqual(1, shownEvents);
        }

        [Test]
        public void ABannerWhoseViewHasNoRootIsDroppedAtTheFront()
        {
            banners.PushBack("orphan", "t", "b", null, NotificationType.Type3, false);
            banners.PushBack("news", "t", "b", null, NotificationType.MissionNews, false);
            Frames.Run(1);
            Assert.IsNull(banners.currentBanner);
            Assert.AreEqual(1, banners.queue.Count);
            Frames.Run(1);
            Assert.AreEqual("news", banners.currentBanner.Id);
            Assert.IsFalse(banners.HasBanner("orphan"));
        }

        [Test]
        public void BannersShowOneAfterAnotherOnceTheShowAnimationEnds()
        {
            banners.PushBack("a", "ta", "ba", null, NotificationType.MissionNews, false);
            banners.PushBack("b", "tb", "bb", null, NotificationType.Type0, false);
            Frames.Run(1);
            Assert.AreEqual("a", banners.currentBanner.Id);
            Frames.Run(2);
            Assert.AreEqual("a", banners.currentBanner.Id);
            Assert.IsTrue(Frames.RunUntil(() => banners.currentBanner != null && banners.currentBanner.Id == "b", 30));
            Assert.IsFalse(newsView.Root.activeSelf);
        }

        [Test]
        public void DuringARaceTheQueueNeitherAdvancesNorHides()
        {
            banners.PushBack("a", "ta", "ba", null, NotificationType.MissionNews, false);
            banners.PushBack("b", "tb", "bb", null, NotificationType.Type0, false);
            Frames.Run(1);
            NotificationBannerQueue.InRace = () => true;
            Frames.Run(30);
            Assert.AreEqual("a", banners.currentBanner.Id);
            Assert.IsTrue(newsView.Root.activeSelf);
            Assert.AreEqual(1, banners.queue.Count);
        }

        [Test]
        public void RewardNoticesOfKindsOneToThreeShareOneIdAndTheLaterReplacesTheFirst()
        {
            banners.colorB = Color.red;
            EventBus.Broadcast(NotificationBannerQueue.RewardNoticeEvent, null, 1, (int)NotificationType.Type0);
            EventBus.Broadcast(NotificationBannerQueue.RewardNoticeEvent, null, 2, (int)NotificationType.Type0);
            Assert.AreEqual(1, banners.queue.Count);
            Assert.AreEqual(NotificationBannerQueue.RewardNoticeId, banners.queue[0].Id);
            Assert.AreEqual(Color.red, banners.queue[0].TitleColor);

            EventBus.Broadcast(NotificationBannerQueue.RewardNoticeEvent, null, 4, (int)NotificationType.Type0);
            Assert.AreEqual(2, banners.queue.Count);
            Assert.AreEqual(NotificationType.Reward, banners.queue[0].Type);
            EventBus.Broadcast(NotificationBannerQueue.RewardNoticeEvent, null, 0, (int)NotificationType.Type0);
            Assert.AreEqual(2, banners.queue.Count);
        }

        [Test]
        public void AMissionsNewsGoesToTheBackUnderTheMissionsId()
        {
            NotificationBannerQueue.FindObjective = id => id == "m1" ? new MissionData { Id = "m1", Name = "m1_text", Target = 3f } : null;
            banners.PushBack("first", "t", "b", null, NotificationType.Type0, false);
            EventBus.Broadcast(MissionEvents.MissionCompleted, "unknown");
            EventBus.Broadcast(MissionEvents.MissionCompleted, "m1");
            Assert.AreEqual(2, banners.queue.Count);
            Assert.AreEqual("m1" + NotificationBannerQueue.MissionNewsSuffix, banners.queue[1].Id);
            Assert.AreEqual(NotificationType.MissionNews, banners.queue[1].Type);
            Assert.IsTrue(banners.queue[1].AnnounceOnShow);
        }
    
        [Test]
        public void MissionsFinishedWhileNoQueueListenedAreAnnouncedOnceTheyCanBeRead()
        {
            NotificationBannerQueue.FindObjective = id => new MissionData { Id = id, Name = id + "_text", Target = 2f };
            SaveManager.Data.unannouncedMissionIds.AddRange(new[] { "earlier_run", "raced", "unknown_to_no_one" });
            NotificationBannerQueue.RecordedInThisRun = id => id != "earlier_run";
            bool readable = false;
            NotificationBannerQueue.RecordedNewsReadable = () => readable;
            Frames.Run(2);
            Assert.IsFalse(banners.HasBanner("raced" + NotificationBannerQueue.MissionNewsSuffix), "the missions are not read yet");
            readable = true;
            Frames.Run(1);
            Assert.AreEqual("raced" + NotificationBannerQueue.MissionNewsSuffix, banners.currentBanner.Id);
            Assert.IsTrue(banners.HasBanner("unknown_to_no_one" + NotificationBannerQueue.MissionNewsSuffix));
            Assert.IsFalse(banners.HasBanner("earlier_run" + NotificationBannerQueue.MissionNewsSuffix),
                           "an earlier run's mission had its banner in that run");
            CollectionAssert.AreEqual(new[] { "earlier_run", "raced", "unknown_to_no_one" }, SaveManager.Data.unannouncedMissionIds,
                                      "presenting them is the results popup's");

            // The next level's queue has announced them in this run already.
            objects.DestroyAll(true);
            banners = objects.Make("banners again").AddComponent<NotificationBannerQueue>();
            View(NotificationType.MissionNews, 0.1f);
            Frames.Run(2);
            Assert.IsNull(banners.currentBanner);
            Assert.AreEqual(0, banners.queue.Count);
        }

        [Test]
        public void AMissionAnnouncedByItsEventIsNotAnnouncedAgainFromTheSave()
        {
            NotificationBannerQueue.FindObjective = id => new MissionData { Id = id, Name = id + "_text", Target = 2f };
            EventBus.Broadcast(MissionEvents.MissionCompleted, "m1");
            SaveManager.Data.unannouncedMissionIds.Add("m1");
            NotificationBannerQueue.RecordedInThisRun = id => true;
            NotificationBannerQueue.RecordedNewsReadable = () => true;
            Frames.Run(1);
            Assert.AreEqual(0, banners.queue.Count);
            Assert.AreEqual("m1" + NotificationBannerQueue.MissionNewsSuffix, banners.currentBanner.Id);
        }

        [Test]
        public void TheNewsTextIsTheMissionsTextWithItsTarget()
        {
            PopupKit.Strings("{ 'm_text': 'Start {value} races', 'm_detail': 'in a row', 'd_text': '{value} {detail}' }");
            Assert.AreEqual("Start 2 races", NotificationBannerQueue.ObjectiveText(new MissionData { Name = "m_text", Target = 2f }));
            Assert.AreEqual("2.5 in a row",
                            NotificationBannerQueue.ObjectiveText(new MissionData { Name = "d_text", Details = "m_detail", Target = 2.5f }));
        }
    }
}
