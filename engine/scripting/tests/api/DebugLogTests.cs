using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Script log calls reach the log reporter with their type and the script's
    // stack as StackTraceUtility formats it: "Namespace.Type:Method(ArgTypes)"
    // per frame, " (at file:line)" where the runtime knows the file.
    [TestFixture]
    public class DebugLogTests
    {
        [SetUp]
        public void Capture()
        {
            LogProbe.LogStart();
        }

        [TearDown]
        public void Release()
        {
            LogProbe.LogStop();
        }

        [TestCase(0, 3)]
        [TestCase(1, 2)]
        [TestCase(2, 0)]
        public void LevelsMapToLogTypes(int level, int expectedType)
        {
            if (level == 0)
                Debug.Log("message " + level);
            else if (level == 1)
                Debug.LogWarning("message " + level);
            else
                Debug.LogError("message " + level);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("message " + level, LogProbe.LogEntryMessage(0));
            Assert.AreEqual(expectedType, LogProbe.LogEntryType(0));
            string trace = LogProbe.LogEntryStackTrace(0);
            StringAssert.Contains("OrvexEngine.Tests.DebugLogTests:LevelsMapToLogTypes(Int32, Int32) (at ", trace);
            StringAssert.Contains("DebugLogTests.cs:", trace);
            StringAssert.Contains("message " + level, LogProbe.LogConsoleText());
            StringAssert.Contains("DebugLogTests:LevelsMapToLogTypes", LogProbe.LogConsoleText());
        }

        // A release build's plain messages carry no stack; the message, and
        // a warning's or an error's stack, are as a development build has them.
        [TestCase(0, false)]
        [TestCase(1, true)]
        [TestCase(2, true)]
        public void AReleaseBuildStacksOnlyWarningsAndErrors(int level, bool stacked)
        {
            PlayerProbe.PlayerSetDevelopmentBuild(false);
            try
            {
                Assert.IsFalse(Debug.isDebugBuild);
                if (level == 0)
                    Debug.Log("message " + level);
                else if (level == 1)
                    Debug.LogWarning("message " + level);
                else
                    Debug.LogError("message " + level);
            }
            finally
            {
                PlayerProbe.PlayerSetDevelopmentBuild(true);
            }
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("message " + level, LogProbe.LogEntryMessage(0));
            string trace = LogProbe.LogEntryStackTrace(0);
            string console = LogProbe.LogConsoleText();
            if (stacked)
            {
                StringAssert.StartsWith("OrvexEngine.Debug:Internal_Log(Int32, String, Object)\n", trace);
                StringAssert.Contains("OrvexEngine.Tests.DebugLogTests:AReleaseBuildStacksOnlyWarningsAndErrors(Int32, Boolean) (at ", trace);
                StringAssert.StartsWith("message " + level + "\n" + trace, console);
            }
            else
            {
                Assert.AreEqual("", trace);
                StringAssert.StartsWith("message 0\n \n(Filename: DebugBindings Line: ", console);
            }
        }

        [Test]
        public void NullMessagesAndContexts()
        {
            Debug.Log(null);
            Assert.AreEqual("Null", LogProbe.LogEntryMessage(0));
            Assert.AreEqual(0, LogProbe.LogEntryInstanceID(0));
            Assert.Throws<NullReferenceException>(() => Debug.LogWarning(null));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Debug.LogError(null);
            Assert.AreEqual("Null", LogProbe.LogEntryMessage(1));
            Assert.AreEqual(0, LogProbe.LogEntryType(1));
        }

        [Test]
        public void ExceptionsAreLoggedWithTheirChain()
        {
            try
            {
                Thrower.Throw();
            }
            catch (Exception e)
            {
                Debug.LogException(e);
            }
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(4, LogProbe.LogEntryType(0));
            // The message names the innermost exception; the trace introduces each outer level.
            Assert.AreEqual("ArgumentException: inner", LogProbe.LogEntryMessage(0));
            string trace = LogProbe.LogEntryStackTrace(0);
            StringAssert.Contains("Rethrow as InvalidOperationException: outer", trace);
            // Mono 6.8's frames, cleaned: "Namespace.Type+Nested.Method () (at file:line)".
            StringAssert.Contains("OrvexEngine.Tests.DebugLogTests+Thrower.Throw () (at ", trace);
            StringAssert.Contains("DebugLogTests.cs:", trace);
        }

        [Test]
        public void ConsoleOutputGoesToTheLogLiterally()
        {
            OrvexLogWriter.WriteStringToOrvexLog(null);
            OrvexLogWriter.WriteStringToOrvexLog("100% sure %s %d\n");
            Assert.AreEqual("100% sure %s %d\n", LogProbe.LogConsoleText());
        }

        [Test]
        public void DevelopmentBuildFlagComesFromTheBuild()
        {
            Assert.IsTrue(Debug.isDebugBuild);
        }

        static class Thrower
        {
            public static void Throw()
            {
                throw new InvalidOperationException("outer", new ArgumentException("inner"));
            }
        }
    }
}
