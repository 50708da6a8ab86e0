using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A reward is granted once and its items are presented one at a time.
    [TestFixture]
    public class RewardSequenceTests
    {
        sealed class RecordingItem : RewardItem
        {
            readonly List<string> trace;
            readonly string name;
            readonly bool finishAtOnce;

            public RecordingItem(List<string> trace, string name, bool finishAtOnce)
            {
                this.trace = trace;
                this.name = name;
                this.finishAtOnce = finishAtOnce;
            }

            public override void Show(RewardPresenter presenter)
            {
                trace.Add("show " + name + " A=" + SaveManager.Data.counterA);
                if (finishAtOnce)
                    ReportFinished();
            }

            public override void Finish()
            {
                trace.Add("finish " + name);
            }

            public void End()
            {
                ReportFinished();
            }
        }

        GameObject holder;
        RewardPresenter presenter;
        List<string> trace;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            Tutorial.Clear();
            holder = new GameObject("Reward");
            presenter = holder.AddComponent<RewardPresenter>();
            var sequenceObject = new GameObject("Sequence");
            sequenceObject.transform.parent = holder.transform;
            presenter.sequencePlayer = sequenceObject.AddComponent<SequencePlayer>();
            sequenceObject.SetActive(false);
            trace = new List<string>();
            EventBus.AddListener(Tutorial.StageChangedEvent, this, p => trace.Add("stage " + p.Get<int>(0)));
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(holder);
            Tutorial.Clear();
            FoundationFixture.Reset();
        }

        RewardSequence Sequence(params RewardItem[] items)
        {
            var sequence = new RewardSequence {
                definition = new RewardDefinition { kind = 0, itemId = "rider_blue" },
                counterAAmount = 100,
                counterBAmount = 5,
                tutorialStage = 70,
            };
            sequence.items.AddRange(items);
            return sequence;
        }

        [Test]
        public void AGrantedRewardShowsNothingAndAddsNothing()
        {
            Tutorial.Current = new Tutorial { stage = 50 };
            var counted = new CountedItemTable(SaveManager.Data.countedEntries);
            counted.AddCount("shield", 1);
            counted.AddCount("magnet", 2);
            int counterA = SaveManager.Data.counterA;
            RewardSequence sequence = Sequence(new RecordingItem(trace, "one", true));
            sequence.definition = new RewardDefinition {
                kind = RewardDefinition.CountedItemsKind, countedKeyA = "shield", countedKeyB = "magnet", tutorialStage = 60,
            };
            Assert.IsFalse(sequence.Play(presenter).MoveNext());
            Assert.AreEqual(counterA, SaveManager.Data.counterA);
            Assert.IsFalse(presenter.sequencePlayer.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "stage 60" }, trace, "the definition's stage only");
        }

        [Test]
        public void ARewardWithoutItemsOpensGrantsSavesAdvancesAndCloses()
        {
            Tutorial.Current = new Tutorial { stage = 50 };
            int counterA = SaveManager.Data.counterA;
            int counterB = SaveManager.Data.counterB;
            bool activeDuring = false;
            EventBus.AddListener(Tutorial.StageChangedEvent, this,
                                 p => activeDuring = presenter.sequencePlayer.gameObject.activeSelf);
            Assert.IsTrue(FoundationFixture.RunToEnd(Sequence().Play(presenter)));
            Assert.AreEqual(counterA + 100, SaveManager.Data.counterA);
            Assert.AreEqual(counterB + 5, SaveManager.Data.counterB);
            Assert.AreEqual(counterA + 100, PersistentDataSerialization.GetInt(SaveKeys.CounterA), "saved");
            CollectionAssert.AreEqual(new[] { "stage 70" }, trace);
            Assert.IsTrue(activeDuring, "opened before the stage moves");
            Assert.IsFalse(presenter.sequencePlayer.gameObject.activeSelf, "closed at the end");
        }

        [Test]
        public void ItemsArePresentedInOrderAfterTheGrantEachUntilItEnds()
        {
            int counterA = SaveManager.Data.counterA;
            var second = new RecordingItem(trace, "two", false);
            RewardSequence sequence = Sequence(new RecordingItem(trace, "one", true), second);
            bool done = false;
            presenter.StartCoroutine(Track(sequence, () => done = true));
            Assert.IsTrue(Frames.RunUntil(() => trace.Count >= 3));
            Frames.Run(3);
            Assert.IsFalse(done, "the second item has not ended");
            Assert.AreSame(second, sequence.currentItem);
            second.End();
            Assert.IsTrue(Frames.RunUntil(() => done));
            string granted = "A=" + (counterA + 100);
            CollectionAssert.AreEqual(new[] { "show one " + granted, "finish one", "show two " + granted, "finish two" }, trace);
            Assert.IsNull(sequence.currentItem);
            Assert.AreEqual(2, sequence.nextItemIndex);
        }

        static System.Collections.IEnumerator Track(RewardSequence sequence, System.Action done)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(sequence.Play(
                (RewardPresenter)Object.FindObjectOfType(typeof(RewardPresenter))));
            done();
        }
    }
}
