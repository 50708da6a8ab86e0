using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The flow binding after a fresh signed-in start.
    [TestFixture]
    public class HalveryRealtimeFlowTests
    {
        static GameObject s_Manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out s_Manager);
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void A_AJoinMakesAFlowForTheNewClientAndAnswersWithoutAnId()
        {
            // The component initialised the family for an earlier client; that
            // flow is gone with it.
            HalveryFlow.Initialize();
            Assert.AreEqual(HalveryFlow.ConnectionState.Disconnected, HalveryFlow.GetConnectionState());
            Assert.AreEqual("", HalveryFlow.GetFlowId());
            Assert.AreEqual(0, HalveryFlow.GetParticipants().Count);

            int open = HalveryHandles.Open;
            bool answered = false;
            HalveryFlow.Response answer = new HalveryFlow.Response();
            HalveryFlow.Join("", r =>
            {
                answer = r;
                answered = true;
            });
            Assert.AreEqual(HalveryFlow.ConnectionState.Idle, HalveryFlow.GetConnectionState());
            Assert.AreEqual(open + 1, HalveryHandles.Open);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => answered));
            Assert.AreEqual(HalveryFlow.ResponseCode.NotFound, answer.code);
            Assert.AreEqual("Attempt to join flow without specifying a flow Id.", answer.message);
            Assert.AreEqual(open, HalveryHandles.Open);
        }
    }
}
