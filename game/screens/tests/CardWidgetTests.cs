using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class CardWidgetTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> asked = new List<string>();
        Func<string, OrvexEngine.Object> load;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            asked.Clear();
            load = CardIcons.Load;
            CardIcons.Load = path =>
            {
                asked.Add(path);
                return null;
            };
        }

        [TearDown]
        public void End()
        {
            CardIcons.Load = load;
            CardServices.Current = new GameCardServices();
            ContentCatalog.ResetInstance();
            OwnableCatalog.Reset();
            made.DestroyAll(true);
        }

        Renderer Image(string name)
        {
            GameObject go = made.Make(name);
            go.AddComponent<MeshFilter>();
            return go.AddComponent<MeshRenderer>();
        }

        // Textures and renderers need the graphics device; here every icon is
        // missing, so the widgets ask for the formatted names and keep what
        // they show. The menu's info cards visit shows them drawn.
        [Test]
        public void TheIconAsksForTheFormattedNameAndTheLabelTakesItsKey()
        {
            var widget = made.Make("reward").AddComponent<IconLabelWidget>();
            widget.icon = Image("icon");
            widget.label = made.Make("label").AddComponent<LocalizedTextMesh>();
            widget.SetIcon(ProgressCard.FormatA, "coins");
            widget.SetIcon(null, "coins");
            widget.SetLabel("500");
            CollectionAssert.AreEqual(new[] { "Icons/Items/coins" }, asked);
            Assert.AreEqual("500", widget.label.Key);
        }

        [Test]
        public void TheDualImageAsksForEachOfItsTwoImages()
        {
            var widget = made.Make("preview").AddComponent<DualImageWidget>();
            Assert.AreEqual(2, widget.images.Length);
            widget.images[0] = Image("first");
            widget.images[1] = Image("second");
            widget.SetImage(0, ProgressCard.FormatA, "a");
            widget.SetImage(1, ProgressCard.FormatB, "b");
            widget.SetImage(2, ProgressCard.FormatA, "c");
            CollectionAssert.AreEqual(new[] { "Icons/Items/a", "Icons/Boosts/b" }, asked);
        }

        [Test]
        public void TheRewardCardsFillTheirWidgetsFromTheOwnableCatalogue()
        {
            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "coins_reward", Variants = new List<OwnableVariant> {
                new OwnableVariant { Kind = OwnableKind.UnlockItemCategory1, Value = "250", Text5 = "coins" } } });
            var card = made.Make("progress").AddComponent<ProgressCard>();
            var widget = made.Make("reward").AddComponent<IconLabelWidget>();
            widget.label = made.Make("label").AddComponent<LocalizedTextMesh>();
            card.rewardWidget = widget;
            card.Setup("1", "coins_reward");
            Assert.AreEqual("250", widget.label.Key);

            var item = made.Make("item").AddComponent<ItemRewardCard>();
            var itemWidget = made.Make("item reward").AddComponent<IconLabelWidget>();
            var preview = made.Make("preview").AddComponent<DualImageWidget>();
            preview.images[0] = Image("first");
            preview.images[1] = Image("second");
            item.rewardWidget = itemWidget;
            item.previewWidget = preview;
            item.hiddenPart = made.Make("hidden").AddComponent<EmptyWidget>();
            item.Setup("coins_reward", 2);
            Assert.IsFalse(item.hiddenPart.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "Icons/Currency/coins", "Icons/Items/coins",
                "Icons/Items/" + ItemRewardCard.PreviewSpriteA, "Icons/Items/" + ItemRewardCard.PreviewSpriteB }, asked);
        }

        [Test]
        public void TheGameServicesStepsAreTheCataloguesKeyedListOnTheObjectivePoints()
        {
            ContentCatalog.Instance.LoadFromText("{\"group\":[{\"id\":\"a\"}],\"definitions\":{\"" + GameCardServices.ProgressListKey
                + "\":[{\"id\":\"s1\",\"type\":\"keyed\",\"objectivePoints\":2},{\"id\":\"s2\",\"type\":\"keyed\",\"objectivePoints\":6}],"
                + "\"other\":[{\"id\":\"o1\",\"type\":\"keyed\",\"objectivePoints\":9}]}}", false);
            SaveManager.Data.objectivePoints = 3;
            var services = new GameCardServices();
            ProgressStep first = services.Step(0);
            ProgressStep second = services.Step(1);
            Assert.AreEqual(2, first.current);
            Assert.AreEqual(2, first.target);
            Assert.AreEqual(3, second.current);
            Assert.AreEqual(6, second.target);
            Assert.IsNull(services.Step(2));
            Assert.IsNull(services.Step(-1));

            CardServices.Current = services;
            var card = made.Make("progress").AddComponent<ProgressCard>();
            card.progressText = made.Make("text").AddComponent<LocalizedTextMesh>();
            card.ShowProgress("1");
            Assert.AreEqual("1", card.progressText.Key);
            card.ShowProgress("2");
            Assert.AreEqual("3/6", card.progressText.Key);
        }
    }
}
