using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The mission list reveals its cards after its pause, one after another,
    // then plays its completion sequence.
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

        // A card whose reveal sequence lasts the given time.
        MissionCard CardWithReveal(string name, float seconds)
        {
            MissionCard card = Card(name);
            card.revealPlayer = objects.Make(name + " reveal").AddComponent<SequencePlayer>();
            card.revealPlayer.clips.Add(new SequenceClip(MissionCard.RevealSequence) { duration = seconds });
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

        // Each card's reveal waits for the one before it to end: a list that
        // started them together would show every badge in the same frame.
        [Test]
        public void EachCardRevealsOnlyOnceThePreviousCardsRevealHasEnded()
        {
            var panel = objects.Make("list").AddComponent<MissionListPanel>();
            panel.cards.Add(CardWithReveal("first", 0.5f));
            panel.cards.Add(CardWithReveal("second", 0.5f));
            panel.cards.Add(CardWithReveal("third", 0.5f));
            GameObject completion = objects.Make("completion");
            panel.completionPlayer = completion.AddComponent<SequencePlayer>();
            completion.SetActive(false);
            panel.SetArguments(new EventPayload(new object[0]));
            int[] shownIn = { -1, -1, -1 };
            int frame = 0;
            Assert.IsTrue(Frames.RunUntil(() =>
            {
                ++frame;
                for (int i = 0; i < shownIn.Length; ++i)
                    if (shownIn[i] < 0 && panel.cards[i].badge.activeSelf)
                        shownIn[i] = frame;
                return completion.activeSelf;
            }, 400), "the completion plays after the last card");
            // 0.5 s is 25 frames of 0.02 s.
            for (int i = 1; i < shownIn.Length; ++i)
                Assert.GreaterOrEqual(shownIn[i] - shownIn[i - 1], 20, "card " + i + " after card " + (i - 1));
            Assert.GreaterOrEqual(shownIn[0], 100 + 20, "the first card's reveal follows the pause");
        }
    }
}
