using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The globe's level marker of the content map, and the race set-up the
    // map's nodes run in the menus.
    [TestFixture]
    public class ContentMapMarkerTests
    {
        GameObject root;
        ContentMapNode node;
        ContentMapMarker marker;
        readonly List<string> heard = new List<string>();

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            MapNodeServices.Reset();
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                                                                      CatalogFixture.Def("sprint", "g", "type", "standard")), false);
            root = new GameObject("node");
            node = root.AddComponent<ContentMapNode>();
            Transform part = new GameObject("B").transform;
            part.parent = root.transform;
            node.partB = part;
            node.buttonB = node.partB.gameObject.AddComponent<UIItem>();
            marker = root.AddComponent<ContentMapMarker>();
            heard.Clear();
            EventBus.AddListener(PopupEvents.CloseAllPanels, this, p => heard.Add("close"));
            EventBus.AddListener(RaceLaunchPanel.LaunchRequestEvent, this, 
                                 p => heard.Add("launch " + p.Get<string>(0) + (p.Count > 1 && p.Get<bool>(1) ? " from the map" : "")));
            Frames.Run(1);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            EventBus.RemoveListenersOf(this);
            Object.DestroyImmediate(root);
            MapNodeServices.Reset();
            CatalogFixture.Reset();
        }

        static IGlobeLevel Level(string id)
        {
            return new TestGlobeLevel { Id = id, AnchorIndex = 0 };
        }

        [Test]
        public void AKnownLevelGivesItsNodeTheDefinition()
        {
            marker.SetUp(Level("sprint"), null, null);
            Assert.IsNotNull(node.definition);
            Assert.AreEqual("sprint", node.definition.Id);
            Assert.AreEqual("sprint", root.name, "the node is named after its definition");
            Assert.IsTrue(node.partB.gameObject.activeSelf, "a standard race shows its marker");
            Assert.IsNotNull(node.buttonB.onClick, "an open race's marker is pressable");
            Assert.IsTrue(root.activeSelf);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "ContentMapMarker"));
        }

        [Test]
        public void ALevelTheCatalogueLacksIsNamedOnceAndItsMarkerHides()
        {
            marker.SetUp(Level("missing"), null, null);
            Assert.IsNull(node.definition);
            Assert.IsFalse(root.activeSelf);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "ContentMapMarker: the catalogue has no definition missing"));
        }

        [Test]
        public void AMarkerWithoutANodeFindsTheOneBesideIt()
        {
            marker.node = null;
            marker.SetUp(Level("sprint"), null, null);
            Assert.AreSame(node, marker.node);
            Assert.AreEqual("sprint", node.definition.Id);
        }

        [Test]
        public void EnteringTheLevelClosesTheMapThenLaunchesTheRace()
        {
            var services = new GameMapNodeServices();
            services.SetRaceMode(6);
            services.SetEntryFee(25);
            services.SetRaceCategory("races");
            services.MarkRaceStarted("sprint");
            Assert.AreEqual(6, services.raceMode);
            Assert.AreEqual(25, services.entryFee);
            Assert.AreEqual("races", services.raceCategory);
            Assert.AreEqual("sprint", services.startedDefinitionId);
            Assert.IsFalse(services.IsLoading);
            services.EnterLevel(8, "SampleRace", string.Empty, false);
            CollectionAssert.AreEqual(new[] { "close", "launch SampleRace from the map" }, heard,
                                     "the map closes before the race launch hears the request for the level the node names");
            Assert.AreEqual(8, services.raceMode);
        }

        [Test]
        public void TheNodeFlowSeesNoIntroAndNoScreenOfItsOwn()
        {
            var services = new GameMapNodeServices();
            GameObject loaded = root;
            services.LoadIntro("intro", g => loaded = g);
            Assert.IsNull(loaded, "the intro is reported missing at once, so the race is entered without it");
            Assert.IsNull(services.DefinitionScreenRequest(new ContentDefinition()));
            Assert.IsNull(services.AreaIntroRequest(new ContentDefinition()));
            Assert.IsNull(services.FindMapPoint(new ContentDefinition()));
            // Refusals the player closes: a busy notice would wait on nothing.
            Assert.IsInstanceOf<PopupKind28>(services.NotEnoughCoinsRequest());
            Assert.IsInstanceOf<PopupKind28>(services.LockedEntryRequest(0, "rider"));
            Assert.AreEqual(0, heard.Count, "no request closes the map");
        }
    }
}
