using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The end sequences' delays and podium wait, the content reward granted
    // once and presented before the race is left, and the hide timer.
    [TestFixture]
    public class RaceSessionEndingTests : RaceTest
    {
        RaceSession session;
        EventLog log;
        TestCatalogMissions missions;
        readonly List<string> rewardLoads = new List<string>();
        System.Action<GameObject> pendingCallback;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            CatalogFixture.Reset();
            session = RaceSessionTests.MakeSession();
            RaceSession.StartReturnRoutine = null;
            RaceSession.ShowScreen = null;
            PodiumLogic.ResetShowing();
            log = new EventLog(RaceSession.RaceLeavingEvent);
            missions = new TestCatalogMissions();
            missions.Add("m1", "o1", 1, "o2", 1);
            ContentCatalogServices.Missions = missions;
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("d1", "g", "mission", "m1", "reward", "kart_red")), false);
            RaceState.currentContentId = "d1";
            rewardLoads.Clear();
            pendingCallback = null;
            RaceSession.LoadRewardModel = (id, done) => { rewardLoads.Add(id); pendingCallback = done; };
        }

        [TearDown]
        public void End()
        {
            RaceSession.LoadRewardModel = BundlePrefabLoader.StartLoadPrefabByParts;
            PodiumLogic.ResetShowing();
            CatalogFixture.Reset();
        }

        void ShowPodiumFor(float seconds)
        {
            PodiumLogic podium = RaceFixture.Make("podium").AddComponent<PodiumLogic>();
            podium.startDelay = 0f;
            podium.holdDuration = seconds;
            podium.StartCoroutine(podium.ShowPodium(new List<GameObject>()));
        }

        bool Left()
        {
            return RaceSession.racePhase == 4;
        }

        // A podium shown past the delay holds the leave; one that closed
        // before it does not. Frames are 0.02 s.
        [TestCase(2.0f, 195, 210)]
        [TestCase(6.0f, 290, 310)]
        public void TheReasonedEndLeavesAfterItsDelayAndThePodium(float podiumSeconds, int notBefore, int byFrame)
        {
            ShowPodiumFor(podiumSeconds);
            session.StartCoroutine(session.EndSequenceWithReason());
            Assert.IsFalse(session.secondEndFlag);
            Frames.Run(190);
            Assert.AreEqual(0, log.Count(RaceSession.RaceLeavingEvent), "nothing before 4 s");
            Assert.IsFalse(Left());
            Frames.Run(notBefore - 190);
            if (podiumSeconds > RaceSession.ReasonEndDelaySeconds)
            {
                Assert.AreEqual(1, log.Count(RaceSession.RaceLeavingEvent));
                Assert.AreEqual(RaceSession.EndReasonText, RaceState.resultKey);
                Assert.IsFalse(Left(), "the podium is still shown");
            }
            Assert.IsTrue(Frames.RunUntil(Left, byFrame - notBefore));
            Assert.AreEqual(1, log.Count(RaceSession.RaceLeavingEvent));
            Assert.IsEmpty(rewardLoads, "no objective was completed");
        }

        // Each request announces its end first, then runs its sequence: 3 s,
        // or 4 s with the reason.
        [TestCase(RaceSession.EndRequestEvent, RaceSession.EndingEvent, 145, "")]
        [TestCase(RaceSession.EndWithReasonRequestEvent, RaceSession.EndingWithReasonEvent, 195, RaceSession.EndReasonText)]
        public void AnEndRequestAnnouncesItselfAndLeavesAfterItsSequence(string request, string announced, int notBefore, string key)
        {
            // No content: no reward holds the leave.
            RaceState.currentContentId = string.Empty;
            var ending = new EventLog(announced);
            EventBus.Broadcast(request);
            Assert.AreEqual(1, ending.Count(announced));
            Frames.Run(notBefore);
            Assert.IsFalse(Left());
            Assert.IsTrue(Frames.RunUntil(Left, 15));
            Assert.AreEqual(1, log.Count(RaceSession.RaceLeavingEvent));
            if (key.Length > 0)
                Assert.AreEqual(key, RaceState.resultKey);
        }

        [Test]
        public void TheReasonedEndGrantsTheRewardOnlyWithACompletedObjective()
        {
            missions.completedObjectives.Add("o2");
            session.StartCoroutine(session.EndSequenceWithReason());
            Assert.IsTrue(Frames.RunUntil(() => rewardLoads.Count == 1, 260));
            Frames.Run(5);
            Assert.IsFalse(Left(), "the reward's presentation holds the leave");
            pendingCallback(null);
            Assert.IsTrue(Frames.RunUntil(Left, 5));
        }

        [Test]
        public void AClaimedRewardIsGrantedAgainOnlyWhenRepeatsAreAllowed()
        {
            var claimed = SaveManager.Data.claimedIds;
            claimed.Clear();
            Assert.IsTrue(AssetBundleLoaderTests.RunAll(Award(null)));
            Assert.AreEqual(new[] { "kart_red" }, rewardLoads.ToArray());
            Assert.AreEqual(new[] { "kart_red" }, claimed.ToArray());

            Assert.IsTrue(AssetBundleLoaderTests.RunAll(Award(null)));
            Assert.AreEqual(1, rewardLoads.Count, "claimed before");

            GameConfig.AddIfAbsent(RaceSession.RepeatRewardKey, "true");
            Assert.IsTrue(AssetBundleLoaderTests.RunAll(Award(null)));
            Assert.AreEqual(2, rewardLoads.Count);

            RaceState.currentContentId = "unknown";
            Assert.IsTrue(AssetBundleLoaderTests.RunAll(session.AwardContentReward()));
            Assert.AreEqual(2, rewardLoads.Count, "no definition, nothing granted");
        }

        // Runs the award and answers its model request with the prefab.
        IEnumerator Award(GameObject prefab)
        {
            IEnumerator award = session.AwardContentReward();
            while (award.MoveNext())
            {
                if (pendingCallback != null)
                {
                    System.Action<GameObject> answer = pendingCallback;
                    pendingCallback = null;
                    answer(prefab);
                }
                yield return award.Current;
            }
        }

        [Test]
        public void TheRewardModelIsPresentedAndAModelWithoutAPresenterDoesNotHoldTheAward()
        {
            GameObject plain = RaceFixture.Make("plain");
            LogProbe.LogStart();
            Assert.IsTrue(AssetBundleLoaderTests.RunAll(Award(plain)));
            Assert.IsFalse(session.rewardRunning);
            Assert.Greater(LogProbe.LogEntryCount(), 0, "the missing presenter is logged");

            SaveManager.Data.claimedIds.Clear();
            GameObject prefab = RaceFixture.Make("reward");
            prefab.AddComponent<RewardPresenter>();
            Assert.IsTrue(AssetBundleLoaderTests.RunAll(Award(prefab)));
            Assert.IsFalse(session.rewardRunning);
            Assert.IsNull(GameObject.Find("reward(Clone)"), "the presented copy is put away");
            Assert.IsTrue(prefab.activeSelf);
        }

        [Test]
        public void HideAfterDelayDeactivatesAfterTwoSeconds()
        {
            GameObject target = RaceFixture.Make("target");
            session.StartCoroutine(RaceSession.HideAfterDelay(target));
            Frames.Run(95);
            Assert.IsTrue(target.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => !target.activeSelf, 10));
        }
    }
}
