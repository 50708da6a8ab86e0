using System.Collections;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The notice's wait for its host: a settling pause first, then frame by
    // frame until the host is ready.
    [TestFixture]
    public class NoticeHostWaitTests : PopupTest
    {
        bool ended;

        IEnumerator Watch(NoticePanel panel, IEnumerator wait)
        {
            yield return panel.StartCoroutine(wait);
            ended = true;
        }

        NoticePanel Panel()
        {
            ended = false;
            return PopupKit.Part<NoticePanel>(objects, "notice");
        }

        [Test]
        public void AReadyHostStillWaitsForTheSettlingPause()
        {
            NoticePanel panel = Panel();
            panel.hostReady = () => true;
            panel.StartCoroutine(Watch(panel, panel.WaitForHost()));
            Frames.Run(8);
            Assert.IsFalse(ended, "0.16 s is inside the pause");
            Assert.IsTrue(Frames.RunUntil(() => ended, 4));
        }

        [Test]
        public void AnUnreadyHostHoldsTheWaitUntilItTurnsReady()
        {
            NoticePanel panel = Panel();
            bool ready = false;
            panel.hostReady = () => ready;
            panel.StartCoroutine(Watch(panel, panel.WaitForHost()));
            Frames.Run(40);
            Assert.IsFalse(ended, "the host is not ready after 0.8 s");
            ready = true;
            Assert.IsTrue(Frames.RunUntil(() => ended, 3));
        }

        [Test]
        public void WithoutAHostOrATilesetManagerOnlyThePauseIsWaited()
        {
            NoticePanel panel = Panel();
            Assert.IsFalse(TilesetTransitionManager.Exists);
            Assert.IsTrue(panel.IsHostReady);
            panel.StartCoroutine(Watch(panel, panel.WaitForHost()));
            Assert.IsTrue(Frames.RunUntil(() => ended, 14));
        }

        [Test]
        public void TheEmptyRoutineEndsAtOnce()
        {
            Assert.IsFalse(Panel().Empty().MoveNext());
        }
    }
}
