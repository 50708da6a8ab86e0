using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.IO.Compression;
using System.Text;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Random = System.Random;

namespace Game.Tests
{
    // What a damaged device or a hostile peer feeds the game's readers, made
    // from intact inputs by seeded mutations (flipped bits, a cut end, a
    // value of the wrong JSON type, a huge number): every reader ends with a
    // clean error or a value, never another exception, and what was intact
    // beside the damage is still there. The seeds are fixed, so a failure
    // names a reproducible round.
    [TestFixture]
    public class DamagedInputTests
    {
        const int Rounds = 200;

        static readonly string[] WrongValues =
        {
            "\"text\"", "null", "true", "[]", "{}", "-1", "1e999", "-1e999", "99999999999999999999999999",
            "2147483648", "-2147483649", "1e309", "0.0000000001", "\"\\ud800\"",
        };

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameDataTables.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            GameDataTables.Reset();
            FoundationFixture.Reset();
        }

        // One mutation of the bytes, chosen by the round's random source.
        static byte[] Damage(Random random, byte[] intact)
        {
            var bytes = (byte[])intact.Clone();
            switch (random.Next(4))
            {
            case 0:
                for (int flips = 1 + random.Next(4); flips > 0 && bytes.Length > 0; --flips)
                    bytes[random.Next(bytes.Length)] ^= (byte)(1 << random.Next(8));
                return bytes;
            case 1:
                Array.Resize(ref bytes, random.Next(bytes.Length));
                return bytes;
            case 2:
                // A length or count field taken over by a huge or negative number.
                if (bytes.Length >= 4)
                {
                    int at = random.Next(bytes.Length - 3);
                    byte[] huge = BitConverter.GetBytes(random.Next(2) == 0 ? int.MaxValue : -random.Next(1, 1000));
                    Array.Copy(huge, 0, bytes, at, 4);
                }
                return bytes;
            default:
                if (bytes.Length > 0)
                    bytes[random.Next(bytes.Length)] = (byte)random.Next(256);
                return bytes;
            }
        }

        // A JSON text damaged the ways a hand-edited or cut file is: one
        // value replaced by one of another type or a huge number, a cut end,
        // or flipped bytes.
        static string DamageJson(Random random, string intact)
        {
            if (random.Next(3) != 0)
                return Encoding.UTF8.GetString(Damage(random, Encoding.UTF8.GetBytes(intact)));
            var starts = new List<int>();
            for (int i = 1; i < intact.Length; ++i)
                if ((intact[i - 1] == ':' || intact[i - 1] == '[' || intact[i - 1] == ',') && intact[i] != ' ')
                    starts.Add(i);
            int start = starts[random.Next(starts.Count)];
            int end = start;
            int depth = 0;
            bool quoted = intact[start] == '"';
            for (end = start + 1; end < intact.Length; ++end)
            {
                char c = intact[end];
                if (quoted)
                {
                    if (c == '"')
                    {
                        ++end;
                        break;
                    }
                    continue;
                }
                if (c == '[' || c == '{')
                    ++depth;
                else if ((c == ']' || c == '}') && depth-- == 0)
                    break;
                else if (c == ',' && depth == 0)
                    break;
            }
            return intact.Substring(0, start) + WrongValues[random.Next(WrongValues.Length)] + intact.Substring(end);
        }

        static bool IsCleanCodecError(Exception e)
        {
            return e is IndexOutOfRangeException || e is ArgumentException || e is FormatException;
        }

        [Test]
        public void TheLanValueListReadsBackWholeAndRefusesDamageCleanly()
        {
            object[] values = { 1.5f, "lap \u00e9 \ud83d\ude00", 42, (byte)7, true, int.MinValue, string.Empty, false };
            var written = new BluetoothMessage();
            ValueListCodec.WriteTaggedValues(written, values);
            byte[] intact = written.Data;
            CollectionAssert.AreEqual(values, ValueListCodec.ReadTaggedValues(new BluetoothMessage(intact)));

            for (int round = 0; round < Rounds; ++round)
            {
                var random = new Random(round);
                byte[] damaged = Damage(random, intact);
                try
                {
                    object[] read = ValueListCodec.ReadTaggedValues(new BluetoothMessage(damaged));
                    Assert.LessOrEqual(read.Length, damaged.Length, "round {0}", round);
                }
                catch (Exception e)
                {
                    Assert.IsTrue(IsCleanCodecError(e), "round {0}: {1}", round, e);
                }
            }
        }

        const string TablesDocument =
            @"{""tables"": [{""rider"": {""stats"": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11], ""powerup"": ""RacerKind1""},
                            ""rider_b"": {""stats"": [2, 2]}},
                           {""board"": {""stats"": [10, 20, 30, 40, 50]}}],
               ""bonus"": [0, 0, 0, 0, 0.5]}";

        [Test]
        public void DamagedDataTablesReadAsWhatIsLeftWithoutThrowing()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, TablesDocument);
            Assert.AreEqual(55.5f, GameDataTables.GetCombinedStat(GameDataTables.Instance.GetPair("rider", "board"), 4));

            for (int round = 0; round < Rounds; ++round)
            {
                var random = new Random(1000 + round);
                GameDataTables.Reset();
                GameUtility.SetPrefString(GameDataTables.DocumentKey, DamageJson(random, TablesDocument));
                Assert.DoesNotThrow(() =>
                {
                    GameDataTables tables = GameDataTables.Instance;
                    DefinitionPair pair = tables.GetPair("rider", "board");
                    for (int stat = 0; stat < 12; ++stat)
                        GameDataTables.GetCombinedStat(pair, stat);
                    tables.TryGetEntry(0, "rider_b");
                    tables.GetTableEntries(1);
                    tables.GetBonus(4);
                }, "round {0}", round);
            }
        }

        static byte[] MakePack(string english)
        {
            using (var memory = new MemoryStream())
            {
                using (var archive = new ZipArchive(memory, ZipArchiveMode.Create, true))
                {
                    foreach (var entry in new[] { new[] { "texts/en.txt", english }, new[] { "texts/de.txt", "Hallo" } })
                        using (var writer = new StreamWriter(archive.CreateEntry(entry[0]).Open(), new UTF8Encoding(false)))
                            writer.Write(entry[1]);
                }
                return memory.ToArray();
            }
        }

        [Test]
        public void ADamagedTextPackEndsTheStepCleanlyAndKeepsTheStoredTexts()
        {
            Func<byte[]> savedShipped = GameUtility.ShippedTextPackSource;
            Func<bool> savedReachable = GameUtility.NetworkReachable;
            try
            {
                GameUtility.NetworkReachable = () => false;
                string english = new string('e', 400);
                byte[] intact = MakePack(english);
                for (int round = 0; round < Rounds / 5; ++round)
                {
                    var random = new Random(2000 + round);
                    GameUtility.SetPrefString("en", "stored english");
                    GameUtility.SetPrefString("de", "stored german");
                    byte[] damaged = Damage(random, intact);
                    GameUtility.ShippedTextPackSource = () => damaged;
                    var step = new GameUtility();
                    Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()), "round {0}", round);
                    Assert.IsTrue(step.GetLoadResponse().done, "round {0}", round);
                    // No text is dropped; a step that fails leaves every text the
                    // stored one.
                    Assert.IsNotEmpty(GameUtility.GetPrefString("en"), "round {0}", round);
                    Assert.IsNotEmpty(GameUtility.GetPrefString("de"), "round {0}", round);
                    // A step that fails leaves every text the stored one; one that
                    // succeeds stores the pack's own texts (a damaged name may leave
                    // a stored one), never a damaged text.
                    if (step.GetLoadResponse().succeeded)
                    {
                        CollectionAssert.Contains(new[] { "stored english", english }, GameUtility.GetPrefString("en"),
                                                  "round {0}", round);
                        CollectionAssert.Contains(new[] { "stored german", "Hallo" }, GameUtility.GetPrefString("de"),
                                                  "round {0}", round);
                    }
                    else
                    {
                        Assert.AreEqual("stored english", GameUtility.GetPrefString("en"), "round {0}", round);
                        Assert.AreEqual("stored german", GameUtility.GetPrefString("de"), "round {0}", round);
                    }
                }
            }
            finally
            {
                GameUtility.ShippedTextPackSource = savedShipped;
                GameUtility.NetworkReachable = savedReachable;
            }
        }

        static string Hashed(string key)
        {
            return GameUtility.HashString(key).ToString(CultureInfo.InvariantCulture);
        }

        [Test]
        public void ADamagedSavedValueLoadsWithoutThrowingAndKeepsTheIntactOnes()
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_default", false).Add(1, "board_default", false);
            var step = new SaveLoadStep();
            Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()));
            Assert.IsTrue(step.GetLoadResponse().succeeded);
            SaveManager.Data.SetCounterA(1234);
            SaveManager.Data.SetProfileText("Ada \u00e9");
            SaveManager.Data.stringListA.Add("goal_one");
            SaveManager.SaveEverything();
            string profile = PlayerPrefs.GetString(Hashed(SaveKeys.ProfileText));
            string list = PlayerPrefs.GetString(Hashed(SaveKeys.StringListAB));

            for (int round = 0; round < Rounds; ++round)
            {
                var random = new Random(3000 + round);
                string key = random.Next(2) == 0 ? Hashed(SaveKeys.ProfileText) : Hashed(SaveKeys.StringListAB);
                string intact = key == Hashed(SaveKeys.ProfileText) ? profile : list;
                PlayerPrefs.SetString(Hashed(SaveKeys.ProfileText), profile);
                PlayerPrefs.SetString(Hashed(SaveKeys.StringListAB), list);
                if (random.Next(4) == 0)
                    PlayerPrefs.SetString(key, WrongValues[random.Next(WrongValues.Length)]);
                else
                    PlayerPrefs.SetString(key, Encoding.UTF8.GetString(Damage(random, Encoding.UTF8.GetBytes(intact))));
                SaveManager.Data = new PlayerSaveData();
                Assert.DoesNotThrow(() => SaveManager.Load(), "round {0}", round);
                Assert.AreEqual(1234, SaveManager.Data.counterA, "round {0}", round);
            }
        }
    }
}
