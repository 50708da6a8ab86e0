using System.Collections.Generic;
using System.Text.RegularExpressions;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Reading a world definition and choosing the start section.
    [TestFixture]
    public class WorldDefinitionSceneTests
    {
        const string ThreeSections = "\"sections\":[{\"name\":\"a\"},{\"name\":\"b\"},{\"name\":\"" + IndexedChoice.FixedSectionName + "\"}]";

        readonly TestObjects objects = new TestObjects();
        IndexedChoice choice;
        int placements;

        [SetUp]
        public void Begin()
        {
            placements = 0;
            LaneServices.Reset();
            LaneServices.LoadBundles = (definition, names, placed) => ++placements;
            objects.Make("scheduler").AddComponent<CoroutineScheduler>();
            choice = objects.Make("world").AddComponent<IndexedChoice>();
            SceneProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            SceneProbe.LogStop();
            LaneServices.Reset();
            objects.DestroyAll(true);
            SceneProbe.LoopRunFrames(1, 0.02f);
        }

        static int Occurrences(string text)
        {
            return Regex.Matches(SceneProbe.LogText(), Regex.Escape(text)).Count;
        }

        static object[] StartCases()
        {
            return new object[]
            {
                new object[] { "no start list, no preferred name", "{" + ThreeSections + "}", null, 0, 0 },
                new object[] { "start entry beyond the sections", "{" + ThreeSections + ",\"startIndices\":[7]}", null, 0, 0 },
                new object[] { "start entry in range", "{" + ThreeSections + ",\"startIndices\":[1]}", null, 0, 1 },
                new object[] { "preferred name", "{" + ThreeSections + ",\"startIndices\":[1]}", "b", 0, 1 },
                new object[] { "unknown preferred name", "{" + ThreeSections + "}", "zz", 0, 4 },
                new object[] { "mode 1 takes the fixed section", "{" + ThreeSections + "}", "a", 1, 2 },
                new object[] { "mode 2 takes the preferred name", "{" + ThreeSections + "}", "a", 2, 0 },
            };
        }

        [TestCaseSource("StartCases")]
        public void TheStartSection(string what, string json, string preferred, int mode, int expected)
        {
            choice.preferredName = preferred;
            choice.defaultStartIndex = 4;
            LaneServices.RaceMode = () => mode;
            choice.SelectWorldText("world", json);
            Assert.AreEqual(expected, choice.CurrentIndex);
            Assert.AreEqual(3, choice.Sections.Count);
            Assert.AreEqual(2, choice.Sections[2].index);
        }

        [Test]
        public void ADefinitionThatDoesNotReadLogsOneErrorAndPlacesNothing()
        {
            choice.SelectWorldText("broken", "{\"name\": \"w\", \"sections\": [");
            Assert.AreEqual(-1, choice.CurrentIndex);
            Assert.AreEqual(0, choice.Sections.Count);
            Assert.AreEqual(1, Occurrences("world definition broken does not read"));
            choice.SelectWorldText("blank", "");
            Assert.AreEqual(-1, choice.CurrentIndex);
            Assert.AreEqual(1, Occurrences("world definition blank is empty"));
            Assert.AreEqual(0, placements);
            Assert.AreEqual(0, choice.LiveSectionCount);
        }

        [Test]
        public void SelectingByNameAndTheBundleName()
        {
            choice.SelectWorldText("world", "{\"name\":\"forest\"," + ThreeSections + "}");
            Assert.IsTrue(choice.SelectByName("b"));
            Assert.AreEqual(1, choice.CurrentIndex);
            Assert.IsFalse(choice.SelectByName("nowhere"));
            Assert.AreEqual(-1, choice.CurrentIndex);
            Assert.AreEqual(1, Occurrences("no section named nowhere"));

            var definition = new WorldDefinition { name = "forest" };
            definition.sections.Add(new SectionDefinition { name = "a" });
            definition.ApplyBundleName(null);
            Assert.AreEqual("forest", definition.sections[0].bundleName);
            definition.ApplyBundleName("forest_hd");
            Assert.AreEqual("forest_hd", definition.sections[0].bundleName);
        }

        // The environment builder's steps over the world's sections lay, through
        // the level progress, only the pieces the race's start is short of.
        [Test]
        public void TheEnvironmentBuildersStepsLayOnlyThePiecesTheStartIsShortOf()
        {
            choice.SelectWorldText("world", "{" + ThreeSections + ",\"startIndices\":[1]}");
            var progress = objects.Make("progress").AddComponent<LevelProgress>();
            progress.piecesAhead = 2;
            var builder = objects.Make("builder").AddComponent<EnvironmentBuilder>();
            SceneProbe.LoopRunFrames(1, 0.02f);
            var pieces = new List<IEnvironmentPiece>();
            foreach (SectionDefinition section in choice.Sections)
                pieces.Add(section);
            builder.StartCoroutine(builder.CreateRoutine(pieces, 4, choice.CurrentIndex));
            SceneProbe.LoopRunFrames(6, 0.02f);
            Assert.IsTrue(builder.layoutDone);
            Assert.AreEqual(2, placements, "the first two steps lay, the third finds enough");
            Assert.AreEqual(1, Occurrences("LevelProgress: the environment builder lays the next piece of section b"));
            Assert.AreEqual(1, Occurrences("LevelProgress: the environment builder lays the next piece of section " + IndexedChoice.FixedSectionName));
            Assert.AreEqual(1, Occurrences("none more to lay"));
            Object.Destroy(progress.gameObject);
            SceneProbe.LoopRunFrames(1, 0.02f);
            EnvironmentBuilder.PlacePiece(pieces[0]);
            Assert.AreEqual(2, placements, "a level progress gone lays nothing");
        }

        [Test]
        public void NoWorldAssetLogsAnError()
        {
            choice.SelectWorld(null);
            Assert.AreEqual(-1, choice.CurrentIndex);
            Assert.AreEqual(1, Occurrences("no world definition to select"));
        }

        [Test]
        public void FindChildContainingName()
        {
            Assert.AreEqual(IndexedChoice.DefaultChildName, IndexedChoice.FindChildContainingName(null));
            GameObject o = objects.Make("bridge");
            Assert.AreEqual(IndexedChoice.DefaultChildName, IndexedChoice.FindChildContainingName(o));
            new GameObject("bridge_art").transform.parent = o.transform;
            Assert.AreEqual("bridge_art", IndexedChoice.FindChildContainingName(o));
        }
    }
}
