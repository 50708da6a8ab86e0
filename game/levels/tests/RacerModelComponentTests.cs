using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RacerModelComponentTests : RaceTest
    {
        [Test]
        public void AModelWithoutACharacterEntryWarnsOnceAndKeepsWorking()
        {
            GameObject model = RaceFixture.Make("nobody_rival");
            var rival = model.AddComponent<RivalRacerAnimator>();
            Frames.Run(1);
            Assert.AreEqual(1, FoundationFixture.Logged(2, "no character nobody for model nobody_rival"));
            Assert.DoesNotThrow(() => { rival.SetWaiting(); rival.SetFlag(RivalRacerAnimator.MoveAFlag); rival.ResetFlags(); });
        }

        [Test]
        public void ARivalNamedAfterItsModelFileFindsTheCharacterWhoseIdHoldsTheSeparator()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                "{\"tables\": [ {\"rider_default\": {\"variants\": {\"default\": \"rider_nova_default\"}}, " +
                "\"rider_bolt\": {\"variants\": {\"default\": \"rider_bolt_default\"}}, " +
                "\"ann\": {\"variants\": {\"default\": \"ann_default\"}}}, {} ]}");
            GameDataTables.Reset();
            try
            {
                Assert.AreEqual("rider_default", RivalRacerAnimator.FindCharacterId("rider_nova_default_rival"));
                Assert.AreEqual("rider_bolt", RivalRacerAnimator.FindCharacterId("rider_bolt_default_rival"));
                Assert.AreEqual("ann", RivalRacerAnimator.FindCharacterId("ann_anything_rival"), "the first part when it is an id");
                Assert.AreEqual("rider", RivalRacerAnimator.FindCharacterId("rider_novak_rival"), "a file is matched whole");
                Assert.AreEqual(string.Empty, RivalRacerAnimator.FindCharacterId("__"));

                RaceFixture.Make("rider_bolt_default_rival").AddComponent<RivalRacerAnimator>();
                Frames.Run(1);
                Assert.AreEqual(0, FoundationFixture.Logged(2, "no character"));
            }
            finally
            {
                GameUtility.SetPrefString(GameDataTables.DocumentKey, string.Empty);
                GameDataTables.Reset();
            }
        }

        [Test]
        public void VariantChildrenShowOnlyVariantNamesAndHideAllLeavesOthers()
        {
            GameObject owner = RaceFixture.Make("piece");
            GameObject variant = new GameObject(VariantChildren.variantNames[2]);
            GameObject other = new GameObject("Other");
            variant.transform.parent = owner.transform;
            other.transform.parent = owner.transform;

            Assert.AreEqual(2, VariantChildren.IndexOf(VariantChildren.variantNames[2]));
            Assert.AreEqual(-1, VariantChildren.IndexOf("Other"));
            Assert.AreEqual(-1, VariantChildren.IndexOf(null));

            VariantChildren.HideAll(owner.transform);
            Assert.IsFalse(variant.activeSelf);
            Assert.IsTrue(other.activeSelf);
            other.SetActive(false);
            VariantChildren.Show(owner, "Other");
            Assert.IsFalse(other.activeSelf);
            VariantChildren.Show(owner, VariantChildren.variantNames[2]);
            Assert.IsTrue(variant.activeSelf);
            Assert.DoesNotThrow(() => VariantChildren.HideAll(RaceFixture.Make("bare").transform));
        }

        // A track piece laid by the world-section manager goes through its
        // numbered variant selection first: the named children must survive it.
        [Test]
        public void VariantChildrenOfALaidSectionSurviveItsVariantSelection()
        {
            GameObject section = RaceFixture.Make("section");
            GameObject banner = new GameObject("Banner");
            banner.transform.parent = section.transform;
            foreach (string name in VariantChildren.variantNames)
                new GameObject(name).transform.parent = banner.transform;

            VariantSelector.SelectVariant(section.transform, 1);
            Frames.Run(1);

            Assert.AreEqual(VariantChildren.variantNames.Length, banner.transform.childCount);
            VariantChildren.HideAll(banner.transform);
            VariantChildren.Show(banner, VariantChildren.variantNames[4]);
            for (int i = 0; i < VariantChildren.variantNames.Length; ++i)
                Assert.AreEqual(i == 4, banner.transform.Find(VariantChildren.variantNames[i]).gameObject.activeSelf,
                                VariantChildren.variantNames[i]);
        }
    }
}
