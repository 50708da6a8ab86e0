using System.Collections.Generic;
using System.Runtime.InteropServices;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The channel binding in the engine host: the service's notices reach
    // the static events in order at the next update, and the channel's
    // sounds call back into the script.
    [TestFixture]
    public class HalveryChannelTests
    {
        static GameObject s_Manager;
        static readonly List<string> s_Heard = new List<string>();

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out s_Manager);
            s_Manager.AddComponent<HalveryChannel>();
            CloudProbe.LoopRunFrames(1);
            HalveryChannel.Shown += () => s_Heard.Add("shown");
            HalveryChannel.Closed += () => s_Heard.Add("closed");
            HalveryChannel.Cancelled += () => s_Heard.Add("cancelled");
            HalveryChannel.NewContentAvailable += count => s_Heard.Add("new " + count);
            HalveryChannel.SoundRequested += name => s_Heard.Add("sound " + name);
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void A_NothingExistsBeforeTheFirstOpen()
        {
            Assert.IsFalse(HalveryChannel.IsChannelViewOpened());
            HalveryChannel.CloseView();
            Assert.IsFalse(CloudProbe.ChannelNotify("shown"));
        }

        [Test]
        public void B_NoticesArriveInOrderAtTheNextUpdate()
        {
            HalveryChannel.OpenView("GlimmetsTv", false);
            CloudProbe.LoopRunFrames(1);
            s_Heard.Clear();
            Assert.IsTrue(CloudProbe.ChannelNotify("shown,closed,new:3"));
            Assert.AreEqual(0, s_Heard.Count);
            CloudProbe.LoopRunFrames(1);
            CollectionAssert.AreEqual(new[] { "shown", "closed", "new 3" }, s_Heard);
            Assert.AreEqual(3, HalveryChannel.NewContentCount);
        }

        [Test]
        public void B2_TheOpenRecordReachesTheChannelAsTheScriptFilledIt()
        {
            Assert.AreEqual(CloudProbe.ChannelParamsSize(),
                            Marshal.SizeOf(typeof(HalveryChannel.HalveryChannelParams)));
            HalveryChannel.OpenView("c1", "e2", "G3", true);
            Assert.AreEqual("c1|e2|G3", CloudProbe.ChannelOpenedWith());
            HalveryChannel.OpenView("G4", false);
            Assert.AreEqual("||G4", CloudProbe.ChannelOpenedWith());
        }

        [Test]
        public void C_PlayingASoundCallsBackIntoTheScript()
        {
            HalveryChannel.OpenView("GlimmetsTv", false);
            s_Heard.Clear();
            Assert.IsTrue(CloudProbe.ChannelPlaySound("channel_swipe"));
            CollectionAssert.AreEqual(new[] { "sound channel_swipe" }, s_Heard);
        }
    }
}
