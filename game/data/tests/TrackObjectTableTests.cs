using System.Collections;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class TrackObjectTableTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            TrackObject.Clear();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
        }

        [TearDown]
        public void End()
        {
            TrackObject.Clear();
        }

        static LoadResponse RunLoad()
        {
            var table = new TrackObjectTable();
            IEnumerator routine = table.CreateLoadRoutine();
            while (routine.MoveNext()) { }
            return table.GetLoadResponse();
        }

        [Test]
        public void EntriesRegisterByNameWithColourTextsAndVariants()
        {
            GameUtility.SetPrefString(TrackObjectTable.DocumentKey,
                "{\"objects\":[" +
                "{\"name\":\"gate\",\"color\":\"FF0000FF\",\"text\":\"a\",\"icon\":\"\",\"variant2\":\"v2\",\"variant3\":\"v3\"}," +
                "{\"color\":\"00FF00FF\",\"variant1\":\"nameless\"}," +
                "{\"name\":\"ramp\",\"color\":\"00000000\",\"variant1\":\"first\"}," +
                "{\"name\":\"ramp\",\"color\":\"80FFFFFF\",\"variant1\":\"second\"}]}");
            LoadResponse status = RunLoad();
            Assert.IsTrue(status.done && status.succeeded);
            Assert.AreEqual(string.Empty, status.message);

            TrackObject gate = TrackObject.Get("gate");
            Assert.AreEqual(new Color(1f, 0f, 0f, 1f), gate.tint);
            CollectionAssert.AreEqual(new[] { "v2", "v3" }, gate.itemIds);
            Assert.AreEqual("a", gate.secondText);
            Assert.IsNull(gate.iconSuffix, "an empty text stays unset");

            TrackObject ramp = TrackObject.Get("ramp");
            CollectionAssert.AreEqual(new[] { "second" }, ramp.itemIds, "the later entry wins");
            Assert.AreEqual(128f / 255f, ramp.tint.r, 1e-6f);
            Assert.IsNull(TrackObject.FindRegistered("nameless"));
            Assert.AreEqual(2, TrackObject.GetAll().Count);
        }

        [Test]
        public void TransparentBlackIsReadAsSuch()
        {
            GameUtility.SetPrefString(TrackObjectTable.DocumentKey,
                "{\"objects\":[{\"name\":\"dark\",\"color\":\"00000000\"}]}");
            RunLoad();
            Assert.AreEqual(new Color(0f, 0f, 0f, 0f), TrackObject.Get("dark").tint);
        }

        [Test]
        public void BeforeTheStoredTextsAreLoadedNothingIsDoneAndARetryLoads()
        {
            GameUtility.SetPrefString(TrackObjectTable.DocumentKey, "{\"objects\":[{\"name\":\"gate\"}]}");
            GameUtility.Instance.SetLoadResponse(false, false, null);
            var table = new TrackObjectTable();
            IEnumerator routine = table.CreateLoadRoutine();
            while (routine.MoveNext()) { }
            Assert.IsFalse(table.GetLoadResponse().done);
            Assert.IsNull(TrackObject.Get("gate"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "TrackObjectTable"));

            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            routine = table.CreateLoadRoutine();
            while (routine.MoveNext()) { }
            Assert.IsTrue(table.GetLoadResponse().done);
            Assert.IsNotNull(TrackObject.Get("gate"));
        }

        [Test]
        public void TheSharedTableIsAStartUpStep()
        {
            LoadStepOrder.ResetToDefaults();
            var steps = new System.Collections.Generic.List<ILoadable>();
            LoadStepOrder.Fill(steps);
            Assert.Contains(TrackObjectTable.GetInstance(), steps);
            Assert.Greater(steps.IndexOf(TrackObjectTable.GetInstance()), steps.IndexOf(GameUtility.Instance));
        }

        [TestCase("not json")]
        [TestCase("[1]")]
        [TestCase("{\"objects\":{}}")]
        public void AMalformedTextLogsOneErrorAndRegistersNothing(string text)
        {
            GameUtility.SetPrefString(TrackObjectTable.DocumentKey, text);
            Assert.DoesNotThrow(() => RunLoad());
            Assert.AreEqual(0, TrackObject.GetAll().Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "DataDocument") + FoundationFixture.Logged(0, "TrackObjectTable"));
        }
    }
}
