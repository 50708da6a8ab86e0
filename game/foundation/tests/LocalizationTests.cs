using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    [TestFixture]
    public class LocalizationTests
    {
        LocalizationStringTable table;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameUtility.SetPrefString("strings_en", @"{
                ""plain"": ""a#b"", ""x"": ""X"", ""mixed"": ""#x# and #q#"", ""hashes"": ""##"",
                ""nested"": ""#n#"", ""n"": ""1#y#2"", ""y"": ""Y"",
                ""loop"": ""<#c1#>"", ""c1"": ""#c2#"", ""c2"": ""#c1#"", ""self"": ""me #self#"",
                ""greet"": ""Hello {name}, {name}! {rank}"", ""title"": ""Champion""}");
            GameUtility.SetPrefString("strings_de", @"{""x"": ""Ix""}");
            GameUtility.SetPrefString("strings_bad", @"{""x"": 3}");
            GameUtility.SetPrefString(LocalizationStringTable.FontReplacementTableName, @"{
                ""Main:20"": {""en"": ""Alt:24"", ""de"": ""Alt:22""},
                ""Main:40"": {""en"": ""Alt:44""},
                ""Main:60:extra"": {""en"": ""Alt:1""},
                ""Other:12"": {""de"": ""Alt:9"", ""en"": ""broken""},
                ""Shiny"": {""en"": ""ShinyLatin""}}");
            table = new LocalizationStringTable();
            LogProbe.LogStart();
            Assert.IsTrue(FoundationFixture.RunToEnd(table.LoadRoutine()));
            Assert.IsTrue(table.GetLoadResponse().succeeded);
            Assert.AreEqual("en", table.CurrentLanguage);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            FoundationFixture.Reset();
        }

        [TestCase("plain", "a#b")]
        [TestCase("mixed", "X and #q#")]
        [TestCase("hashes", "##")]
        [TestCase("nested", "1Y2")]
        [TestCase("", "[[]]")]
        [TestCase(null, "[[]]")]
        public void ReferencesExpandAndNoKeyIsFramedQuietly(string key, string expected)
        {
            Assert.AreEqual(expected, table.GetString(key));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void AKeyTheTableLacksIsFramedAndNamedInOneError()
        {
            Assert.AreEqual("[[missing]]", table.GetString("missing"));
            Assert.AreEqual("[[missing]]", table.GetString("missing"));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(1, FoundationFixture.Logged(0, "Localization: no text missing in strings_en"));
            table.LoadLanguage("de");
            Assert.AreEqual("[[other]]", table.GetString("other"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "Localization: no text other in strings_de or strings_en"));
        }

        [Test]
        public void WithoutAnyTableTheTextsAreFramedWithoutAnErrorEach()
        {
            GameUtility.SetPrefString("strings_en", "not the file it should be");
            var broken = new LocalizationStringTable();
            broken.LoadLanguage("en");
            Assert.AreEqual("[[x]]", broken.GetString("x"));
            Assert.AreEqual("[[greet]]", broken.GetString("greet"));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(1, FoundationFixture.Logged(0, "strings_en is not a JSON object of texts"));
        }

        [TestCase("loop", "<#c1#>")]
        [TestCase("self", "me #self#")]
        public void ACyclicReferenceStaysUnexpandedWithOneError(string key, string expected)
        {
            Assert.AreEqual(expected, table.GetString(key));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "loops"));
        }

        [Test]
        public void PlaceholdersAreFilledByNameEveryTime()
        {
            Assert.AreEqual("Hello Ada, Ada! {rank}", table.GetStringWithPairs("greet", new[] { "name", "Ada", "rank" }));
            Assert.AreEqual("Hello Ada, Ada! Champion",
                            table.GetStringWithLocalizedPairs("greet", new[] { "name", "Ada", "rank", "title" }));
            var values = new Dictionary<string, string> { { "absent", "?" }, { "rank", "1st" } };
            Assert.AreEqual("Hello {name}, {name}! 1st", table.GetStringWithReplacements("greet", values));
        }

        [Test]
        public void LoadingAnotherLanguageAnnouncesItAndAFailedLoadChangesNothing()
        {
            var heard = new List<string>();
            EventBus.AddListener(LocalizationStringTable.LanguageChangedEvent, this, p => heard.Add(p.Get<string>(0)));
            table.LoadLanguage("fr");
            table.LoadLanguage("bad");
            Assert.AreEqual("en", table.CurrentLanguage);
            Assert.AreEqual("X", table.GetString("x"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "strings_fr"));
            table.LoadLanguage("de");
            Assert.AreEqual("Ix", table.GetString("x"));
            CollectionAssert.AreEqual(new[] { "de" }, heard);
            EventBus.RemoveListenersOf(this);
        }

        [Test]
        public void ATextTheSecondLanguageLacksShowsInEnglish()
        {
            table.LoadLanguage("de");
            Assert.AreEqual("Ix", table.GetString("x"));
            Assert.AreEqual("Hello {name}, {name}! {rank}", table.GetString("greet"));
            // References reach the English texts too.
            Assert.AreEqual("1Y2", table.GetString("nested"));
            Assert.AreEqual("[[nowhere]]", table.GetString("nowhere"));
            // Back in English the second language's text is gone again.
            table.LoadLanguage("en");
            Assert.AreEqual("X", table.GetString("x"));
        }

        [Test]
        public void WithoutTheEnglishTableTheSecondLanguageHasOnlyItsOwnTexts()
        {
            GameUtility.SetPrefString("strings_en", string.Empty);
            table.LoadLanguage("de");
            Assert.AreEqual("Ix", table.GetString("x"));
            Assert.AreEqual("[[greet]]", table.GetString("greet"));
        }

        [TestCase(10, "en")]
        [TestCase(15, "de")]
        [TestCase(14, "fr")]
        [TestCase(0, "af")]
        [TestCase(39, "vi")]
        [TestCase(40, null)]
        [TestCase(-1, null)]
        public void TheDevicesLanguageNumberGivesTheTablesCode(int language, string code)
        {
            Assert.AreEqual(code, SystemLanguageCodes.CodeOf(language));
        }

        [Test]
        public void OnlyLanguagesThePackHoldsAreOffered()
        {
            Assert.IsTrue(LocalizationStringTable.HasLanguage("de"));
            Assert.IsFalse(LocalizationStringTable.HasLanguage("fr"));
        }

        [TestCase("Main", 20, "Alt", 24)]
        [TestCase("Main", 30, "Alt", 34)]
        [TestCase("Main", 10, "Alt", 12)]
        [TestCase("Main", 80, "Alt", 88)]
        public void FontReplacementsInterpolateBetweenSizes(string font, int size, string expectedFont, int expectedSize)
        {
            string outFont, outMaterial;
            int outSize;
            Assert.IsTrue(table.GetFontReplacement(font, size, "Shiny", out outFont, out outSize, out outMaterial));
            Assert.AreEqual(expectedFont, outFont);
            Assert.AreEqual(expectedSize, outSize);
            Assert.AreEqual("ShinyLatin", outMaterial);
        }

        [TestCase("Unknown", 20)]
        [TestCase("Other", 12)]
        public void WithoutAReplacementTheInputsComeBackWithAWarning(string font, int size)
        {
            string outFont, outMaterial;
            int outSize;
            Assert.IsFalse(table.GetFontReplacement(font, size, "m", out outFont, out outSize, out outMaterial));
            Assert.AreEqual(font, outFont);
            Assert.AreEqual(size, outSize);
            Assert.AreEqual("m", outMaterial);
            Assert.AreEqual(1, FoundationFixture.Logged(2, font));
        }

        [Test]
        public void TabSeparatedTablesWithAndWithoutFontsAndCarriageReturns()
        {
            var values = new Dictionary<string, LocalizationPlatform.LanguageValues>();
            var codes = new List<string>();
            LocalizationPlatform.ParseTable(
                "#language\t EN \nnotab\nplain\tHello\nfonted\t  Spaced text \t Bold \r\nplain\tSecond\ncr\tEnd\r\n#language\tde",
                values, codes);
            CollectionAssert.AreEqual(new[] { "en", "de" }, codes);
            Assert.IsFalse(values.ContainsKey("notab"));
            Assert.AreEqual("Hello", values["plain"].text);
            Assert.AreEqual(string.Empty, values["plain"].fontName);
            Assert.AreEqual("Spaced text", values["fonted"].text);
            Assert.AreEqual("Bold", values["fonted"].fontName);
            Assert.AreEqual("End", values["cr"].text);
            Assert.IsTrue(values.ContainsKey("#language"));
        }

        [Test]
        public void CycleLanguageWrapsAndKeepsTheIndex()
        {
            PlayerPrefs.SetInt(LocalizationPlatform.LanguageIndexKey, 2);
            var go = new GameObject("platform");
            LocalizationPlatform platform = go.AddComponent<LocalizationPlatform>();
            platform.languageCodes.AddRange(new[] { "en", "de", "fr" });
            Assert.AreEqual("fr", LocalizationPlatform.GetCurrentLanguageCode());
            LocalizationPlatform.CycleLanguage();
            Assert.AreEqual(0, LocalizationPlatform.LanguageIndex);
            Assert.AreEqual(0, PlayerPrefs.GetInt(LocalizationPlatform.LanguageIndexKey));
            LocalizationPlatform.CycleLanguage();
            Assert.AreEqual("de", LocalizationPlatform.GetCurrentLanguageCode());
            Assert.AreEqual("fallback", LocalizationPlatform.GetText("plain", "fallback"), "no table for this language");
            Object.Destroy(go);
            Frames.Run(1);
        }
    }
}
