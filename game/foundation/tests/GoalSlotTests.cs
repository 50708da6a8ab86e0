using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    [TestFixture]
    public class GoalSlotTests
    {
        sealed class TestRaceSession : IRaceSession
        {
            public bool Exists { get { return true; } }
            public bool Hold { get; set; }
            public string ClearEventName { get { return "RaceSessionClear"; } }
        }

        TestRaceSession race;
        GoalSlotManager manager;
        readonly List<string> announced = new List<string>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            race = new TestRaceSession();
            FoundationServices.RaceSession = race;
            manager = new GameObject("goals").AddComponent<GoalSlotManager>();
            Frames.Run(1); // Start registers the listeners
            announced.Clear();
            EventBus.AddListener(GoalSlotManager.GoalActivatedEvent, this, p => announced.Add("+" + p.Get<SlotGoal>(0).id));
            EventBus.AddListener(GoalSlotManager.GoalDeactivatedEvent, this, p => announced.Add("-" + p.Get<SlotGoal>(0).id));
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.Destroy(manager.gameObject);
            Frames.Run(1);
            FoundationFixture.Reset();
        }

        SlotGoal Goal(string id, int slot = 0, float? duration = null, string next = "")
        {
            var goal = new SlotGoal { id = id, slotIndex = slot, duration = duration, nextId = next, kind = "coins",
                                      threshold = 2f, repeatable = true, cooldownSeconds = -1 };
            Assert.IsTrue(manager.Register(goal));
            return goal;
        }

        [Test]
        public void ATimedGoalTimesOutInTheFrameItsTimeIsUpAndChains()
        {
            // Frames of a quarter second add up to exactly 10.
            SlotGoal timed = Goal("timed", 0, 10f, "next");
            SlotGoal next = Goal("next");
            manager.Activate(timed);
            LoopProbe.LoopRunFrames(39, 0.25f);
            Assert.AreEqual(9.75f, manager.GetElapsed(timed));
            LoopProbe.LoopRunFrames(1, 0.25f);
            Assert.IsNaN(manager.GetElapsed(timed));
            Assert.IsTrue(timed.inactive);
            CollectionAssert.AreEqual(new[] { "+timed", "-timed", "+next" }, announced);
            Frames.Run(10);
            Assert.AreEqual(0f, manager.GetElapsed(next), "no time limit, no time");
        }

        [Test]
        public void TheHoldFlagStopsOrdinaryGoalsButNotSpecialOnes()
        {
            SlotGoal plain = Goal("plain", 0, 10f);
            SlotGoal special = Goal("special", 1, 10f);
            special.special = true;
            manager.Activate(plain);
            manager.Activate(special);
            Assert.IsTrue(race.Hold);
            Frames.Run(5);
            Assert.AreEqual(0f, manager.GetElapsed(plain));
            Assert.AreEqual(0.1f, manager.GetElapsed(special), 1e-4f);
            manager.Deactivate(special, false);
            Assert.IsFalse(race.Hold);
            Frames.Run(5);
            Assert.AreEqual(0.1f, manager.GetElapsed(plain), 1e-4f);
        }

        [Test]
        public void ProgressOfTheGoalsKindAndQualifierCompletesItAtTheThreshold()
        {
            SlotGoal goal = Goal("collect");
            manager.Activate(goal);
            EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, "coins", 1f, "other");
            EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, "coins", 1f, "");
            Assert.AreEqual(1f, manager.GetProgress(goal));
            EventBus.Broadcast(GoalSlotManager.GoalProgressEvent, "coins", 1f, "");
            Assert.IsNaN(manager.GetProgress(goal));
            CollectionAssert.AreEqual(new[] { "+collect", "-collect" }, announced);
        }

        [Test]
        public void ActivatingIntoABusySlotEndsTheOtherWithoutItsSuccessor()
        {
            SlotGoal b = Goal("b", 0, null, "b_next");
            Goal("b_next", 1);
            SlotGoal a = Goal("a");
            manager.Activate(b);
            manager.Activate(a);
            CollectionAssert.AreEqual(new[] { "+b", "-b", "+a" }, announced);
            manager.Deactivate(b, false);
            Assert.IsNaN(manager.GetElapsed(a), "deactivating any goal of the slot empties it");
        }

        [Test]
        public void AGoalThatIsNotRepeatableRunsOncePerPlayer()
        {
            SlotGoal once = Goal("once");
            once.repeatable = false;
            manager.Activate(once);
            manager.Deactivate(once, false);
            manager.Activate(once);
            CollectionAssert.AreEqual(new[] { "+once", "-once" }, announced);
            CollectionAssert.Contains(SaveManager.Data.stringListA, "once");
            Assert.IsTrue(manager.WasUsedThisRun(once));
            Assert.IsFalse(manager.Register(new SlotGoal { id = "once" }));
        }

        [Test]
        public void TheClearEventEmptiesTheSlotsSilently()
        {
            SlotGoal goal = Goal("cleared", 0, 5f);
            manager.Activate(goal);
            announced.Clear();
            EventBus.Broadcast("RaceSessionClear");
            Assert.IsNaN(manager.GetElapsed(goal));
            Assert.AreEqual(0, announced.Count);
        }
    }
}
