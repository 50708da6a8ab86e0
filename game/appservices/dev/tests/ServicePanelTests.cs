using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The panels of the services nothing in the game calls: what their
    // buttons hand on, and only when pressed.
    [TestFixture]
    public class ServicePanelTests
    {
        GameObject host;
        SystemServices.MailFunction mail;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("services");
            mail = SystemServices.SendMessage;
        }

        [TearDown]
        public void End()
        {
            SystemServices.SendMessage = mail;
            Object.DestroyImmediate(host);
        }

        sealed class RecordedAction : ActionComponent
        {
            public List<string> record;
            public string label;

            public override void Execute()
            {
                record.Add(label);
            }
        }

        [Test]
        public void TheActionsPanelRunsEachActionBesideItInOrderOnlyWhenPressed()
        {
            var ran = new List<string>();
            foreach (string name in new[] { "first", "second" })
            {
                RecordedAction action = host.AddComponent<RecordedAction>();
                action.record = ran;
                action.label = name;
            }
            host.AddComponent<SimpleActionComponent>();
            var panel = host.AddComponent<ActionTestPanel>();

            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[] { ActionTestPanel.RunCaption }, idle.buttons);
            CollectionAssert.IsEmpty(ran, "nothing runs before the button");

            LogProbe.LogStart();
            try
            {
                panel.Draw(new ScriptedLayout(ActionTestPanel.RunCaption));
                CollectionAssert.AreEqual(new[] { "first", "second" }, ran);
                var logged = new List<string>();
                for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                    logged.Add(LogProbe.LogEntryMessage(i));
                CollectionAssert.AreEqual(new[]
                {
                    "Action test: running RecordedAction", "Action test: RecordedAction ran",
                    "Action test: running RecordedAction", "Action test: RecordedAction ran",
                    "Action test: running SimpleActionComponent", "Action test: SimpleActionComponent ran",
                }, logged);
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        sealed class RecordedDownloads : IBundlePlugin
        {
            public readonly List<string> urls = new List<string>();
            public void StartBundleDownload(string url) { urls.Add(url); }
            public void SetCallbacks(DataReceivedCallback data, ErrorReceivedCallback error) { }
        }

        // The scene names a path on the cloud: the download goes to the
        // cloud the client talks to, on whatever port it has.
        [TestCase("/bundles/characters/rider_a.bundle", "https://127.0.0.1:51234/api/bundles/characters/rider_a.bundle")]
        [TestCase("https://elsewhere.example/a.bundle", "https://elsewhere.example/a.bundle")]
        public void TheDownloadButtonFetchesItsBundleFromTheCloudsAddress(string address, string fetched)
        {
            IBundlePlugin plugin = FoundationServices.BundlePlugin;
            System.Func<string> server = CloudAddress.Server;
            var downloads = new RecordedDownloads();
            try
            {
                FoundationServices.BundlePlugin = downloads;
                CloudAddress.Server = () => "https://127.0.0.1:51234/api";
                var panel = host.AddComponent<PlatformServicesTestPanel>();
                panel.bundleAddress = address;
                panel.Draw(new ScriptedLayout(PlatformServicesTestPanel.DownloadCaption));
                CollectionAssert.AreEqual(new[] { fetched }, downloads.urls);
            }
            finally
            {
                FoundationServices.BundlePlugin = plugin;
                CloudAddress.Server = server;
            }
        }

        // Offline the game has no cloud: its path names no server to ask.
        [Test]
        public void WithoutACloudTheDownloadButtonAsksNoServer()
        {
            IBundlePlugin plugin = FoundationServices.BundlePlugin;
            System.Func<string> server = CloudAddress.Server;
            var downloads = new RecordedDownloads();
            LogProbe.LogStart();
            try
            {
                FoundationServices.BundlePlugin = downloads;
                CloudStartUp.ResetForTests();
                CloudAddress.Server = CloudAddress.ConfiguredServer;
                var panel = host.AddComponent<PlatformServicesTestPanel>();
                panel.bundleAddress = "/bundles/characters/rider_a.bundle";
                panel.Draw(new ScriptedLayout(PlatformServicesTestPanel.DownloadCaption));
                CollectionAssert.IsEmpty(downloads.urls);
                var logged = new List<string>();
                for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                    logged.Add(LogProbe.LogEntryMessage(i));
                CollectionAssert.AreEqual(new[] { PlatformServicesTestPanel.NoCloudLine }, logged);
            }
            finally
            {
                LogProbe.LogStop();
                FoundationServices.BundlePlugin = plugin;
                CloudAddress.Server = server;
            }
        }

        [Test]
        public void TheMailButtonHandsOnItsPreparedMailOnce()
        {
            var sent = new List<string>();
            SystemServices.SendMessage = (recipient, subject, body) => sent.Add(recipient + "|" + subject + "|" + body);
            var panel = host.AddComponent<PlatformServicesTestPanel>();

            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.Contains(idle.buttons, PlatformServicesTestPanel.MailCaption);
            CollectionAssert.IsEmpty(sent, "no mail before the button");

            panel.Draw(new ScriptedLayout(PlatformServicesTestPanel.MailCaption));
            CollectionAssert.AreEqual(new[]
            {
                PlatformServicesTestPanel.MailRecipient + "|" + PlatformServicesTestPanel.MailSubject + "|" +
                    PlatformServicesTestPanel.MailBody,
            }, sent);
        }
    }
}
