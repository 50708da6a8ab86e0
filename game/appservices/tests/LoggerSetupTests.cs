using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using WyndleUtils;

namespace Game.Tests
{
    [TestFixture]
    public class LoggerSetupTests
    {
        [SetUp]
        public void Begin()
        {
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            WyndleLog.Configure(null, null);
            if (LoggerSetup.Exists)
                OrvexEngine.Object.Destroy(LoggerSetup.Instance.gameObject);
            Frames.Run(1);
        }

        // Digest bytes raised by 32 and capped: Channel510 starts f0 93 91,
        // Store bf de 01, Startup 8d 73 3b.
        [TestCase("Channel510", "FFB3B1")]
        [TestCase("Store", "DFFE21")]
        [TestCase("Startup", "AD935B")]
        public void EachChannelNameHasItsOwnColour(string channel, string colour)
        {
            var formatter = new LogColourFormatter();
            string expected = "<color=#" + colour + ">[" + channel + "]</color> message";
            Assert.AreEqual(expected, formatter.Format(channel, "message"));
            Assert.AreEqual(expected, new LogColourFormatter().Format(channel, "message"));
        }

        [Test]
        public void AFilterWithoutAListPassesEveryChannel()
        {
            Assert.IsTrue(new LogChannelFilter(null).Accepts("anything"));
            var filter = new LogChannelFilter(new List<string> { "Store" });
            Assert.IsTrue(filter.Accepts("Store"));
            Assert.IsFalse(filter.Accepts("store"));
            Assert.IsFalse(filter.Accepts("Ads"));
        }

        [Test]
        public void OnceTheSetUpHasWokenOnlyTheStartupChannelIsLogged()
        {
            WyndleLog.Log("before set-up", LogChannel.Store.ToString());
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            new GameObject("logger").AddComponent<LoggerSetup>();
            WyndleLog.Log("dropped", LogChannel.Store.ToString());
            WyndleLog.LogError("dropped too", LogChannel.Ads.ToString());
            WyndleLog.Log("kept", LogChannel.Startup.ToString());
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            Assert.AreEqual("<color=#AD935B>[Startup]</color> kept", LogProbe.LogEntryMessage(1));
            Assert.AreEqual("Startup", LoggerSetup.AllowedChannel);
        }
    }
}
