using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SavePatcherTests
    {
        GameObject host;
        SavePatcher patcher;

        sealed class RecordingPopups : IPatchPopups
        {
            public bool idle = true;
            public readonly List<string> shown = new List<string>();
            public bool IsIdle { get { return idle; } }
            public void ShowMessage(string text) { shown.Add("message " + text); }
            public void ShowReward(int amountB, int amountA) { shown.Add("reward " + amountB + " " + amountA); }
        }

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            // The scrambling scheme is stored before any value, as after a first save.
            SaveManager.SaveEverything();
            host = new GameObject("patcher");
            patcher = host.AddComponent<SavePatcher>();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            SavePatcher.Popups = null;
            Object.Destroy(host);
            Frames.Run(1);
        }

        static int Pack(int a, int b, int c, int d)
        {
            return (a << 24) | (b << 16) | (c << 8) | d;
        }

        [TestCase("1.2.3", 1, 2, 3, 0, 0)]
        [TestCase("1,2,3,4", 1, 2, 3, 4, 0)]
        [TestCase("1.300.3", 1, 0, 3, 0, 1)]
        [TestCase("1.x.2", 1, 0, 2, 0, 1)]
        [TestCase("1.2.3.4.5", 1, 2, 3, 4, 1)]
        [TestCase("", 0, 0, 0, 0, 0)]
        public void VersionsPackOneBytePerPart(string text, int a, int b, int c, int d, int errors)
        {
            LogProbe.LogStart();
            Assert.AreEqual(Pack(a, b, c, d), SavePatcher.ParseVersion(text));
            Assert.AreEqual(errors, FoundationFixture.Logged(0, "SavePatcher"));
        }

        void Load(string json)
        {
            GameUtility.SetPrefString(SavePatcher.PatchPrefsKey, json);
            Assert.IsTrue(FoundationFixture.RunToEnd(patcher.LoadPatches()));
        }

        const string Patches = @"{ ""patches"": [
            { ""version"": ""1.2.0"", ""changes"": [ { ""operation"": ""Set"", ""type"": ""Int"", ""key"": ""coins"", ""value"": ""5"" } ] },
            { ""version"": ""1.3.0"", ""changes"": [
                { ""operation"": ""Add"", ""type"": ""Int"", ""key"": ""gems"", ""value"": ""2.9"" },
                { ""operation"": ""Add"", ""type"": ""Float"", ""key"": ""speed"", ""value"": ""oops"" },
                { ""operation"": ""Add"", ""type"": ""String"", ""key"": ""name"", ""value"": ""new-"" },
                { ""operation"": ""Explode"", ""key"": ""x"" },
                { ""operation"": ""Command"", ""command"": ""nothing"" } ] } ] }";

        [Test]
        public void OnlyStrictlyNewerPatchesApply()
        {
            Load(Patches);
            Assert.AreEqual(2, patcher.patches.Count);
            Assert.IsTrue(patcher.statusLoaded);
            PersistentDataSerialization.SetInt("coins", 1);
            PersistentDataSerialization.SetInt("gems", 10);
            PersistentDataSerialization.SetFloat("speed", 1.5f);
            PersistentDataSerialization.SetString("name", "old");
            LogProbe.LogStart();
            patcher.ApplyPatches("1.2.0");
            Assert.AreEqual(1, PersistentDataSerialization.GetInt("coins"), "the patch of exactly the old version is not applied");
            Assert.AreEqual(12, PersistentDataSerialization.GetInt("gems"));
            Assert.AreEqual(1.5f, PersistentDataSerialization.GetFloat("speed"), "a value that does not parse adds 0");
            Assert.AreEqual("new-old", PersistentDataSerialization.GetString("name"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "unknown command nothing"));
        }

        [TestCase("", false)]
        [TestCase("0.0", false)]
        [TestCase("1.2.0", true)]
        [TestCase("1.3.0", false)]
        public void PendingPatchesNeedAKnownOlderVersion(string old, bool pending)
        {
            Load(Patches);
            Assert.AreEqual(pending, patcher.HasPendingPatches(old));
        }

        [Test]
        public void ADocumentThatDoesNotParseAddsNoPatchAndLogsOnce()
        {
            LogProbe.LogStart();
            Load("{ \"patches\": [ ");
            Assert.AreEqual(0, patcher.patches.Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, SavePatcher.PatchPrefsKey));
        }

        [Test]
        public void AddingOnePatchTwiceKeepsOne()
        {
            var patch = new SavePatch();
            Assert.IsTrue(patcher.AddPatch(patch));
            Assert.IsFalse(patcher.AddPatch(patch));
            Assert.IsTrue(patcher.AddPatch(new SavePatch()), "equal only to itself");
        }

        [Test]
        public void MessagesWaitForAnIdlePopupManagerAndKeepTheirOrder()
        {
            var popups = new RecordingPopups { idle = false };
            patcher.ShowMessage("one");
            patcher.ShowMessage("two");
            Frames.Run(2);
            SavePatcher.Popups = popups;
            Frames.Run(2);
            Assert.AreEqual(0, popups.shown.Count);
            popups.idle = true;
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { "message one", "message two" }, popups.shown);
        }

        [Test]
        public void TheBonusTurnsCollectionsAndPendingAmountsIntoCurrency()
        {
            var popups = new RecordingPopups();
            SavePatcher.Popups = popups;
            PersistentDataSerialization.SetInt(SavePatcher.BonusKeyCurrencyA, 10);
            PersistentDataSerialization.SetInt(SavePatcher.BonusKeyPending, 4);
            PersistentDataSerialization.SetStringUnscrambled(SavePatcher.CollectionKeyA, "{\"category0\":[\"a\",\"b\"],\"other\":[\"c\"]}");
            PersistentDataSerialization.SetStringUnscrambled(SavePatcher.CollectionKeyB, "[1,-3,2]");
            patcher.RunCommand(SavePatcher.CommandGrantBonus, "2.5");
            Assert.AreEqual(20, PersistentDataSerialization.GetInt(SavePatcher.BonusKeyCurrencyA));
            Assert.AreEqual(300 + 150, PersistentDataSerialization.GetInt(SavePatcher.BonusKeyCurrencyB));
            Assert.AreEqual(0, PersistentDataSerialization.GetInt(SavePatcher.BonusKeyPending));
            Assert.AreEqual(1, PersistentDataSerialization.GetInt(SavePatcher.BonusKeyDone));
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "reward 450 10" }, popups.shown);
        }

        const string CoinPatch = @"{ ""patches"": [
            { ""version"": ""1"", ""changes"": [ { ""operation"": ""Add"", ""type"": ""Int"", ""key"": ""counterA"", ""value"": ""100"" } ] } ] }";

        [Test]
        public void APatchedSavedValueReachesTheLoadedSaveAndItsNextWrite()
        {
            SaveManager.Data.SetCounterA(250);
            SaveManager.SaveEverything();
            Load(CoinPatch);
            patcher.ApplyPatches("0.9");
            Assert.AreEqual(350, SaveManager.Data.counterA);
            SaveManager.SaveEverything();
            Assert.AreEqual(350, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
        }

        [Test]
        public void ABonusPatchPaysIntoTheLoadedSavesWallet()
        {
            SaveManager.Data.SetCounterA(250);
            SaveManager.SaveEverything();
            PersistentDataSerialization.SetInt(SavePatcher.BonusKeyPending, 40);
            Load(@"{ ""patches"": [ { ""version"": ""1"", ""changes"": [
                { ""operation"": ""Command"", ""command"": ""grantBonus"", ""argument"": ""2"" } ] } ] }");
            patcher.ApplyPatches("0.9");
            Assert.AreEqual(330, SaveManager.Data.counterA);
            SaveManager.SaveEverything();
            Assert.AreEqual(330, PersistentDataSerialization.GetInt(SaveKeys.CounterA));
        }

        // The start-up step: a save older than a patch is patched once, a
        // save of this version is left alone, and without a document the
        // start goes on after naming it.
        [TestCase("0.9", CoinPatch, 350, 1)]
        [TestCase("1", CoinPatch, 250, 0)]
        [TestCase("", CoinPatch, 250, 0)]
        [TestCase("0.9", "", 250, 0)]
        public void TheStartUpStepPatchesAnOlderSave(string previous, string document, int coins, int patched)
        {
            SaveManager.Data.SetCounterA(250);
            SaveManager.SaveEverything();
            SaveManager.Data.previousDataVersion = previous;
            GameUtility.SetPrefString(SavePatcher.PatchPrefsKey, document);
            var step = new SavePatchStep();
            LogProbe.LogStart();
            Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()));
            Assert.IsTrue(step.GetLoadResponse().succeeded);
            Assert.AreEqual(coins, SaveManager.Data.counterA);
            Assert.AreEqual(patched, FoundationFixture.Logged(3, "SavePatcher: the save of version " + previous + " is patched"));
            Assert.AreEqual(document.Length == 0 ? 1 : 0, FoundationFixture.Logged(0, "SavePatcher: no patch document"));
        }
    }
}
