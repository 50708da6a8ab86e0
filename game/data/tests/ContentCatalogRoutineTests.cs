using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The start-up load and the appendix watcher, on the real frame loop.
    [TestFixture]
    public class ContentCatalogRoutineTests
    {
        static readonly string Main = CatalogFixture.Text(new[] { new[] { "a", "b" }, new[] { "b" } },
            CatalogFixture.Def("d1", "a"), CatalogFixture.Def("d2", "b"));
        static readonly string Appendix = CatalogFixture.Text(new[] { new[] { "c" }, new[] { "a", "c" } },
            CatalogFixture.Def("d1", "a", "entryFee", 9), CatalogFixture.Def("d3", "c"));

        ContentCatalog catalog;
        int loaded, appended;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            catalog = ContentCatalog.Instance;
            new GameObject("scheduler").AddComponent<CoroutineScheduler>();
            loaded = appended = 0;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (CoroutineScheduler.Exists)
                OrvexEngine.Object.Destroy(CoroutineScheduler.Instance.gameObject);
            Frames.Run(1);
            CatalogFixture.Reset();
        }

        void Listen()
        {
            EventBus.AddListener(ContentCatalog.CatalogLoadedEvent, this, p => ++loaded);
            EventBus.AddListener(ContentCatalog.AppendixLoadedEvent, this, p => ++appended);
        }

        void Initialize()
        {
            LoadStepOrder.Set(LoadStepOrder.ContentCatalog, () => ContentCatalog.Instance);
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            LoadStepOrder.ResetToDefaults();
            ILoadable step = steps.Find(s => s is ContentCatalog);
            Assert.IsNull(CoroutineScheduler.Instance.StartCoroutine(step.LoadRoutine()), "done within its first step");
        }

        [Test]
        public void TheStartUpLoadReadsTheMainTextAndListensForObjectives()
        {
            GameUtility.SetPrefString(ContentCatalog.MainTextKey, Main);
            var missions = new TestCatalogMissions();
            missions.Add("m", "o", 6);
            ContentCatalogServices.Missions = missions;
            Listen();
            Initialize();
            Assert.IsTrue(catalog.GetLoadResponse().done);
            Assert.IsTrue(catalog.GetLoadResponse().succeeded);
            Assert.AreEqual("", catalog.GetLoadResponse().message);
            Assert.AreEqual(1, loaded);
            CollectionAssert.AreEqual(new[] { "a", "b" }, catalog.GetOrderedGroups().ConvertAll(g => g.Id));
            EventBus.Broadcast(ContentCatalog.ObjectiveCompletedEvent, "o");
            Assert.AreEqual(6, SaveManager.Data.objectivePoints);
        }

        [Test]
        public void WithoutAnAppendixTheWatcherPollsAndNeverAnnounces()
        {
            Listen();
            Initialize();
            Frames.Run(20);
            Assert.AreEqual(0, appended);
            GameUtility.SetPrefString(ContentCatalog.AppendixTextKey, Appendix);
            Frames.Run(1);
            Assert.AreEqual(1, appended, "still looking after twenty frames");
        }

        [Test]
        public void TheAppendixIsAppendedOnce()
        {
            GameUtility.SetPrefString(ContentCatalog.MainTextKey, Main);
            GameUtility.SetPrefString(ContentCatalog.AppendixTextKey, Appendix);
            Listen();
            Initialize();
            Frames.Run(3);
            Assert.AreEqual(1, appended);
            Assert.AreEqual(9, catalog.TryGetDefinition("d1").EntryFee, "the appendix's definition replaces the main one");
            Assert.IsNotNull(catalog.FindGroup("b"), "kept: the appendix appends");
            Assert.AreSame(catalog.TryGetDefinition("d3"), catalog.FindGroup("c").Definitions[0]);
            GameUtility.SetPrefString(ContentCatalog.AppendixTextKey, CatalogFixture.Text(new[] { new[] { "z" } }));
            Frames.Run(3);
            Assert.AreEqual(1, appended);
            Assert.IsNull(catalog.FindGroup("z"));
        }

        [Test]
        public void PendingTextRequestsDelayTheFirstLook()
        {
            var cloud = new HeldCloudTexts();
            FoundationServices.CloudTexts = cloud;
            GameUtility.FetchCloudTexts(new List<string> { "text_x" }, CoroutineScheduler.Instance);
            Assert.IsFalse(GameUtility.Instance.IsIdle());
            GameUtility.SetPrefString(ContentCatalog.AppendixTextKey, Appendix);
            Listen();
            try
            {
                Initialize();
                Frames.Run(5);
                Assert.AreEqual(0, appended, "nothing read while a request is pending");
            }
            finally
            {
                cloud.answer(new Dictionary<string, string> { { "text_x", "x" } });
            }
            Assert.IsTrue(Frames.RunUntil(() => appended == 1));
        }

        [Test]
        public void ADataErrorInTheMainTextLeavesTheStepNotDone()
        {
            GameUtility.SetPrefString(ContentCatalog.MainTextKey,
                CatalogFixture.Text(new[] { new[] { "a" } }, CatalogFixture.Def("d", "a", "candidateRanking", "Best")));
            GameUtility.SetPrefString(ContentCatalog.AppendixTextKey, Appendix);
            Listen();
            Assert.Throws<FormatException>(() => { var routine = catalog.LoadRoutine(); routine.MoveNext(); });
            Frames.Run(3);
            Assert.IsFalse(catalog.GetLoadResponse().done);
            Assert.AreEqual(0, loaded);
            Assert.AreEqual(0, appended, "no watcher was started");
        }
    }
}
