using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // What every follower test starts from: a lane builder, the objects the
    // test makes, and empty buses, services and log capture; all undone after.
    public abstract class FollowerTestFixture
    {
        protected LaneBuilder build;
        protected TestObjects objects;

        [SetUp]
        public void BeginFollowerTest()
        {
            build = new LaneBuilder();
            objects = new TestObjects();
            EventBus.Clear();
            LaneServices.Reset();
            FollowServices.Reset();
            RaceServices.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void EndFollowerTest()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            build.DestroyAll();
            FollowServices.Reset();
            LaneServices.Reset();
            EventBus.Clear();
        }
    }
}
