using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class RateMyAppTests
    {
        sealed class TestPlugin : IRateAppPlugin
        {
            public readonly List<string> calls = new List<string>();

            public void SetID(string appId) { calls.Add("SetID " + appId); }

            public void Setup(string appId, string title, string body, string rateLabel, string laterLabel, string noLabel)
            {
                calls.Add("Setup " + appId + " " + title);
            }

            public void SetShowAlertThreshold(int threshold) { calls.Add("Threshold " + threshold); }
            public void ShowRateAppAlert(bool force) { calls.Add("Show " + force); }
            public bool DidUserPermanentlyDismissAlert() { return true; }
        }

        // One test: the binding's flag is never cleared in a process.
        [Test]
        public void TheAlertIsAskedForOnlyAfterTheIdentityWasGiven()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            var plugin = new TestPlugin();
            FoundationServices.RateAppPlugin = plugin;
            try
            {
                Assume.That(!RateMyApp.IsInitialised);
                RateMyApp.ShowRateAppAlert(true);
                CollectionAssert.IsEmpty(plugin.calls);
                Assert.AreEqual(1, FoundationFixture.Logged(2, RateMyApp.NotConfiguredWarning));

                RateMyApp.SetID(RateMyApp.AppId);
                RateMyApp.ShowRateAppAlert(false);
                CollectionAssert.AreEqual(new[] { "SetID " + RateMyApp.AppId, "Show False" }, plugin.calls);
                Assert.IsTrue(RateMyApp.DidUserPermanentlyDismissAlert());

                plugin.calls.Clear();
                RateMyApp.AskFromMenu();
                Assert.AreEqual(3, plugin.calls.Count);
                Assert.AreEqual("Threshold 3", plugin.calls[0]);
                StringAssert.StartsWith("Setup " + RateMyApp.AppId, plugin.calls[1]);
                Assert.AreEqual("Show True", plugin.calls[2]);
            }
            finally
            {
                LogProbe.LogStop();
                FoundationServices.RateAppPlugin = new NativeRateAppPlugin();
            }
        }
    }
}
