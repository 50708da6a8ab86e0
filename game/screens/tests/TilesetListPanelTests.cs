using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class TilesetListPanelTests
    {
        readonly TestObjects made = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            DebugMenu.UnlockEverything = false;
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
            EventBus.Clear();
        }

        // A panel with a hidden slot template under it, as its prefab holds it.
        TilesetListPanel Panel(params string[] locked)
        {
            GameObject root = made.Make("Tilesets");
            root.SetActive(false);
            var panel = root.AddComponent<TilesetListPanel>();
            GameObject template = made.Make("slot");
            template.transform.parent = root.transform;
            var view = template.AddComponent<TilesetSlotView>();
            GameObject select = made.Make("select");
            select.transform.parent = template.transform;
            view.selectButton = select.AddComponent<UIItem>();
            GameObject marker = made.Make("locked");
            marker.transform.parent = template.transform;
            view.lockedMarker = marker;
            GameObject sprite = made.Make("image");
            sprite.transform.parent = template.transform;
            view.tilesetSprite = sprite.AddComponent<RecordingSprite>();
            template.SetActive(false);
            panel.slotTemplate = view;
            panel.tilesetNames = new[] { "classic", "dusk" };
            panel.spriteNames = new[] { "tileset_classic", "tileset_dusk" };
            panel.imageKeys = new[] { "classic_name", "dusk_name" };
            panel.lockedNames = locked;
            panel.selectedMarker = made.Make("selected");
            panel.selectedMarker.transform.parent = root.transform;
            root.SetActive(true);
            return panel;
        }

        [Test]
        public void EachTilesetGetsItsOwnParentedSlotWithItsEntry()
        {
            TilesetListPanel panel = Panel("dusk");
            panel.Start();
            Assert.AreEqual(2, panel.views.Count);
            TilesetSlotView classic = panel.views[0], dusk = panel.views[1];
            Assert.AreNotSame(panel.slotTemplate, classic);
            Assert.AreSame(panel.transform, classic.transform.parent);
            Assert.IsTrue(classic.gameObject.activeSelf);
            Assert.AreEqual("classic", classic.Data.name);
            Assert.AreEqual("tileset_dusk", dusk.Data.spriteName);
            Assert.AreEqual("dusk_name", dusk.Data.imageKey);
            Assert.IsFalse(classic.Data.locked);
            Assert.IsTrue(dusk.Data.locked);
            Assert.AreEqual("tileset_dusk", ((RecordingSprite)dusk.tilesetSprite).Last);
            Assert.IsFalse(dusk.selectButton.gameObject.activeSelf, "a locked slot cannot be pressed");
            Assert.IsTrue(dusk.lockedMarker.activeSelf);
            Assert.IsFalse(classic.lockedMarker.activeSelf);
            Assert.Greater(classic.transform.localPosition.y, dusk.transform.localPosition.y);
            Assert.IsFalse(panel.slotTemplate.gameObject.activeSelf, "the template stays hidden");
        }

        [Test]
        public void TheMarkerFollowsTheSavedSelectionAndAPressMovesIt()
        {
            TilesetListPanel panel = Panel();
            panel.Start();
            TilesetSlotView classic = panel.views[0], dusk = panel.views[1];
            Assert.IsTrue(panel.selectedMarker.activeSelf);
            Assert.AreEqual(classic.transform.localPosition.y, panel.selectedMarker.transform.localPosition.y, 0.001f);

            dusk.selectButton.Click();
            Assert.AreNotEqual("dusk", SaveManager.Data.selectionName, "the press writes nothing yet");
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual("dusk", SaveManager.Data.selectionName);
            Assert.AreEqual(dusk.transform.localPosition.y, panel.selectedMarker.transform.localPosition.y, 0.001f);
        }

        [Test]
        public void ThePressOfTheDaysViewMovesTheMarkerToItsTileset()
        {
            TilesetListPanel panel = Panel();
            panel.Start();
            TilesetSlotView classic = panel.views[0], dusk = panel.views[1];
            dusk.selectButton.Click();
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(dusk.transform.localPosition.y, panel.selectedMarker.transform.localPosition.y, 0.001f);

            GameObject shown = made.Make("daily");
            var daily = shown.AddComponent<DailyTilesetSlotView>();
            daily.selectButton = made.Make("daily select").AddComponent<UIItem>();
            daily.Awake();
            daily.Data = TilesetListPanel.EntryAt(panel, 0);
            daily.selectButton.Click();
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual("classic", SaveManager.Data.selectionName);
            Assert.AreEqual(classic.transform.localPosition.y, panel.selectedMarker.transform.localPosition.y, 0.001f,
                            "the list missed the day's selection");
            Assert.IsTrue(panel.selectedMarker.activeSelf);
        }

        [Test]
        public void ASelectionNoSlotShowsHidesTheMarker()
        {
            SaveManager.Data.selectionName = "harbour";
            TilesetListPanel panel = Panel();
            panel.Start();
            Assert.IsFalse(panel.selectedMarker.activeSelf);
        }

        [Test]
        public void TheCardServicesAskForTheListOfTheCurrentTileset()
        {
            SaveManager.Data.selectionName = "dusk";
            var request = (MenuPopupRequest)new GameCardServices().TilesetRequest();
            Assert.AreEqual(GameCardServices.TilesetPopup, request.PrefabName);
            Assert.AreEqual("Popups/Tilesets", request.resourcePath);
            CollectionAssert.AreEqual(new object[] { "dusk", true }, request.GetArguments());
        }
    }
}
