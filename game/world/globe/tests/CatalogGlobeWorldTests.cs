using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The globe's worlds read from the content catalogue, and the map's
    // services over the saved data.
    [TestFixture]
    public class CatalogGlobeWorldTests
    {
        const string TwoWorlds = @"{
  ""group"": [{""id"": ""coast"", ""next"": ""hills"", ""extra"": ""world_coast""},
              {""id"": ""hills"", ""next"": """", ""extra"": """"}],
  ""definitions"": {""races"": [
    {""id"": ""sprint"", ""group"": ""coast"", ""type"": ""standard"", ""mission"": ""coast_mission""},
    {""id"": ""gate"", ""group"": ""coast"", ""type"": ""special""},
    {""id"": ""climb"", ""group"": ""hills"", ""type"": ""standard"", ""prerequisite"": ""sprint""}]}
}";

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            WorldMapScreen.Services = null;
            MapNodeServices.Reset();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            WorldMapScreen.Services = null;
            MapNodeServices.Reset();
            GlobeServices.Worlds = () => null;
            GlobeServices.IsUnlocked = level => true;
            CatalogFixture.Reset();
        }

        [Test]
        public void WorldsFollowTheGroupChainAndLevelsStandAtTheirPlaceInTheGroup()
        {
            ContentCatalog.Instance.LoadFromText(TwoWorlds, false);
            IList<IGlobeWorld> worlds = CatalogGlobeWorld.FromCatalog(ContentCatalog.Instance);
            Assert.AreEqual(2, worlds.Count);
            Assert.AreEqual("coast", worlds[0].Id, "the chain starts at the first group and follows its next");
            Assert.AreEqual("hills", worlds[1].Id);
            Assert.AreEqual("world_coast", worlds[0].BundleName);
            Assert.IsNull(worlds[1].BundleName, "a group without a bundle gives none, and its face is the empty one");
            Assert.AreEqual("coast", worlds[0].ItemId);
            Assert.AreEqual(2, worlds[0].Levels.Count);
            Assert.AreEqual("sprint", worlds[0].Levels[0].Id);
            Assert.AreEqual(0, worlds[0].Levels[0].AnchorIndex);
            Assert.AreEqual("gate", worlds[0].Levels[1].Id);
            Assert.AreEqual(1, worlds[0].Levels[1].AnchorIndex);
            Assert.AreEqual((int)ContentDefinitionType.Special, worlds[0].Levels[1].Kind);
            Assert.AreEqual(0, worlds[1].Levels[0].AnchorIndex);
        }

        [Test]
        public void AnEmptyOrMissingCatalogueGivesNoWorlds()
        {
            Assert.AreEqual(0, CatalogGlobeWorld.FromCatalog(null).Count);
            Assert.AreEqual(0, CatalogGlobeWorld.FromCatalog(ContentCatalog.Instance).Count);
            LogProbe.LogStart();
            ContentCatalog.Instance.LoadFromText("{ not json", false);
            Assert.AreEqual(0, CatalogGlobeWorld.FromCatalog(ContentCatalog.Instance).Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "ContentCatalog: the content text is not valid JSON"));
        }

        [Test]
        public void SetUpInstallsMissingServicesOnlyAndTheGlobeReadsTheCatalogue()
        {
            var own = new TestWorldMapServices();
            WorldMapScreen.Services = own;
            WorldMapSetup.Install();
            Assert.AreSame(own, WorldMapScreen.Services, "services the menus installed stay");
            Assert.IsInstanceOf<GameMapNodeServices>(MapNodeServices.Current);
            WorldMapScreen.Services = null;
            WorldMapSetup.Install();
            Assert.IsInstanceOf<GameWorldMapServices>(WorldMapScreen.Services);

            ContentCatalog.Instance.LoadFromText(TwoWorlds, false);
            IList<IGlobeWorld> worlds = GlobeServices.Worlds();
            Assert.AreEqual(2, worlds.Count);
            Assert.IsTrue(GlobeServices.IsUnlocked(worlds[0].Levels[0]));
            Assert.IsFalse(GlobeServices.IsUnlocked(worlds[1].Levels[0]), "its prerequisite is not completed");
            Assert.IsFalse(GlobeServices.IsUnlocked(new CatalogGlobeLevel(new ContentDefinition { Id = "unknown" }, 0)));
        }

        [Test]
        public void MapServicesReadTheSavedContentAndKeepTheirListsAcrossOpenings()
        {
            ContentCatalog.Instance.LoadFromText(TwoWorlds, false);
            var services = new GameWorldMapServices();
            Assert.AreEqual(string.Empty, services.CurrentLevelId);
            SaveManager.Data.SetCurrentContentId("sprint");
            Assert.AreEqual("sprint", services.CurrentLevelId);
            Assert.AreEqual(0, services.ProgressCount);
            SaveManager.Data.visitedDefinitionIds.Add("sprint");
            SaveManager.Data.visitedDefinitionIds.Add("gate");
            Assert.AreEqual(2, services.ProgressCount);
            ContentCatalog catalog = ContentCatalog.Instance;
            Assert.AreEqual(catalog.IsCompleted(catalog.TryGetDefinition("sprint")), services.IsCompleted("sprint"));
            Assert.IsFalse(services.IsCompleted("unknown"));
            Assert.AreEqual(string.Empty, services.DefaultLevelId, "the globe opens at the saved level or world 0");
            Assert.IsNull(services.ShopItemOf("sprint"));
            Assert.IsTrue(services.ShopReady);
            services.FocusList.Add("sprint");
            Assert.AreSame(services.FocusList, services.FocusList);
            CollectionAssert.AreEqual(new[] { "sprint" }, services.FocusList);
            ContentMapNode.busy = true;
            Assert.IsTrue(services.MarkersBusy);
            ContentMapNode.busy = false;
            Assert.IsFalse(services.MarkersBusy);
        }
    }
}
