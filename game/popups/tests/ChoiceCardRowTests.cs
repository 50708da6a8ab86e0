using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The game's choice cards: a card per offered item of the first table,
    // named by its record, calling back with its id.
    [TestFixture]
    public class ChoiceCardRowTests : PopupTest
    {
        ChoiceCardRow row;

        [SetUp]
        public void BeginRow()
        {
            PopupServices.Reset();
            PopupKit.FirstTable("'r1': { 'name': 'r1_name' }, 'r2': { 'name': 'r2_name' }");
            GameUtility.SetPrefString("strings_en", "{\"r1_name\": \"Red\", \"r2_name\": \"Green\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            GameObject holder = objects.Make("row holder");
            holder.SetActive(false);
            row = holder.AddComponent<ChoiceCardRow>();
            row.spacing = 80f;
            GameObject template = objects.Make("card");
            template.AddComponent<UIItem>();
            GameObject label = objects.Make("label");
            label.AddComponent<LocalizedTextMesh>();
            label.transform.parent = template.transform;
            template.transform.parent = holder.transform;
            row.cardTemplate = template;
            holder.SetActive(true);
        }

        [TearDown]
        public void EndRow()
        {
            PopupServices.Reset();
            GameDataTables.Reset();
        }

        [Test]
        public void EachOfferedItemGetsANamedCardThatChoosesIt()
        {
            Assert.AreSame(row, PopupServices.ChoiceCards);
            Assert.IsFalse(row.cardTemplate.activeSelf, "the template itself is no card");
            var chosen = new List<string>();
            var offer = new TrackObject { id = "stall", itemIds = new List<string> { "r1", "lost", "r2" } };
            row.Show(offer, chosen.Add, id => Assert.Fail("no video"), id => Assert.Fail("no purchase"));

            Assert.AreEqual(2, row.cards.Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "the item lost of stall is not in the first table"));
            Assert.AreEqual("Red", row.cards[0].GetComponentsInChildren<LocalizedTextMesh>(true)[0].key);
            Assert.AreEqual("Green", row.cards[1].GetComponentsInChildren<LocalizedTextMesh>(true)[0].key);
            Assert.AreEqual(-80f, row.cards[0].transform.localPosition.x, 1e-4f);
            Assert.AreEqual(80f, row.cards[1].transform.localPosition.x, 1e-4f);
            row.cards[1].GetComponent<UIItem>().Click();
            CollectionAssert.AreEqual(new[] { "r2" }, chosen);

            row.Show(new TrackObject { id = "one", itemIds = new List<string> { "r1" } }, chosen.Add, null, null);
            Frames.Run(1);
            Assert.AreEqual(1, row.cards.Count, "a second show replaces the cards");
            Assert.AreEqual(0f, row.cards[0].transform.localPosition.x, 1e-4f);
        }

        [Test]
        public void AGoneRowIsNoLongerThePopupsChoiceCards()
        {
            OrvexEngine.Object.DestroyImmediate(row);
            Assert.IsNull(PopupServices.ChoiceCards);
        }
    }
}
