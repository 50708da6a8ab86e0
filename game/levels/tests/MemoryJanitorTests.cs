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

            var frames = new System.Collections.Generic.List<int>();
            System.Action collect = MemoryJanitor.CollectYoung;
            MemoryJanitor.CollectYoung = () => frames.Add(Time.frameCount);
            try
            {
                RaceFixture.Make("janitor").AddComponent<MemoryJanitor>();
                Frames.Run(91);
                Assert.GreaterOrEqual(frames.Count, 3);
                for (int i = 0; i < frames.Count; ++i)
                {
                    Assert.AreEqual(0, frames[i] % 30, "frame " + frames[i]);
                    if (i > 0)
                        Assert.AreEqual(30, frames[i] - frames[i - 1], "one collection per thirtieth frame");
                }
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
