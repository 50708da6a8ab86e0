using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The mission list reveals its cards after its pause, then plays its
    // completion sequence.
    [TestFixture]
    public class MissionListPanelTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        MissionCard Card(string name)
        {
            var card = objects.Make(name).AddComponent<MissionCard>();
            card.badge = objects.Make(name + " badge");
            card.badge.SetActive(false);
            return card;
        }

        [Test]
        public void TheCardsShowTheirBadgesAfterThePauseAndThenTheCompletionPlays()
        {
            var panel = objects.Make("list").AddComponent<MissionListPanel>();
            panel.cards.Add(Card("first"));
            panel.cards.Add(Card("second"));
            GameObject completion = objects.Make("completion");
            panel.completionPlayer = completion.AddComponent<SequencePlayer>();
            completion.SetActive(false);
            panel.SetArguments(new EventPayload(new object[0]));
            // 0.02 s a frame: the pause is 100 frames.
            Frames.Run(90);
            Assert.IsFalse(panel.cards[0].badge.activeSelf, "still in the pause");
            Assert.IsFalse(completion.activeSelf);
            Assert.IsTrue(Frames.RunUntil(() => completion.activeSelf, 30));
            Assert.IsTrue(panel.cards[0].badge.activeSelf);
            Assert.IsTrue(panel.cards[1].badge.activeSelf);
        }
    }
}
