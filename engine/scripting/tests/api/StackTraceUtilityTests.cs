using System;
using System.Diagnostics;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class StackTraceUtilityTests
    {
        static string Message(Exception e)
        {
            try
            {
                throw e;
            }
            catch (Exception caught)
            {
                string text = StackTraceUtility.ExtractStringFromException(caught);
                return text;
            }
        }

        [Test]
        public void MessageNamesTheInnermostExceptionAndTheTraceItsRethrows()
        {
            string text = Message(new InvalidOperationException("outer", new ArgumentException("inner")));
            string[] lines = text.Split('\n');
            Assert.AreEqual("ArgumentException: inner", lines[0]);
            StringAssert.Contains("Rethrow as InvalidOperationException: outer", text);
        }

        [Test]
        public void BlankMessagesLeaveTheTypeName()
        {
            string text = Message(new InvalidOperationException("   "));
            Assert.AreEqual("InvalidOperationException", text.Split('\n')[0]);
        }

        [Test]
        public void FormattedFramesNameTypeMethodAndParameters()
        {
            string trace = Frame(3, "x");
            StringAssert.StartsWith("OrvexEngine.Tests.StackTraceUtilityTests:Frame(Int32, String) (at ", trace);
            StringAssert.Contains("StackTraceUtilityTests.cs:", trace);
        }

        static string Frame(int a, string b)
        {
            return StackTraceUtility.ExtractStackTrace();
        }

        [TestCase(null, "")]
        [TestCase("", "")]
        [TestCase("  at Game.Player.Jump (System.Int32 height) [0x00012] in /project/Assets/Player.cs:42 \n",
                  "Game.Player.Jump (System.Int32 height) (at /project/Assets/Player.cs:42)\n")]
        [TestCase("at (wrapper managed-to-native) Foo.Bar:Baz ()\nat Game.A.B () [0x00000] in <unknown>:0\n",
                  "Game.A.B ()\n")]
        public void PostprocessCleansRuntimeTraces(string raw, string expected)
        {
            Assert.AreEqual(expected, Postprocess(raw));
        }

        static string Postprocess(string raw)
        {
            return (string)typeof(StackTraceUtility)
                .GetMethod("PostprocessStacktrace", System.Reflection.BindingFlags.NonPublic |
                                                        System.Reflection.BindingFlags.Static)
                .Invoke(null, new object[] { raw, true });
        }
    }
}
