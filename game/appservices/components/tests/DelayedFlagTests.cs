using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class DelayedFlagTests
    {
        readonly TestObjects objects = new TestObjects();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        [Test]
        public void TheFlagComesUpOnlyAfterItsDelay()
        {
            var flag = objects.Make("flag").AddComponent<DelayedFlag>();
            flag.delay = 0.5f;
            Frames.Run(15);
            Assert.IsFalse(flag.armed);
            Frames.Run(20);
            Assert.IsTrue(flag.armed);
        }
    }
}
