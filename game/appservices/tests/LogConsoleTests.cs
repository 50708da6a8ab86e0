using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class LogConsoleTests
    {
        Func<bool> debugBuild;

        [SetUp]
        public void Begin()
        {
            debugBuild = LogConsole.IsDebugBuild;
            LogConsole.IsDebugBuild = () => true;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (LogConsole console in OrvexEngine.Object.FindObjectsOfType(typeof(LogConsole)))
                OrvexEngine.Object.Destroy(console.gameObject);
            Frames.Run(1);
            LogConsole.Visible = false;
            LogConsole.IsDebugBuild = debugBuild;
        }

        static LogConsole MakeConsole(string name)
        {
            return new GameObject(name).AddComponent<LogConsole>();
        }

        [Test]
        public void AfterManyMessagesTheLast200LinesShow()
        {
            LogConsole console = MakeConsole("console");
            for (int i = 0; i < 250; ++i)
                console.HandleLog("line " + i, "unused", LogType.Log);
            Assert.AreEqual(200, console.Lines.VisibleCount);
            string[] shown = console.LogText.Split('\n');
            Assert.AreEqual(201, shown.Length);
            Assert.AreEqual(string.Empty, shown[0]);
            Assert.AreEqual("> line 50", shown[1]);
            Assert.AreEqual("> line 249", shown[200]);
            Assert.AreEqual(20000f, console.LogContentRect(640f).height);
        }

        [Test]
        public void AWarningLeavesTheLastErrorAndAnErrorReplacesIt()
        {
            LogConsole console = MakeConsole("console");
            Assert.AreEqual(string.Empty, console.LastError);
            console.HandleLog("first failure", "at First()", LogType.Error);
            Assert.AreEqual("first failure\nat First()", console.LastError);
            console.HandleLog("careful", "at Warn()", LogType.Warning);
            Assert.AreEqual("first failure\nat First()", console.LastError);
            console.HandleLog("second failure", "at Second()", LogType.Error);
            Assert.AreEqual("second failure\nat Second()", console.LastError);
            Assert.AreEqual("\n> first failure\nat First()\n> careful\n> second failure\nat Second()", console.LogText);
        }

        [Test]
        public void TheLineBufferStaysBoundedAndShowsTheNewestLines()
        {
            var buffer = new LogLineBuffer(3);
            Assert.AreEqual(0, buffer.VisibleCount);
            Assert.AreEqual(string.Empty, buffer.ToString());
            for (int i = 0; i < 1000; ++i)
                buffer.Add(i.ToString());
            Assert.AreEqual(3, buffer.VisibleCount);
            Assert.AreEqual("\n> 997\n> 998\n> 999", buffer.ToString());
        }

        [Test]
        public void InADevelopmentBuildTheFirstConsoleCollectsEngineMessages()
        {
            LogConsole first = MakeConsole("first");
            LogConsole second = MakeConsole("second");
            Assert.AreSame(first, LogConsole.Instance);
            Assert.IsTrue(first.IsCollecting);
            Assert.IsFalse(second.IsCollecting);
            Debug.LogWarning("through the engine");
            StringAssert.Contains("> through the engine", first.LogText);
            Assert.AreEqual(string.Empty, first.LastError);
            Debug.LogError("an engine error");
            StringAssert.StartsWith("an engine error\n", first.LastError);
            LogConsole.Visible = true;
            Assert.IsTrue(first.ShouldDraw);
            Assert.IsFalse(second.ShouldDraw);
        }

        [Test]
        public void InAReleaseBuildNothingIsCollectedOrDrawn()
        {
            LogConsole.IsDebugBuild = () => false;
            LogConsole console = MakeConsole("console");
            LogConsole.Visible = true;
            Assert.IsFalse(console.IsCollecting);
            Debug.Log("not collected");
            Assert.AreEqual(string.Empty, console.LogText);
            Assert.IsFalse(console.ShouldDraw);
        }

        [Test]
        public void ADestroyedConsoleStopsCollectingAndTheNextTakesOver()
        {
            LogConsole first = MakeConsole("first");
            OrvexEngine.Object.Destroy(first.gameObject);
            Frames.Run(1);
            Assert.IsNull(LogConsole.Instance);
            LogConsole next = MakeConsole("next");
            Assert.AreSame(next, LogConsole.Instance);
            Debug.Log("for the next console");
            StringAssert.Contains("for the next console", next.LogText);
        }

        // Nothing with an OnGUI exists while the console is hidden (the
        // engine would set up its GUI for it); shown, the view draws.
        [Test]
        public void TheDrawingViewExistsOnlyWhileTheConsoleIsShown()
        {
            LogConsole console = MakeConsole("console");
            Assert.IsNull(console.GetComponent<LogConsoleView>());
            LogConsole.Visible = true;
            LogConsoleView view = console.GetComponent<LogConsoleView>();
            Assert.IsNotNull(view);
            Assert.AreSame(console, view.console);
            LogConsole.Visible = true;
            Assert.AreEqual(1, console.GetComponents<LogConsoleView>().Length);
            LogConsole.Visible = false;
            Frames.Run(1);
            Assert.IsNull(console.GetComponent<LogConsoleView>());
            Assert.IsNull(console.View);

            // A console that wakes while shown has its view at once.
            OrvexEngine.Object.Destroy(console.gameObject);
            Frames.Run(1);
            LogConsole.Visible = true;
            LogConsole next = MakeConsole("next");
            Assert.IsNotNull(next.GetComponent<LogConsoleView>());

            // A release build never draws.
            OrvexEngine.Object.Destroy(next.gameObject);
            Frames.Run(1);
            LogConsole.IsDebugBuild = () => false;
            LogConsole release = MakeConsole("release");
            LogConsole.Visible = true;
            Assert.IsNull(release.GetComponent<LogConsoleView>());
        }

        [Test]
        public void TheViewsTakeTheLowerHalfAndTheTopQuarter()
        {
            Assert.AreEqual(new Rect(0f, 300f, 800f, 300f), LogConsole.LogViewRect(800f, 600f));
            Assert.AreEqual(new Rect(0f, 0f, 790f, 150f), LogConsole.ErrorViewRect(800f, 600f));
            Assert.AreEqual(new Rect(0f, 0f, 1600f, 600f), LogConsole.ErrorContentRect(800f, 600f));
        }
    }
}
