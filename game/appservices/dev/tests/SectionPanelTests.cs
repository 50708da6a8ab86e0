using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The loading and progress panels: what their buttons start.
    [TestFixture]
    public class SectionPanelTests
    {
        GameObject host;
        int entered;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("panels");
            entered = 0;
            LaneServices.SectionEntered = () => entered++;
        }

        [TearDown]
        public void End()
        {
            LaneServices.Reset();
            Object.DestroyImmediate(host);
        }

        [Test]
        public void TheProgressPanelMovesOnlyOnceArmed()
        {
            var panel = host.AddComponent<ProgressTestPanel>();
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[] { ProgressTestPanel.ArmCaption }, idle.buttons);

            panel.Draw(new ScriptedLayout(ProgressTestPanel.SectionCaption));
            Assert.AreEqual(0, entered, "no section button before arming");
            panel.Draw(new ScriptedLayout(ProgressTestPanel.ArmCaption));
            Assert.IsTrue(panel.Armed);

            var armed = new ScriptedLayout(ProgressTestPanel.SectionCaption);
            panel.Draw(armed);
            panel.Draw(new ScriptedLayout(ProgressTestPanel.SectionCaption));
            CollectionAssert.AreEqual(new[] { ProgressTestPanel.SectionCaption }, armed.buttons);
            Assert.AreEqual(2, entered);
        }

        [Test]
        public void TheLoadingPanelMovesOnAndRunsItsRoutineAcrossFrames()
        {
            var panel = host.AddComponent<LoadingTestPanel>();
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[]
            {
                LoadingTestPanel.TransitionCaption, LoadingTestPanel.SectionCaption, LoadingTestPanel.RoutineCaption,
            }, idle.buttons);

            panel.Draw(new ScriptedLayout(LoadingTestPanel.SectionCaption));
            Assert.AreEqual(1, entered);

            LogProbe.LogStart();
            try
            {
                panel.Draw(new ScriptedLayout(LoadingTestPanel.RoutineCaption));
                Assert.AreEqual(1, LogProbe.LogEntryCount(), "the routine's first step runs at once");
                Frames.Run(2);
                Assert.AreEqual(2, LogProbe.LogEntryCount(), "and the rest a frame later");

                // Without a transition manager in the scene the button says so.
                panel.Draw(new ScriptedLayout(LoadingTestPanel.TransitionCaption));
                Assert.AreEqual(4, LogProbe.LogEntryCount());
                Assert.AreEqual((int)LogType.Warning, LogProbe.LogEntryType(3));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }
    }
}
