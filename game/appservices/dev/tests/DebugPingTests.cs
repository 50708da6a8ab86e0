using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class DebugPingTests
    {
        GameObject host;
        DebugPing ping;
        readonly List<string> sent = new List<string>();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            sent.Clear();
            DebugPing.Sender = (target, text, flag) => sent.Add(target + "|" + text + "|" + flag);
            DebugPing.DeviceName = () => "bench-phone";
            GameClock.Now = () => new DateTime(2026, 3, 4, 5, 6, 7);
            host = new GameObject("ping");
            ping = host.AddComponent<DebugPing>();
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Object.DestroyImmediate(host);
            DebugPing.Sender = null;
            DebugPing.DebugBuild = () => Debug.isDebugBuild;
            DebugPing.DeviceName = () => SystemInfo.deviceName;
            GameClock.Now = () => DateTime.Now;
        }

        // (enabled, debug build, target, sent)
        [TestCase(true, true, "collector", true)]
        [TestCase(false, true, "collector", false)]
        [TestCase(true, false, "collector", false)]
        [TestCase(true, true, "", false)]
        public void APingLeavesOnlyADebugBuildThatIsEnabledAndHasATarget(bool enabled, bool debug, string target, bool expected)
        {
            ping.Enabled = enabled;
            ping.Target = target;
            DebugPing.DebugBuild = () => debug;
            ping.Send(true);
            if (expected)
                Assert.AreEqual(new[] { "collector|bench-phone @ 2026-03-04 05:06:07Z|True" }, sent.ToArray());
            else
                Assert.IsEmpty(sent);
        }
    }
}
