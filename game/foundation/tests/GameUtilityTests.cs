using System;
using System.IO;
using System.IO.Compression;
using System.Text;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class GameUtilityTests
    {
        string savedUrl;
        Func<byte[]> savedShipped;
        Func<bool> savedReachable;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            savedUrl = GameUtility.TextPackUrl;
            savedShipped = GameUtility.ShippedTextPackSource;
            savedReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            GameUtility.TextPackUrl = savedUrl;
            GameUtility.ShippedTextPackSource = savedShipped;
            GameUtility.NetworkReachable = savedReachable;
            PlayerPrefs.DeleteAll();
        }

        [TestCase("", 5381)]
        [TestCase("a", 177670)]
        [TestCase("abc", 193485963)]
        [TestCase("\uffff\uffff\uffff\uffff\uffff\uffff\uffff", -1023111490)]
        public void HashStringIsDjb2OverCodeUnits(string text, int expected)
        {
            Assert.AreEqual(expected, GameUtility.HashString(text));
        }

        [Test]
        public void NamesAreTrimmedExceptForTheHashCheck()
        {
            GameUtility.SetPrefString("  pack ", "text");
            Assert.AreEqual("text", GameUtility.GetPrefString("pack"));
            Assert.AreEqual("text", GameUtility.GetPrefString(" pack"));
            Assert.AreEqual(string.Empty, GameUtility.GetPrefString("absent"));
            Assert.IsTrue(GameUtility.IsPrefHashValid("pack", GameUtility.HashString("text")));
            Assert.IsFalse(GameUtility.IsPrefHashValid(" pack", GameUtility.HashString("text")));
            Assert.IsFalse(GameUtility.IsPrefHashValid("pack", 1));
        }

        [TestCase("Coin", TrevanConstants.Sound.Coin, 0)]
        [TestCase("coin", TrevanConstants.Sound.None, 1)]
        [TestCase("Nothing", TrevanConstants.Sound.None, 1)]
        public void ParseEnumIsExactAndLogsOtherwise(string text, TrevanConstants.Sound expected, int errors)
        {
            Assert.AreEqual(expected, GameUtility.ParseEnum<TrevanConstants.Sound>(text));
            Assert.AreEqual(errors, FoundationFixture.Logged(0, "ParseEnum"));
        }

        [Test]
        public void SoundCountIsTheNumberOfSounds()
        {
            Assert.AreEqual(Enum.GetValues(typeof(TrevanConstants.Sound)).Length, TrevanConstants.soundCount);
        }

        static byte[] MakePack()
        {
            using (var memory = new MemoryStream())
            {
                using (var archive = new ZipArchive(memory, ZipArchiveMode.Create, true))
                {
                    archive.CreateEntry("texts/");
                    Write(archive, "texts/en.txt", "first");
                    Write(archive, "en.txt", "second \u00e9\u20ac");
                    Write(archive, "texts/strings_de.json", "{\"hi\":\"Hallo\"}");
                    Write(archive, "empty.txt", "");
                    Write(archive, "..\\..\\outside\\fr.txt", "bonjour");
                }
                return memory.ToArray();
            }
        }

        static void Write(ZipArchive archive, string name, string text)
        {
            using (var writer = new StreamWriter(archive.CreateEntry(name).Open(), new UTF8Encoding(false)))
                writer.Write(text);
        }

        static LoadResponse RunStep()
        {
            var step = new GameUtility();
            Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()));
            return step.GetLoadResponse();
        }

        static void AssertPackStored()
        {
            Assert.AreEqual("second \u00e9\u20ac", GameUtility.GetPrefString("en"));
            Assert.AreEqual("{\"hi\":\"Hallo\"}", GameUtility.GetPrefString("strings_de"));
            Assert.IsTrue(PlayerPrefs.HasKey("gu_empty"));
            Assert.AreEqual(string.Empty, GameUtility.GetPrefString("empty"));
            Assert.IsFalse(PlayerPrefs.HasKey("gu_texts"));
            Assert.IsFalse(PlayerPrefs.HasKey("gu_"));
            Assert.AreEqual("bonjour", GameUtility.GetPrefString("fr"), "only the bare name becomes a key");
        }

        [Test]
        public void TheTextPackIsDownloadedAndUnpacked()
        {
            GameUtility.ShippedTextPackSource = () => { throw new AssertionException("the shipped copy was used"); };
            using (var server = new LoopbackServer(MakePack()))
            {
                GameUtility.TextPackUrl = server.Url("/textpack.zip");
                LoadResponse result = RunStep();
                Assert.IsTrue(result.done);
                Assert.IsTrue(result.succeeded);
                Assert.AreEqual(1, server.requests);
            }
            AssertPackStored();
        }

        [Test]
        public void APathOnTheCloudIsDownloadedFromTheCloudsAddress()
        {
            Func<string> server = CloudAddress.Server;
            GameUtility.ShippedTextPackSource = () => { throw new AssertionException("the shipped copy was used"); };
            try
            {
                using (var cloud = new LoopbackServer(MakePack()))
                {
                    CloudAddress.Server = () => cloud.Url("/api");
                    GameUtility.TextPackUrl = "/texts/textpack.zip";
                    Assert.IsTrue(RunStep().succeeded);
                    Assert.AreEqual(1, cloud.requests);
                }
            }
            finally
            {
                CloudAddress.Server = server;
            }
            Assert.AreEqual(1, FoundationFixture.Logged(3, "Text pack: downloading http://127.0.0.1:"));
            AssertPackStored();
        }

        // Offline the game has no cloud: the shipped copy, without a failed download.
        [Test]
        public void APathOnTheCloudWithoutACloudTakesTheShippedCopyAskingNoServer()
        {
            Func<string> server = CloudAddress.Server;
            GameUtility.ShippedTextPackSource = MakePack;
            try
            {
                CloudAddress.Server = () => null;
                GameUtility.TextPackUrl = "/texts/textpack.zip";
                Assert.IsTrue(RunStep().succeeded);
            }
            finally
            {
                CloudAddress.Server = server;
            }
            Assert.AreEqual(0, FoundationFixture.Logged(3, "Text pack: download"));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "Text pack: no cloud to download it from"));
            AssertPackStored();
        }

        [Test]
        public void TheShippedCopyIsUsedWhenTheServerIsDown()
        {
            string url;
            using (var server = new LoopbackServer(new byte[0]))
                url = server.Url("/textpack.zip");
            GameUtility.TextPackUrl = url;
            GameUtility.ShippedTextPackSource = MakePack;
            LoadResponse result = RunStep();
            Assert.IsTrue(result.succeeded);
            AssertPackStored();
        }

        [Test]
        public void ADownloadThatIsNoArchiveFallsBackToTheShippedCopy()
        {
            using (var server = new LoopbackServer(Encoding.ASCII.GetBytes("not a zip")))
            {
                GameUtility.TextPackUrl = server.Url("/textpack.zip");
                GameUtility.ShippedTextPackSource = MakePack;
                Assert.IsTrue(RunStep().succeeded);
            }
            AssertPackStored();
            Assert.AreEqual(1, FoundationFixture.Logged(0, "could not be unpacked"));
        }

        [Test]
        public void WithoutDownloadOrShippedCopyTheStepEndsUnsuccessfully()
        {
            using (var server = new LoopbackServer(new byte[0], 404))
            {
                GameUtility.TextPackUrl = server.Url("/missing.zip");
                GameUtility.ShippedTextPackSource = () => null;
                LoadResponse result = RunStep();
                Assert.IsTrue(result.done);
                Assert.IsFalse(result.succeeded);
                StringAssert.Contains("no text pack", result.message);
            }
        }

        [Test]
        public void WithoutNetworkTheShippedCopyIsUsed()
        {
            GameUtility.NetworkReachable = () => false;
            GameUtility.TextPackUrl = "http://127.0.0.1:1/never";
            GameUtility.ShippedTextPackSource = MakePack;
            Assert.IsTrue(RunStep().succeeded);
            AssertPackStored();
        }

        [Test]
        public void AFailedNetworkCheckGoesStraightToTheShippedCopy()
        {
            float asked = 0;
            FoundationServices.NetworkCheck = (seconds, success, failure) =>
            {
                asked = seconds;
                failure();
                return Empty();
            };
            GameUtility.TextPackUrl = "http://127.0.0.1:1/never";
            GameUtility.ShippedTextPackSource = MakePack;
            Assert.IsTrue(RunStep().succeeded);
            Assert.AreEqual(5.0f, asked);
            AssertPackStored();
        }

        static System.Collections.IEnumerator Empty()
        {
            yield break;
        }
    }
}
