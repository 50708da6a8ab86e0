using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A save written by one player process and loaded by the next: the first
    // test leaves the preferences file (as the device keeps it between runs)
    // in GAME_SAVE_HANDOFF, the second starts from that file. Run one after
    // the other by CTest, each in its own process.
    [TestFixture]
    public class SaveAcrossProcessesTests
    {
        const string RelativePathFile = "relative-path.txt";

        static string Handoff()
        {
            string folder = Environment.GetEnvironmentVariable("GAME_SAVE_HANDOFF");
            Assert.IsFalse(string.IsNullOrEmpty(folder), "GAME_SAVE_HANDOFF names the hand-off folder");
            return folder;
        }

        static string Home()
        {
            return Environment.GetEnvironmentVariable("ORVEX_DATA_HOME");
        }

        static void Prepare()
        {
            FoundationFixture.Reset();
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_default", false).Add(0, "rider_slow", false)
                .Add(1, "board_default", false);
        }

        // The store's file: the one file of the data home that holds the scheme key.
        static string PreferencesFile()
        {
            foreach (string file in Directory.GetFiles(Home(), "*", SearchOption.AllDirectories))
                if (File.ReadAllText(file).Contains(SavedValueScrambler.SchemeKey))
                    return file;
            Assert.Fail("no preferences file under the data home");
            return null;
        }

        [Test, Explicit]
        public void Write()
        {
            Prepare();
            Assert.IsTrue(FoundationFixture.RunToEnd(new SaveLoadStep().LoadRoutine()));
            PlayerSaveData d = SaveManager.Data;
            d.SetCounterA(4321);
            d.SetProfileText("Zo\u00eb");
            d.stringListA.Add("goal_two");
            d.AddItemVariant(0, "rider_slow", "gold", true, true, false);
            d.dateA = new DateTime(2025, 1, 2, 3, 4, 5);
            MissionSaveRoundTrip.Fill(d);
            SaveManager.Save();
            PrefsProbe.PrefsRestart();

            string file = PreferencesFile();
            string text = File.ReadAllText(file);
            string hashed = GameUtility.HashString(SaveKeys.StringListAB).ToString(CultureInfo.InvariantCulture);
            StringAssert.StartsWith("-", hashed);
            StringAssert.Contains("\t" + hashed + "\t", text);
            StringAssert.Contains("\t" + SavedValueScrambler.SchemeKey + "\t1", text);
            StringAssert.DoesNotContain("\t" + SaveKeys.CounterA + "\t", text);
            StringAssert.DoesNotContain("goal_two", text);

            string folder = Handoff();
            Directory.CreateDirectory(folder);
            File.Copy(file, Path.Combine(folder, "preferences"), true);
            File.WriteAllText(Path.Combine(folder, RelativePathFile), file.Substring(Home().Length + 1));
        }

        [Test, Explicit]
        public void Read()
        {
            string folder = Handoff();
            PrefsProbe.PrefsRestart();
            string target = Path.Combine(Home(), File.ReadAllText(Path.Combine(folder, RelativePathFile)));
            Directory.CreateDirectory(Path.GetDirectoryName(target));
            File.Copy(Path.Combine(folder, "preferences"), target, true);
            var config = new TestGameConfig();
            config.values[SavedValueScrambler.SchemeConfigKey] = 1;
            config.values[SavedValueScrambler.MaskConfigKey] = FoundationFixture.MaskConfig;
            FoundationServices.Config = config;
            FoundationServices.CloudKeyValue = new TestCloudKeyValueStore();
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_default", false).Add(0, "rider_slow", false)
                .Add(1, "board_default", false);

            Assert.IsTrue(FoundationFixture.RunToEnd(new SaveLoadStep().LoadRoutine()));
            PlayerSaveData d = SaveManager.Data;
            Assert.AreEqual(SaveManager.DataVersionText, d.previousDataVersion);
            Assert.AreEqual(4321, d.counterA);
            Assert.AreEqual("Zo\u00eb", d.profileText);
            CollectionAssert.AreEqual(new[] { "goal_two" }, d.stringListA);
            Assert.AreEqual("gold", d.FindOwnedItem(0, "rider_slow").selectedVariant);
            Assert.AreEqual(new DateTime(2025, 1, 2, 3, 4, 5), d.dateA);
            MissionSaveRoundTrip.Check(d);
        }
    }
}
