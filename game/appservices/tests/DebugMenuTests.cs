using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class DebugMenuTests
    {
        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            EventBus.Clear();
        }

        [Test]
        public void TheMenuTakesItselfOutAtStartAndItsValuesKeepTheirDefaults()
        {
            var menuObject = new GameObject("debug menu");
            menuObject.AddComponent<DebugMenu>();
            for (int frame = 0; frame < 5; ++frame)
            {
                Frames.Run(1);
                Assert.IsTrue(menuObject == null, "gone after the first frame");
                Assert.IsFalse(DebugMenu.DebugToggle);
                Assert.AreEqual(string.Empty, DebugMenu.DebugText);
                Assert.IsFalse(LogConsole.Visible);
            }
            // Its start says so once; a listener still registered would log
            // the argument's wrong type.
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            EventBus.Broadcast(DebugMenu.SelectEntryEvent, "not an index");
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }
    }
}
