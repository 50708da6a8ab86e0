using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class IconRowTests
    {
        readonly TestObjects objects = new TestObjects();
        IconRow row;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            row = objects.Make("row").AddComponent<IconRow>();
            row.looping = true;
            for (int i = 0; i < 3; ++i)
            {
                GameObject icon = objects.Make("icon" + i);
                SequencePlayer player = icon.AddComponent<SequencePlayer>();
                player.clips.Add(new SequenceClip(IconRow.HighlightSequenceName) { duration = 0.1f });
                row.icons.Add(icon);
            }
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        bool Playing(int icon)
        {
            return row.icons[icon].GetComponent<SequencePlayer>().IsPlaying();
        }

        [Test]
        public void ARangeBeyondTheIconsLoopsOverThoseThatExist()
        {
            row.ShowCount(1, 5);
            CollectionAssert.AreEqual(new[] { true, true, true },
                row.icons.ConvertAll(icon => icon.activeSelf));
            // Long past the highlight's length: the loop has played it again.
            LoopProbe.LoopRunFrames(30, 0.05f);
            Assert.IsFalse(Playing(0), "before the range");
            Assert.IsTrue(Playing(1) && Playing(2));
        }

        [Test]
        public void ACountOfZeroShowsNoIconAndHighlightsNothing()
        {
            row.ShowCount(0, 0);
            LoopProbe.LoopRunFrames(10, 0.05f);
            CollectionAssert.AreEqual(new[] { false, false, false },
                row.icons.ConvertAll(icon => icon.activeSelf));
            Assert.IsTrue(row.loopStarted);
        }

        [Test]
        public void TheLoopStartsOnceAndOnlyWithLoopingOn()
        {
            row.looping = false;
            row.ShowCount(0, 3);
            LoopProbe.LoopRunFrames(5, 0.05f);
            Assert.IsFalse(Playing(0));

            row.looping = true;
            row.ShowCount(0, 1);
            row.ShowCount(0, 3);
            LoopProbe.LoopRunFrames(30, 0.05f);
            Assert.IsTrue(Playing(0));
            Assert.IsFalse(Playing(1), "the second show started no second loop");
        }
    }
}
