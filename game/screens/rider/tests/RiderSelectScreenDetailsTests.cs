using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The rider screen's perk, class, portrait and emblem.
    public partial class RiderSelectScreenTests
    {
        // "bob" read again with the given fields in its entry.
        static void ReadBob(string fields)
        {
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""bob"": {""name"": ""bob_name"", ""variants"": {""default"": ""bob_d""}, " + fields + @"}}]}");
        }

        static string Perks(params string[] perks)
        {
            return @"""stat_entries"": [" + string.Join(", ", perks) + "]";
        }

        LocalizedTextMesh AddPerkText()
        {
            screen.perkText = Part("perk").AddComponent<LocalizedTextMesh>();
            screen.perkText.Key = "before";
            return screen.perkText;
        }

        // Kinds 1 and 3 are percentages; the hidden kind 4 is passed over.
        [TestCase(0, "3", "perk_3")]
        [TestCase(1, "0.15", "perk_15")]
        [TestCase(2, "0.5", "perk_0.5")]
        [TestCase(3, "0.25", "perk_25")]
        public void ThePerkShownIsTheFirstThatIsNotHidden(int kind, string value, string shown)
        {
            ReadBob(Perks(@"{""type"": 4, ""value"": 9, ""template"": ""hidden_{value}""}",
                          @"{""type"": " + kind + @", ""value"": " + value + @", ""template"": ""perk_{value}"", ""icon"": ""speed""}"));
            LocalizedTextMesh text = AddPerkText();
            Open("bob");
            Assert.AreEqual(shown, text.Key);
        }

        [Test]
        public void ARiderWithoutAShownPerkLogsAndLeavesThePerkAsItWas()
        {
            ReadBob(Perks(@"{""type"": 4, ""value"": 9, ""template"": ""hidden_{value}""}"));
            LocalizedTextMesh text = AddPerkText();
            LogProbe.LogStart();
            Open("bob");
            Assert.AreEqual("before", text.Key);
            Assert.AreEqual(1, FoundationFixture.Logged(0, RiderSelectScreen.NoPerkError + "bob"));
        }

        [Test]
        public void ThePerkIconComesFromTheIconsCollection()
        {
            ReadBob(Perks(@"{""type"": 0, ""value"": 1, ""template"": ""t"", ""icon"": ""speed""}"));
            screen.perkIcon = Part("perk icon").AddComponent<ToolkitSprite>();
            LogProbe.LogStart();
            Open("bob");
            // The test data has no picture, so the loader names the path it looked for.
            Assert.AreEqual(1, FoundationFixture.Logged(0, LocalizedSprite.MissingTexturePrefix + "Icons/Perks/speed"));
        }

        [Test]
        public void TheClassAndPortraitFollowTheDefinition()
        {
            ReadBob(@"""class"": ""Speed"", ""image"": ""bob_face""");
            screen.classImage = Part("class").AddComponent<LocalizedImage>();
            screen.portraitImage = Part("portrait").AddComponent<LocalizedImage>();
            Open("bob");
            Assert.AreEqual(RiderSelectScreen.ClassImagePrefix + "speed", screen.classImage.key);
            Assert.AreEqual("bob_face", screen.portraitImage.key);
        }

        [Test]
        public void TheEmblemIsShownAndTintedOnlyForARiderThatHasOne()
        {
            var team = new TrackObject { id = "team_red", tint = Color.red };
            team.itemIds.Add("bob");
            TrackObject.Register(team.id, team);
            screen.emblemSprite = Part("emblem").AddComponent<ToolkitSprite>();
            screen.emblemTint = Part("emblem tint").AddComponent<ToolkitSprite>();
            try
            {
                LogProbe.LogStart();
                Open("bob");
                Assert.IsTrue(screen.emblemSprite.gameObject.activeSelf);
                Assert.AreEqual(Color.red, screen.emblemTint.Color);
                Assert.AreEqual(1, FoundationFixture.Logged(0, LocalizedSprite.MissingTexturePrefix + "Emblems/team_red"));

                screen.emblemTint.Color = Color.blue;
                RiderSelectScreen.CurrentRiderId = "cid";
                screen.Refresh(false);
                Assert.IsFalse(screen.emblemSprite.gameObject.activeSelf);
                Assert.AreEqual(Color.blue, screen.emblemTint.Color);
            }
            finally
            {
                TrackObject.Clear();
            }
        }
    }
}
