using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using Newtonsoft.Json.Linq;
using OrvexEngine;

namespace Game.Tests
{
    // What each power-up the sample's shop sells does in the next race,
    // bought through the shop's own grant from the sample's table of items
    // (the folder GAME_SAMPLE_TEXTS names): an upgrade's level raises what
    // the race reads, a unit held is a stored continue that a knock-out uses.
    public class ShopSampleItemsRaceTests : RaceTest
    {
        const string SaleGroup = "3";

        [SetUp]
        public void LoadSampleShop()
        {
            ShopPurchasableManager.Reset();
            ShopPurchasableManager.LoadPurchasables(SampleTable(), ShopPurchasableManager.Instance.entries, false);
            SaveManager.Data.countedEntries.Clear();
            SaveManager.Data.multiplier = 1f;
            DefinitionRecord.Reset();
            DefinitionRecord.Instance.RecomputeStats();
        }

        [TearDown]
        public void EndShop()
        {
            ShopPurchasableManager.Reset();
            DefinitionRecord.Reset();
            PriceCatalogue.Reset();
        }

        static JToken SampleTable()
        {
            string folder = Environment.GetEnvironmentVariable("GAME_SAMPLE_TEXTS");
            Assert.IsFalse(string.IsNullOrEmpty(folder), "GAME_SAMPLE_TEXTS names no folder of the sample's texts");
            string path = Path.Combine(folder, ShopPurchasableManager.DocumentKey + ".json");
            Assert.IsTrue(File.Exists(path), path + " is missing");
            return JToken.Parse(File.ReadAllText(path));
        }

        // Bought as a player buys it: the shop's grant decides by the item's
        // kind whether it is a level or a unit.
        static void Buy(string id, int times)
        {
            var button = RaceFixture.Make("buy " + id).AddComponent<PurchaseButton>();
            button.itemId = id;
            for (int i = 0; i < times; ++i)
                Assert.IsTrue(ShopPurchasableManager.Instance.GrantPurchase(button), id + " is not on sale");
            DefinitionRecord.Instance.RecomputeStats();
        }

        static float ShieldSeconds(string name)
        {
            return ShieldSecondsOf(RacerTags.PlayerTag, name);
        }

        static float ShieldSecondsOf(string tag, string name)
        {
            RacerController racer = RaceFixture.MakeRacer(tag, tag + " " + name);
            var shield = RaceFixture.Make("shield " + name).AddComponent<TimedEffect>();
            racer.shieldEffect = shield;
            racer.ActivateShield();
            Assert.IsTrue(shield.isRunning);
            return shield.duration;
        }

        static float MagnetSeconds(string name)
        {
            return MagnetSecondsOf(RacerTags.PlayerTag, name);
        }

        static float MagnetSecondsOf(string tag, string name)
        {
            RacerController racer = RaceFixture.MakeRacer(tag, tag + " " + name);
            var magnet = RaceFixture.Make("magnet " + name).AddComponent<TimedEffect>();
            racer.magnetEffect = magnet;
            racer.ActivateMagnet();
            Assert.IsTrue(magnet.isRunning);
            return magnet.duration;
        }

        static float ScoreOfTenPoints(string name)
        {
            var keeper = RaceFixture.Make("score " + name).AddComponent<ScoreKeeper>();
            keeper.AddScore(10);
            return keeper.score;
        }

        static readonly Dictionary<string, Func<string, float>> RaceReadings = new Dictionary<string, Func<string, float>>
        {
            { "magnet", MagnetSeconds },
            { "shield", ShieldSeconds },
            { "score_boost", ScoreOfTenPoints },
        };

        // The upgrade and what each level adds to what the race reads of it:
        // seconds of the magnet and of the shield, points of an award of ten.
        public static readonly object[] UpgradeCases =
        {
            new object[] { "magnet", 2f },
            new object[] { "shield", 2f },
            new object[] { "score_boost", 5f },
        };

        [TestCaseSource(nameof(UpgradeCases))]
        public void EachLevelBoughtChangesTheRace(string id, float step)
        {
            Func<string, float> reading = RaceReadings[id];
            float unbought = reading("unbought");
            Buy(id, 1);
            Assert.AreEqual(1, new CountedItemTable(SaveManager.Data.countedEntries).GetCount(id), id + " is sold by levels");
            Assert.AreEqual(unbought + step, reading("one level"), 0.0001f, id + " at level 1");
            Buy(id, 1);
            Assert.AreEqual(unbought + 2f * step, reading("two levels"), 0.0001f, id + " at level 2");
        }

        // The levels are the player's: a computer racer's shield and magnet
        // run as long as before.
        [Test]
        public void AComputerRacersPowerUpsRunAsLongAsUnbought()
        {
            float shield = ShieldSecondsOf(RacerTags.OpponentTag, "unbought");
            float magnet = MagnetSecondsOf(RacerTags.OpponentTag, "unbought");
            Buy("shield", 2);
            Buy("magnet", 2);
            Assert.AreEqual(shield, ShieldSecondsOf(RacerTags.OpponentTag, "bought"), 0.0001f, "shield");
            Assert.AreEqual(magnet, MagnetSecondsOf(RacerTags.OpponentTag, "bought"), 0.0001f, "magnet");
            Assert.Greater(ShieldSeconds("bought"), shield, "the player's own shield runs longer");
        }

        [Test]
        public void AnExtraLifeBoughtIsTheNextKnockOutsFreeContinue()
        {
            PriceCatalogue.Reset();
            PriceCatalogue.Instance.SetContinuePrices(new[] { new Cost(0, 2, "c1"), new Cost(0, 4, "c2") });
            Buy(RaceSession.StoredContinueItem, 1);
            Assert.AreEqual(1, ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem), "sold by units");
            RaceSession session = RaceSessionTests.MakeSession();

            session.ComputeContinueCost();
            Assert.AreEqual(0, session.continueCost.secondAmount, "the bought life pays the first continue");
            Assert.AreEqual(1, ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem), "kept until taken");
            session.CommitStoredContinue();
            Assert.AreEqual(0, ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem), "used up by the continue");

            session.ComputeContinueCost();
            Assert.Greater(session.continueCost.secondAmount, 0, "the next continue is paid again");
            Assert.IsFalse(ShopPurchasableManager.TakeUnit(RaceSession.StoredContinueItem), "none is left to take");
        }

        // A power-up on sale with no effect tested here is one a player may pay for in vain.
        [Test]
        public void EveryPowerUpOnSaleHasItsEffectHere()
        {
            var tested = new List<string>(RaceReadings.Keys) { RaceSession.StoredContinueItem };
            var onSale = new List<string>();
            foreach (ShopPurchasable item in ShopPurchasableManager.Instance.entries)
                if (item.group == SaleGroup)
                    onSale.Add(item.id);
            CollectionAssert.AreEquivalent(tested, onSale);
        }
    }
}
