using System;
using System.Globalization;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class TriggerRuleTests : ComponentTest
    {
        static readonly DateTime Now = new DateTime(2026, 3, 10, 12, 0, 0);
        DateTime clock;
        RuleManager manager;

        [SetUp]
        public void Begin()
        {
            clock = Now;
            RuleManager.UtcNow = () => clock;
            manager = Make("rules").AddComponent<RuleManager>();
            manager.RegisterConditionTypes();
            manager.RegisterRuleTypes();
        }

        [TearDown]
        public void End()
        {
            RuleManager.UtcNow = () => DateTime.UtcNow;
            RuleManager.GameReady = () => GameUtility.Instance.GetLoadResponse().done;
        }

        static string Date(DateTime date)
        {
            return date.ToString(RuleKeys.DateFormat, CultureInfo.InvariantCulture);
        }

        static string OneRule(string type, string name, string conditions)
        {
            return "[{\"type\":\"" + type + "\",\"name\":\"" + name + "\",\"conditions\":[" + conditions + "]}]";
        }

        bool Holds(string condition)
        {
            manager.LoadRules(OneRule("text", "r", condition));
            return manager.Rules[manager.Rules.Count - 1].AreConditionsMet();
        }

        [Test]
        public void DateWindows()
        {
            string future = Date(Now.AddDays(30));
            var cases = new[]
            {
                new { start = Date(Now.AddDays(-2)), end = future, holds = true, what = "from two days ago on" },
                new { start = Date(Now.AddDays(-2)), end = Date(Now.AddSeconds(-1)), holds = false, what = "ended a second ago" },
                new { start = Date(Now.AddDays(-2)), end = "2026/03/20", holds = false, what = "end not in the format" },
                new { start = "soon", end = future, holds = true, what = "start not in the format has no lower bound" },
                new { start = Date(Now.AddSeconds(1)), end = future, holds = false, what = "starts a second from now" },
                new { start = Date(Now), end = Date(Now), holds = true, what = "both bounds inclusive" },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.holds, Holds("{\"type\":\"date_window\",\"start\":\"" + c.start + "\",\"end\":\"" + c.end + "\"}"), c.what);
        }

        [Test]
        public void ABadEndDateNeverHolds()
        {
            Assert.IsFalse(Holds("{\"type\":\"date_window\",\"end\":\"31.12.2099\"}"));
            clock = DateTime.MinValue.AddDays(1);
            Assert.IsFalse(manager.Rules[0].AreConditionsMet());
        }

        [Test]
        public void CooldownCountsFromTheLastRecord()
        {
            Assert.IsTrue(Holds("{\"type\":\"cooldown\",\"event\":\"shop\",\"duration\":{\"minutes\":1,\"seconds\":30}}"), "never recorded");
            var cooldown = (CooldownCondition)manager.Rules[0].Conditions[0];
            Assert.AreEqual(90, cooldown.Seconds);

            manager.RecordEvent("shop");
            clock = Now.AddSeconds(60);
            Assert.IsFalse(manager.Rules[0].AreConditionsMet(), "recorded 60 s ago");
            clock = Now.AddSeconds(90);
            Assert.IsTrue(manager.Rules[0].AreConditionsMet(), "recorded 90 s ago");

            manager.RecordEvent("shop");
            clock = Now.AddSeconds(120);
            Assert.IsFalse(manager.Rules[0].AreConditionsMet(), "a new record restarts the cooldown");
        }

        [Test]
        public void CooldownDurationParts()
        {
            var cases = new[]
            {
                new { duration = ",\"duration\":{\"seconds\":45}", seconds = 45 },
                new { duration = ",\"duration\":{\"minutes\":2}", seconds = 120 },
                new { duration = ",\"duration\":{}", seconds = 0 },
                new { duration = "", seconds = 0 },
            };
            foreach (var c in cases)
            {
                manager.LoadRules(OneRule("text", "r", "{\"type\":\"cooldown\",\"event\":\"e\"" + c.duration + "}"));
                var cooldown = (CooldownCondition)manager.Rules[manager.Rules.Count - 1].Conditions[0];
                Assert.AreEqual(c.seconds, cooldown.Seconds, c.duration);
            }
        }

        [Test]
        public void OneContextFiresOnlyTheFirstContextRuleThatHolds()
        {
            string list = "{\"type\":\"context_list\",\"contexts\":[\"menu\",\"results\"]}";
            manager.LoadRules("[" + OneRule("context", "first", list).Trim('[', ']') + "," +
                              OneRule("context", "second", list).Trim('[', ']') + "]");
            Rule first = manager.Rules[0], second = manager.Rules[1];

            manager.EvaluateAll();
            Assert.IsFalse(first.Fired || second.Fired, "no context, no context rule");

            manager.EvaluateWithContext("menu");
            Assert.IsTrue(first.Fired);
            Assert.IsFalse(second.Fired, "the first used the context up");
            Assert.IsNull(manager.Context);

            manager.EvaluateWithContext("results");
            Assert.IsTrue(second.Fired, "still armed, fires at the next context");
            Assert.IsTrue(first.Fired, "still holding: no second firing, no re-arming");

            manager.EvaluateWithContext("garage");
            Assert.IsFalse(first.Fired || second.Fired, "a context not listed re-arms both");
        }

        [Test]
        public void ARuleFiresOnceWhileItHoldsAndAgainAfterAFailingPass()
        {
            manager.LoadRules(OneRule("value", "window", "{\"type\":\"date_window\",\"end\":\"" + Date(Now.AddSeconds(10)) + "\"}"));
            Rule rule = manager.Rules[0];
            manager.EvaluateAll();
            manager.EvaluateAll();
            Assert.AreEqual(1, Logged(3, "Rule fired: window of kind ValueRule"));
            clock = Now.AddSeconds(11);
            manager.EvaluateAll();
            Assert.IsFalse(rule.Fired);
            clock = Now;
            manager.EvaluateAll();
            Assert.AreEqual(2, Logged(3, "Rule fired: window"));
        }

        [Test]
        public void FieldsOfEachRuleKindAreRead()
        {
            manager.LoadRules("[{\"type\":\"value\",\"name\":\"v\",\"tags\":[\"a\",\"b\"],\"value_text\":\"coins\",\"amount\":2.5}," +
                              "{\"type\":\"value\",\"name\":\"plain\"}," +
                              "{\"type\":\"text\",\"name\":\"t\",\"text\":\"hello\"}," +
                              "{\"type\":\"context\",\"name\":\"c\",\"context_text\":\"hi\"}]");
            var value = (ValueRule)manager.Rules[0];
            CollectionAssert.AreEqual(new[] { "a", "b" }, value.Tags);
            Assert.AreEqual("coins", value.Text);
            Assert.AreEqual(2.5f, value.Amount);
            Assert.AreEqual(1.0f, ((ValueRule)manager.Rules[1]).Amount);
            Assert.AreEqual("hello", ((TextRule)manager.Rules[2]).Text);
            Assert.AreEqual("hi", ((ContextRule)manager.Rules[3]).Text);
        }

        [Test]
        public void UnknownKindsAreSkippedAndTheOthersLoad()
        {
            manager.LoadRules("[{\"type\":\"mystery\",\"name\":\"x\"}," +
                              "{\"type\":\"text\",\"name\":\"kept\",\"conditions\":[{\"type\":\"weather\"},{\"type\":\"cooldown\"}]}," +
                              "{\"type\":\"cooldown\",\"name\":\"condition key as a rule\"}," +
                              "{\"type\":\"System.Object\",\"name\":\"a class name\"}," +
                              "{\"type\":\"RuleManager\",\"name\":\"another class name\"}," +
                              "{\"type\":\"text\",\"name\":\"also kept\"}]");
            Assert.AreEqual(2, manager.Rules.Count);
            Assert.AreEqual("kept", manager.Rules[0].Name);
            Assert.AreEqual(1, manager.Rules[0].Conditions.Count);
            Assert.IsInstanceOf<CooldownCondition>(manager.Rules[0].Conditions[0]);
            Assert.AreEqual("also kept", manager.Rules[1].Name);
            Assert.AreEqual(0, Logged(0, "Trigger rules"));
        }

        [Test]
        public void OnlyTheFamiliesOfRulesAndConditionsCanBeMade()
        {
            Assert.IsNull(manager.CreateRule("cooldown"), "a condition is not a rule");
            Assert.IsNull(manager.CreateCondition("text"), "a rule is not a condition");
            Assert.IsNull(manager.CreateRule(null));
            Assert.IsInstanceOf<TextRule>(manager.CreateRule("text"));
            Assert.IsInstanceOf<DateWindowCondition>(manager.CreateCondition("date_window"));
        }

        [TestCase("[{\"type\":\"text\",\"name\":")]
        [TestCase("not json")]
        [TestCase("{\"type\":\"text\",\"name\":\"an object, not a list\"}")]
        public void ATextThatDoesNotReadLogsOneErrorAndLoadsNothing(string text)
        {
            Assert.DoesNotThrow(() => manager.LoadRules(text));
            Assert.AreEqual(0, manager.Rules.Count);
            Assert.AreEqual(1, Logged(0, "Trigger rules"));
        }

        [Test]
        public void StartLoadsFromThePreferencesOnceTheGameIsReadyAndEvaluates()
        {
            // A manager of its own, started by the engine.
            objects.DestroyAll(true);
            bool ready = false;
            RuleManager.GameReady = () => ready;
            GameUtility.SetPrefString(RuleKeys.PrefKey, OneRule("text", "always", ""));
            manager = Make("started rules").AddComponent<RuleManager>();
            Frames.Run(3);
            Assert.AreEqual(0, manager.Rules.Count, "waits for the game");

            ready = true;
            Frames.Run(2);
            Assert.AreEqual(1, manager.Rules.Count);
            Assert.IsTrue(manager.Rules[0].Fired, "a rule without conditions fires at the first pass");
            manager.EvaluateAll();
            Assert.AreEqual(1, Logged(3, "Rule fired: always"), "and never re-arms");
            GameUtility.SetPrefString(RuleKeys.PrefKey, string.Empty);
        }
    }
}
