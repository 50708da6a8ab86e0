using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class GameConfigTests
    {
        // The table lives as long as the process and never forgets a key, so
        // each test writes keys of its own.
        static int serial;
        string prefix;
        IGameConfig foundationConfig;

        [SetUp]
        public void Begin()
        {
            prefix = "cfg" + (++serial) + ".";
            foundationConfig = FoundationServices.Config;
            PlayerPrefs.DeleteAll();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            FoundationServices.Config = foundationConfig;
            PlayerPrefs.DeleteAll();
        }

        string Key(string name)
        {
            return prefix + name;
        }

        // A document whose configuration array holds the elements given as
        // JSON texts, with "K:" standing for this test's key prefix.
        string Document(params string[] elements)
        {
            var text = new StringBuilder("{\"other\": 1, \"" + GameConfig.ConfigMember + "\": [");
            text.Append(string.Join(",", elements).Replace("K:", prefix));
            return text.Append("]}").ToString();
        }

        static string Pair(string key, string valueJson)
        {
            return "{\"" + GameConfig.KeyMember + "\": \"K:" + key + "\", \"" + GameConfig.ValueMember + "\": " + valueJson + "}";
        }

        static LoadResponse RunStep(GameConfig step, string document)
        {
            if (document != null)
                GameUtility.SetPrefString(GameConfig.DocumentPrefKey, document);
            IEnumerator routine = step.LoadRoutine();
            Assert.IsFalse(routine.MoveNext(), "the step ends in one resumption");
            return step.GetLoadResponse();
        }

        static int Errors()
        {
            int errors = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    ++errors;
            return errors;
        }

        [TestCase("12abc", 12)]
        [TestCase("-5", -5)]
        [TestCase("--5", 0)]
        [TestCase("7-", 7)]
        [TestCase(" 5", 0)]
        [TestCase("+5", 0)]
        [TestCase("3.9", 3)]
        [TestCase("-", 0)]
        [TestCase("", 0)]
        [TestCase(null, 0)]
        [TestCase("2147483647", 2147483647)]
        [TestCase("2147483648", -2147483648)]
        public void ParseIntReadsTheLeadingDigits(string text, int expected)
        {
            Assert.AreEqual(expected, GameConfig.ParseInt(text));
        }

        [Test]
        public void TheStepLoadsTheDocumentAsTextsWithTheFirstValueOfAKeyKept()
        {
            LoadResponse response = RunStep(new GameConfig(), Document(
                Pair("count", "\"12\""), Pair("count", "\"99\""), Pair("number", "12"), Pair("fraction", "1.50"),
                Pair("flag", "true"), Pair("list", "[\"a\", 2]"), Pair("nothing", "null"),
                "{\"" + GameConfig.KeyMember + "\": \"K:novalue\"}"));
            Assert.IsTrue(response.done);
            Assert.IsTrue(response.succeeded);
            Assert.AreEqual(string.Empty, response.message);
            Assert.AreEqual(12, GameConfig.GetInt(Key("count")));
            Assert.AreEqual("12", GameConfig.GetString(Key("number")));
            Assert.AreEqual("1.50", GameConfig.GetString(Key("fraction")));
            Assert.AreEqual("true", GameConfig.GetString(Key("flag")));
            Assert.AreEqual("[\"a\",2]", GameConfig.GetString(Key("list")));
            Assert.AreEqual(string.Empty, GameConfig.GetString(Key("nothing")));
            Assert.AreEqual(string.Empty, GameConfig.GetString(Key("novalue")));
            Assert.IsFalse(GameConfig.AddIfAbsent(Key("count"), "5"));
            Assert.AreEqual(12, GameConfig.GetInt(Key("count")));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void IntegersOfTextsWithoutDigitsAreZeroAndAbsentKeysLogTheSentinel()
        {
            GameConfig.AddIfAbsent(Key("word"), "abc");
            Assert.AreEqual(0, GameConfig.GetInt(Key("word")));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            Assert.AreEqual(-842150451, GameConfig.GetInt(Key("absent")));
            Assert.AreEqual(unchecked((int)0xCDCDCDCD), GameConfig.MissingInt);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(0, LogProbe.LogEntryType(0));
            StringAssert.Contains(Key("absent"), LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void NumbersThatDoNotParseCountAsAbsent()
        {
            GameConfig.AddIfAbsent(Key("float"), " 2.5e1 ");
            GameConfig.AddIfAbsent(Key("word"), "fast");
            Assert.AreEqual(25f, GameConfig.GetFloat(Key("float")));
            Assert.AreEqual(25.0, GameConfig.GetDouble(Key("float")));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            float single = GameConfig.GetFloat(Key("word"));
            Assert.AreEqual(unchecked((int)0xFFC00000), BitConverter.ToInt32(BitConverter.GetBytes(single), 0));
            Assert.AreEqual(1, Errors());
            double wide = GameConfig.GetDouble(Key("word"));
            Assert.AreEqual(unchecked((long)0xFFF8000000000000), BitConverter.DoubleToInt64Bits(wide));
            Assert.AreEqual(2, Errors());
            float kept;
            Assert.IsFalse(GameConfig.TryGetFloat(Key("word"), out kept, 7f));
            Assert.AreEqual(7f, kept);
            Assert.AreEqual(2, Errors(), "the Try getters never log");
        }

        [Test]
        public void NumbersReadTheSameUnderAGermanCulture()
        {
            GameConfig.AddIfAbsent(Key("fraction"), "0.25");
            GameConfig.AddIfAbsent(Key("thousands"), "1,500.5");
            CultureInfo before = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                Assert.AreEqual(0.25f, GameConfig.GetFloat(Key("fraction")));
                Assert.AreEqual(0.25, GameConfig.GetDouble(Key("fraction")));
                Assert.AreEqual(1500.5f, GameConfig.GetFloat(Key("thousands")));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = before;
            }
        }

        [Test]
        public void BooleansAndListsReadTheirTexts()
        {
            GameConfig.AddIfAbsent(Key("upper"), "TRUE");
            GameConfig.AddIfAbsent(Key("word"), "yes");
            GameConfig.AddIfAbsent(Key("empty"), "[]");
            GameConfig.AddIfAbsent(Key("list"), "[\"a\", 2, true]");
            GameConfig.AddIfAbsent(Key("notalist"), "{\"a\": 1}");
            Assert.IsTrue(GameConfig.GetBool(Key("upper")));
            Assert.IsFalse(GameConfig.GetBool(Key("word")));
            List<string> empty = GameConfig.GetList(Key("empty"));
            Assert.IsNotNull(empty);
            CollectionAssert.IsEmpty(empty);
            CollectionAssert.AreEqual(new[] { "a", "2", "true" }, GameConfig.GetList(Key("list")));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            Assert.IsNull(GameConfig.GetList(Key("notalist")));
            Assert.AreEqual(1, Errors());
        }

        public static readonly object[] AbsentReads =
        {
            new object[] { "GetString", null },
            new object[] { "GetInt", -842150451 },
            new object[] { "GetFloat", float.NaN },
            new object[] { "GetDouble", double.NaN },
            new object[] { "GetBool", false },
            new object[] { "GetList", null },
        };

        [TestCaseSource("AbsentReads")]
        public void AnAbsentKeyLogsOnceAndGivesTheDefault(string getter, object expected)
        {
            object read = typeof(GameConfig).GetMethod(getter).Invoke(null, new object[] { Key("never") });
            Assert.AreEqual(expected, read);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(0, LogProbe.LogEntryType(0));
            StringAssert.Contains(Key("never"), LogProbe.LogEntryMessage(0));
        }

        public static readonly object[] UnreadableDocuments =
        {
            new object[] { "missing", "no configuration document" },
            new object[] { "   ", "no configuration document" },
            new object[] { "{\"config\": [", "not valid JSON" },
            new object[] { "{} trailing", "not valid JSON" },
        };

        [TestCaseSource("UnreadableDocuments")]
        public void AnUnreadableDocumentLogsOnceKeepsTheTableAndTheStepIsDone(string document, string error)
        {
            GameConfig.AddIfAbsent(Key("held"), "3");
            LoadResponse response = RunStep(new GameConfig(), document == "missing" ? null : document);
            Assert.IsTrue(response.done);
            Assert.IsTrue(response.succeeded);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains(error, LogProbe.LogEntryMessage(0));
            Assert.AreEqual(3, GameConfig.GetInt(Key("held")));
        }

        [Test]
        public void ADocumentWithoutTheConfigurationArrayAddsNothing()
        {
            RunStep(new GameConfig(), "{\"" + GameConfig.ConfigMember + "\": {\"key\": \"" + Key("x") + "\"}}");
            RunStep(new GameConfig(), "[" + Pair("y", "1").Replace("K:", prefix) + "]");
            Assert.AreEqual(0, LogProbe.LogEntryCount());
            string value;
            Assert.IsFalse(GameConfig.TryGetString(Key("x"), out value, "none"));
            Assert.AreEqual("none", value);
            Assert.IsFalse(GameConfig.TryGetString(Key("y"), out value, null));
        }

        [Test]
        public void BeforeTheTextStoreIsReadyTheStepLogsAndReportsTheDefault()
        {
            GameUtility.Instance.SetLoadResponse(false, false, null);
            var step = new GameConfig();
            LoadResponse response = RunStep(step, Document(Pair("early", "1")));
            Assert.AreEqual(default(LoadResponse), response);
            Assert.IsFalse(response.succeeded);
            Assert.AreEqual(1, Errors());
            string value;
            Assert.IsFalse(GameConfig.TryGetString(Key("early"), out value, null));
        }

        [Test]
        public void ASetResponseReadsBackAsSet()
        {
            ILoadable step = new GameConfig();
            Assert.AreEqual(default(LoadResponse), step.GetLoadResponse());
            step.SetLoadResponse(true, true, string.Empty);
            LoadResponse response = step.GetLoadResponse();
            Assert.IsTrue(response.done);
            Assert.IsTrue(response.succeeded);
            Assert.AreEqual(string.Empty, response.message);
        }

        [Test]
        public void TheFoundationReadsTheLoadedTable()
        {
            RunStep(GameConfig.Instance, Document(Pair("scheme", "\"2\"")));
            Assert.AreSame(GameConfig.Instance, FoundationServices.Config);
            int scheme;
            Assert.IsTrue(FoundationServices.Config.TryGetInt(Key("scheme"), out scheme, 0));
            Assert.AreEqual(2, scheme);
            Assert.AreEqual(-7, FoundationServices.Config.ParseInt("-7x"));
            Assert.AreEqual(GameConfig.MissingInt, FoundationServices.Config.GetInt(Key("absent")));
        }
    }
}
