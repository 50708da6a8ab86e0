using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    [TestFixture]
    public class AssetLoadTestPanelTests
    {
        GameObject host;
        AssetLoadTestPanel panel;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("asset load panel");
            panel = host.AddComponent<AssetLoadTestPanel>();
        }

        [TearDown]
        public void End()
        {
            AssetLoadTestPanel.StartLoad = null;
            Object.DestroyImmediate(host);
        }

        [Test]
        public void TheButtonLoadsThroughTheGamesLoaderAndPlacesACopyOfWhatArrives()
        {
            string asked = null;
            Action<Object> done = null;
            AssetLoadTestPanel.StartLoad = (location, name, completion) =>
            {
                asked = location + "/" + name;
                done = completion;
            };
            panel.Draw(new ScriptedLayout());
            Assert.IsNull(asked, "nothing loads until the button is pressed");

            panel.Draw(new ScriptedLayout(AssetLoadTestPanel.LoadCaption));
            Assert.AreEqual(AssetLoadTestPanel.TestLocation + "/" + AssetLoadTestPanel.TestName, asked);

            var loaded = new GameObject("loaded asset");
            try
            {
                done(loaded);
                GameObject copy = GameObject.Find("loaded asset(Clone)");
                Assert.IsNotNull(copy, "the loaded object is instantiated");
                Object.DestroyImmediate(copy);
            }
            finally
            {
                Object.DestroyImmediate(loaded);
            }
        }

        [Test]
        public void WithoutALoaderOrWithNothingLoadedThePanelOnlyWarns()
        {
            LogProbe.LogStart();
            try
            {
                panel.Draw(new ScriptedLayout(AssetLoadTestPanel.LoadCaption));
                AssetLoadTestPanel.OnLoaded(null);
                Assert.AreEqual(2, LogProbe.LogEntryCount());
                Assert.AreEqual((int)LogType.Warning, LogProbe.LogEntryType(0));
                Assert.AreEqual((int)LogType.Warning, LogProbe.LogEntryType(1));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }
    }
}
