using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MemoryJanitorTests : RaceTest
    {
        [Test]
        public void EveryThirtiethFrameCollects()
        {
            foreach (int frame in new[] { 30, 60, 90, 0 })
                Assert.IsTrue(MemoryJanitor.IsCollectionFrame(frame), "frame " + frame);
            foreach (int frame in new[] { 31, 29, 1, 45 })
                Assert.IsFalse(MemoryJanitor.IsCollectionFrame(frame), "frame " + frame);

            int collections = 0;
            System.Action collect = MemoryJanitor.CollectYoung;
            MemoryJanitor.CollectYoung = () => ++collections;
            try
            {
                RaceFixture.Make("janitor").AddComponent<MemoryJanitor>();
                Frames.Run(1);
                int start = Time.frameCount;
                Frames.Run(90);
                int expected = 0;
                for (int frame = start + 1; frame <= start + 90; ++frame)
                    if (frame % 30 == 0)
                        ++expected;
                Assert.AreEqual(3, expected);
                Assert.AreEqual(expected, collections);
            }
            finally
            {
                MemoryJanitor.CollectYoung = collect;
            }
        }

        [Test]
        public void RacingBeginsCollectsNowAndTheRoutineEnds()
        {
            RaceSession session = RaceSessionTests.MakeSession();
            RaceFixture.Make("janitor").AddComponent<MemoryJanitor>();
            EventBus.Broadcast(RaceSession.RacingBegins);
            Assert.IsTrue(session.racing);
            Assert.IsTrue(Frames.RunUntil(() => LogProbe.LogEntryCount() >= 2));
            StringAssert.Contains("unloaded", LogProbe.LogEntryMessage(LogProbe.LogEntryCount() - 1));
        }
    }
}
