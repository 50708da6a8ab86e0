using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RevealViewTests
    {
        readonly TestObjects objects = new TestObjects();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        [Test]
        public void ABarAppearsAfterItsPauseAndGrowsToItsScaledWidth()
        {
            BarRevealView view = objects.Make("view").AddComponent<BarRevealView>();
            view.bar = objects.Make("bar");
            view.fullWidth = 4f;
            view.scale = 0.5f;
            view.growthRate = 2f;
            view.SetBar(0f);
            Assert.IsFalse(view.bar.activeSelf, "no bar at nothing");
            view.StartGrow();
            Frames.Run((int)(BarRevealView.StartDelay / Frames.Step) - 2);
            Assert.IsFalse(view.bar.activeSelf);
            Frames.Run(5);
            Assert.IsTrue(view.bar.activeSelf);
            Assert.That(view.bar.transform.localScale.x, Is.GreaterThan(0f).And.LessThan(2f));
            Frames.Run(40);
            Assert.AreEqual(2f, view.bar.transform.localScale.x, 1e-5f);
        }

        SequencePlayer Player(string name, params string[] clips)
        {
            SequencePlayer player = objects.Make(name).AddComponent<SequencePlayer>();
            foreach (string clip in clips)
                player.clips.Add(new SequenceClip(clip) { duration = 0.1f });
            player.Awake();
            return player;
        }

        [Test]
        public void AnEffectRunsItsStagesAndANullOneOnlyClearsTheCurrent()
        {
            EffectSequenceView view = objects.Make("effects").AddComponent<EffectSequenceView>();
            var record = new EffectRecord
            {
                mainPlayer = Player("main", EffectSequenceView.StartSequence, EffectSequenceView.EndSequence),
                showObject = objects.Make("show"),
                hidePart = objects.Make("hide").transform,
                followPlayer = Player("follow", EffectSequenceView.FollowSequence),
                finalObject = objects.Make("final"),
            };
            record.showObject.SetActive(false);
            record.finalObject.SetActive(false);
            view.StartPlay(record);
            Assert.AreSame(record, view.current);
            Assert.IsTrue(record.playing);
            Assert.IsFalse(record.showObject.activeSelf, "after the start sequence");
            Assert.IsTrue(Frames.RunUntil(() => view.current == null, 100));
            Assert.IsTrue(record.showObject.activeSelf);
            Assert.IsFalse(record.hidePart.gameObject.activeSelf);
            Assert.IsTrue(record.finalObject.activeSelf);
            Assert.IsFalse(record.mainPlayer.gameObject.activeSelf);

            view.current = record;
            view.StartPlay(null);
            Assert.IsNull(view.current);
        }

        [Test]
        public void AStoryLinkOpensItsNodeAQuarterSecondLater()
        {
            StoryNodeLink link = objects.Make("link").AddComponent<StoryNodeLink>();
            StoryNodeView node = objects.Make("node").AddComponent<StoryNodeView>();
            node.lockedObject = objects.Make("locked");
            node.reachedObject = objects.Make("reached");
            node.Awake();
            link.node = node;
            link.OnOpen();
            Frames.Run((int)(StoryNodeLink.OpenDelay / Frames.Step) - 2);
            Assert.IsTrue(node.lockedObject.activeSelf);
            Assert.IsFalse(node.reachedObject.activeSelf);
            Frames.Run(4);
            Assert.IsFalse(node.lockedObject.activeSelf);
            Assert.IsTrue(node.reachedObject.activeSelf);
        }
    }
}
