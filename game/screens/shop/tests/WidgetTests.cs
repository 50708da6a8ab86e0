using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Definition records with fixed stats per level.
    public sealed class TestRecord : IDefinitionRecord
    {
        public string id = "kart";
        public string category;
        public string nameKey;
        public int currentLevel;
        public float[] statByLevel = new float[0];
        public List<string> variants = new List<string>();

        public string Id
        {
            get { return id; }
        }

        public string Category
        {
            get { return category; }
        }

        public string NameKey
        {
            get { return nameKey; }
        }

        public int CurrentLevel
        {
            get { return currentLevel; }
        }

        public int LastLevelIndex
        {
            get { return statByLevel.Length - 1; }
        }

        public float StatAtLevel(int stat, int level)
        {
            return level >= 0 && level < statByLevel.Length ? statByLevel[level] : 0f;
        }

        public void SetCurrentLevel(int level)
        {
            currentLevel = level;
        }

        public bool HasVariant(string variant)
        {
            return variants.Contains(variant);
        }
    }

    public sealed class TestDefinitionTables : IDefinitionTables
    {
        public readonly Dictionary<string, IDefinitionRecord> records = new Dictionary<string, IDefinitionRecord>();
        public int baseCount;

        public IDefinitionRecord TryGetRecord(int table, string id)
        {
            IDefinitionRecord record;
            return id != null && records.TryGetValue(table + ":" + id, out record) ? record : null;
        }

        public float StatMultiplier(int stat, float value)
        {
            return value * 10f;
        }

        public float StatBaseValue(int stat)
        {
            return 100f;
        }

        public int StatBaseCount(int stat)
        {
            return baseCount;
        }
    }

    [TestFixture]
    public class WidgetTests
    {
        readonly TestObjects made = new TestObjects();
        TestDefinitionTables tables;

        [SetUp]
        public void SetUp()
        {
            FoundationFixture.Reset();
            tables = new TestDefinitionTables();
            FoundationServices.DefinitionTables = tables;
        }

        [TearDown]
        public void TearDown()
        {
            LogProbe.LogStop();
            made.DestroyAll(false);
            Frames.Run(1);
            FoundationServices.DefinitionTables = null;
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            return made.Make(name);
        }

        TabItem Tab(string name)
        {
            TabItem item = Make(name).AddComponent<TabItem>();
            item.button = item.gameObject.AddComponent<ClickButton>();
            return item;
        }

        [Test]
        public void TabGroupSelectsItsInitialItemAndTheClickedOne()
        {
            TabItem a = Tab("a"), b = Tab("b"), c = Tab("c");
            TabGroup group = Make("tabs").AddComponent<TabGroup>();
            group.items = new List<TabItem> { a, b, c };
            group.selected = b;
            Frames.Run(1);
            Assert.AreEqual(new[] { 0, 2, 0 }, new[] { a.state, b.state, c.state });

            c.button.Click();
            Assert.AreEqual(new[] { 0, 0, 2 }, new[] { a.state, b.state, c.state });
            Assert.AreSame(c, group.selected);

            LogProbe.LogStart();
            group.OnItemClicked(Make("stray").AddComponent<ClickButton>());
            group.Select(Tab("outsider"));
            Assert.AreEqual(2, LogProbe.LogEntryCount(), "two warnings");
            Assert.AreEqual(new[] { 0, 0, 2 }, new[] { a.state, b.state, c.state });
        }

        [TestCase(5, 1)]
        [TestCase(1, 0)]
        [TestCase(0, 1)]
        [TestCase(-3, 1)]
        public void TwoStateDisplayToggles(int from, int to)
        {
            GameObject one = Make("one"), other = Make("other");
            GameObject host = Make("display");
            host.SetActive(false);
            TwoStateDisplay display = host.AddComponent<TwoStateDisplay>();
            display.button = host.AddComponent<ClickButton>();
            display.objectForOne = one;
            display.objectOtherwise = other;
            display.state = from;
            host.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(from == 1, one.activeSelf);
            display.Button.Click();
            Assert.AreEqual(to, display.State);
            Assert.AreEqual(to == 1, one.activeSelf);
            Assert.AreEqual(to != 1, other.activeSelf);
        }

        [Test]
        public void ADestroyedTwoStateDisplayNoLongerHearsItsButton()
        {
            GameObject host = Make("display");
            TwoStateDisplay display = host.AddComponent<TwoStateDisplay>();
            display.objectForOne = Make("one");
            ClickButton button = Make("button").AddComponent<ClickButton>();
            display.button = button;
            Frames.Run(1);
            Object.Destroy(display);
            Frames.Run(1);
            display.objectForOne.SetActive(false);
            button.Click();
            Assert.IsFalse(display.objectForOne.activeSelf, "no longer toggled");
            Assert.IsTrue(host != null, "the base teardown is not run");
        }

        // The category of the selected item and the variant shown.
        [TestCase("coupe", 1)]
        [TestCase("compact", 0)]
        [TestCase("classic", 6)]
        [TestCase("hovercraft", 7)]
        [TestCase(null, 7)]
        public void VariantSwitcherShowsTheCategorysObjectOrTheLast(string category, int shown)
        {
            SaveManager.Data.SetSelectedItemId(0, "kart");
            tables.records["0:kart"] = new TestRecord { category = category };
            GameObject host = Make("variants");
            host.SetActive(false);
            var switcher = host.AddComponent<SelectionVariantSwitcher>();
            for (int i = 0; i < 8; ++i)
                switcher.variants[i] = Make("variant" + i);
            host.SetActive(true);
            Frames.Run(1);
            for (int i = 0; i < 8; ++i)
                Assert.AreEqual(i == shown, switcher.variants[i].activeSelf, "variant " + i);
        }

        [Test]
        public void VariantSwitcherWithoutARecordShowsTheLast()
        {
            var switcher = Make("variants").AddComponent<SelectionVariantSwitcher>();
            switcher.variants = new GameObject[8];
            for (int i = 0; i < 8; ++i)
                switcher.variants[i] = Make("variant" + i);
            Frames.Run(1);
            Assert.IsTrue(switcher.variants[7].activeSelf);
            Assert.IsFalse(switcher.variants[0].activeSelf);
        }

        StatLevelBar Bar(int icons)
        {
            GameObject host = Make("bar");
            StatLevelBar bar = host.AddComponent<StatLevelBar>();
            for (int i = 0; i < icons; ++i)
            {
                bar.filledIcons.Add(Make("filled" + i));
                bar.emptyIcons.Add(Make("empty" + i));
                bar.nextLevelIcons.Add(Make("next" + i));
                bar.baseIcons.Add(Make("base" + i));
            }
            return bar;
        }

        static string Row(StatLevelBar bar)
        {
            var row = new System.Text.StringBuilder();
            for (int i = 0; i < bar.filledIcons.Count; ++i)
            {
                char c = '.';
                if (bar.baseIcons[i].activeSelf)
                    c = 'b';
                else if (bar.filledIcons[i].activeSelf)
                    c = 'f';
                else if (bar.nextLevelIcons[i].activeSelf)
                    c = 'n';
                else if (bar.emptyIcons[i].activeSelf)
                    c = 'e';
                row.Append(c);
            }
            return row.ToString();
        }

        // The stat's value is written as the player's language writes it,
        // whatever the process's culture.
        [TestCase("en", "102.5 km/h")]
        [TestCase("de", "102,5 km/h")]
        public void StatBarWritesItsValueInThePlayersLanguage(string language, string shown)
        {
            GameUtility.SetPrefString("strings_" + language, "{\"stat_speed\": \"{value} km/h\"}");
            LocalizationStringTable.Instance.LoadLanguage(language);
            try
            {
                StatLevelBar bar = Bar(3);
                bar.textKey = "stat_speed";
                bar.currentValueText = Make("value").AddComponent<LocalizedTextMesh>();
                bar.record = new TestRecord { statByLevel = new[] { 0.25f, 0.5f } };
                bar.Refresh();
                Assert.AreEqual(shown, bar.currentValueText.Key);
            }
            finally
            {
                LocalizationStringTable.Instance.LoadLanguage("en");
            }
        }

        [Test]
        public void StatBarWithoutARecordShowsAnEmptySlotRow()
        {
            StatLevelBar bar = Bar(5);
            Frames.Run(1);
            Assert.AreEqual("eeeee", Row(bar));
        }

        [Test]
        public void StatBarShowsBaseFilledEmptyAndOnRequestTheNextLevel()
        {
            tables.baseCount = 1;
            tables.records["1:kart"] = new TestRecord { currentLevel = 1, statByLevel = new[] { 1f, 2f, 3f, 4f } };
            StatLevelBar bar = Bar(7);
            Frames.Run(1);
            EventBus.Broadcast(UpgradeDisplayEvents.SelectTableOne, "kart");
            Frames.Run(1);
            Assert.AreEqual("bffee..", Row(bar), "nothing at or past the maximum, 4 + 1 base");
            EventBus.Broadcast(UpgradeDisplayEvents.PreviewOn);
            Assert.AreEqual("bffne..", Row(bar));
            EventBus.Broadcast(UpgradeDisplayEvents.UpgradeDone);
            Assert.AreEqual("bffee..", Row(bar));
        }

        // A bar whose transition animator lacks its animation refreshes all the
        // same, each new selection; the missing animation is named once.
        [Test]
        public void StatBarWithoutItsTransitionsAnimationNamesItOnceAndRefreshes()
        {
            tables.records["1:kart"] = new TestRecord { currentLevel = 1, statByLevel = new[] { 1f, 2f, 3f } };
            tables.records["1:van"] = new TestRecord { currentLevel = 0, statByLevel = new[] { 1f, 2f, 3f } };
            StatLevelBar bar = Bar(4);
            bar.transitionAnimator = bar.gameObject.AddComponent<TransitionAnimator>();
            Frames.Run(1);
            LogProbe.LogStart();
            EventBus.Broadcast(UpgradeDisplayEvents.SelectTableOne, "kart");
            Frames.Run(1);
            Assert.AreEqual("ffe.", Row(bar));
            EventBus.Broadcast(UpgradeDisplayEvents.SelectTableOne, "van");
            Frames.Run(1);
            Assert.AreEqual("fee.", Row(bar));
            int named = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i) == "TransitionAnimator: bar has no animation " + UpgradeDisplayEvents.TransitionAnimation)
                    ++named;
            Assert.AreEqual(1, named);
        }

        [Test]
        public void ValueZoneKeysAndValues()
        {
            var zone = Make("zone").AddComponent<ValueZoneTrigger>();
            zone.SetValue("a", ZoneValue.Low);
            zone.SetValue("b", ZoneValue.High);
            zone.SetValue("a", ZoneValue.Medium);
            zone.keys.Add("orphan");
            Assert.AreEqual(ZoneValue.Medium, zone.GetValue("a"));
            Assert.AreEqual(ZoneValue.High, zone.GetValue("b"));
            Assert.AreEqual(ZoneValue.None, zone.GetValue("orphan"), "a key beyond the values is absent");
            Assert.AreEqual(ZoneValue.None, zone.GetValue("missing"));
            Assert.IsTrue(zone.HasKey("b"));
            Assert.IsFalse(zone.HasKey("missing"));
        }
    }
}
