using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Named to run after RateMyAppTests: starting the panel configures the
    // binding for the rest of the process.
    [TestFixture]
    public class RatingTestPanelTests
    {
        sealed class RecordingPlugin : IRateAppPlugin
        {
            public readonly List<string> calls = new List<string>();
            public void SetID(string appId) { calls.Add("SetID " + appId); }
            public void Setup(string appId, string title, string body, string rateLabel, string laterLabel, string noLabel)
            {
                calls.Add("Setup " + appId);
            }
            public void SetShowAlertThreshold(int threshold) { calls.Add("Threshold " + threshold); }
            public void ShowRateAppAlert(bool force) { calls.Add("Show " + force); }
            public bool DidUserPermanentlyDismissAlert() { return false; }
        }

        [Test]
        public void ThePanelGivesTheGameIdAtStartAndItsButtonAsksForAnUnforcedPrompt()
        {
            var plugin = new RecordingPlugin();
            FoundationServices.RateAppPlugin = plugin;
            var host = new GameObject("rate panel");
            try
            {
                var panel = host.AddComponent<RateAppTestPanel>();
                Frames.Run(1);
                CollectionAssert.AreEqual(new[] { "SetID " + RateMyApp.AppId }, plugin.calls);

                var idle = new DebugToolsTests.PressingGui();
                panel.Draw(idle);
                CollectionAssert.AreEqual(new[] { RateAppTestPanel.ButtonCaption }, idle.buttons);
                Assert.AreEqual(1, plugin.calls.Count, "nothing asked until the button is pressed");

                panel.Draw(new DebugToolsTests.PressingGui { pressed = RateAppTestPanel.ButtonCaption });
                CollectionAssert.AreEqual(new[] { "SetID " + RateMyApp.AppId, "Show False" }, plugin.calls);
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(host);
                FoundationServices.RateAppPlugin = new NativeRateAppPlugin();
            }
        }
    }
}
