using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The extra level's loader when the level is not in the build: the
    // engine names it once, the loader still hides its object and then
    // reports no progress, and the frames go on.
    [TestFixture]
    public class AdditiveLevelLoaderTests : ComponentTest
    {
        static List<string> Logged()
        {
            var logged = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                logged.Add(LogProbe.LogEntryMessage(i));
            return logged;
        }

        [Test]
        public void AMissingLevelIsNamedOnceAndTheHiddenObjectStaysHidden()
        {
            GameObject standIn = Make("stand-in");
            GameObject o = Make("scenery");
            var loader = o.AddComponent<AdditiveLevelLoader>();
            loader.levelName = "NoSuchScenery";
            loader.hiddenOnStart = standIn;
            Frames.Run(4);

            Assert.IsFalse(standIn.activeSelf);
            Assert.IsNull(loader.loadOperation);
            List<string> logged = Logged();
            Assert.AreEqual(1, logged.FindAll(m => m.Contains("NoSuchScenery")).Count, string.Join("\n", logged));
            Assert.IsFalse(logged.Exists(m => m.StartsWith("AdditiveLevelLoader:")), string.Join("\n", logged));
        }

        [Test]
        public void WithoutAHiddenObjectTheLoaderOnlyLoads()
        {
            GameObject other = Make("other");
            GameObject o = Make("scenery");
            var loader = o.AddComponent<AdditiveLevelLoader>();
            loader.levelName = "NoSuchScenery";
            Frames.Run(2);

            Assert.IsTrue(other.activeSelf);
            Assert.IsTrue(o.activeSelf);
            Assert.AreEqual(1, Logged().FindAll(m => m.Contains("NoSuchScenery")).Count);
        }
    }
}
