using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class RiderUnlockedGOPopupTests
    {
        const string Default = PlayerSaveData.DefaultVariantId;
        readonly TestObjects objects = new TestObjects();
        readonly List<string> loads = new List<string>();
        readonly List<string> finished = new List<string>();
        GameObject root;
        RiderUnlockedGOPopup popup;
        DefinitionEntry ann;
        LocalizedTextMesh[] labels;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {""name"": ""ann_name"", ""variants"": {""default"": ""ann_d""}}}, {}]}");
            ann = GameDataTables.Instance.TryGetEntry(0, "ann");
            RiderScreenServices.Current = new TestRiderScreenServices();
            objects.Make("scheduler").AddComponent<CoroutineScheduler>();
            RiderUnlockedGOPopup.LoadRoutine = RecordedLoad;
            root = objects.Make("popup");
            root.SetActive(false);
            popup = root.AddComponent<RiderUnlockedGOPopup>();
            popup.priceGroup = Part("price");
            popup.messageGroup = Part("message");
            popup.purchaseButton = popup.priceGroup.AddComponent<PurchaseButton>();
            labels = new LocalizedTextMesh[3];
            var parents = new Component[3];
            for (int i = 0; i < 3; ++i)
            {
                popup.slotRoots.Add(Part("slot " + i));
                parents[i] = Part("parent " + i).transform;
                labels[i] = Part("label " + i).AddComponent<LocalizedTextMesh>();
            }
            popup.slotParents = parents;
            popup.slotCurrentModels = new GameObject[3];
            popup.slotLabels = labels;
            root.SetActive(true);
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            RiderScreenServices.Current = null;
            RiderUnlockedGOPopup.LoadRoutine = RiderUnlockedGOPopup.LoaderRoutine;
            GameDataTables.Reset();
            loads.Clear();
            finished.Clear();
        }

        GameObject Part(string name)
        {
            GameObject part = objects.Make(name);
            part.transform.parent = root.transform;
            part.SetActive(false);
            return part;
        }

        IEnumerator RecordedLoad(int kind, string id, string variant, Transform parent, GameObject current,
                                 Action<GameObject> loaded, int poseMode)
        {
            loads.Add(id + "/" + variant);
            yield return new WaitForEndOfFrame();
            yield return new WaitForEndOfFrame();
            GameObject model = objects.Make(id + "/" + variant);
            finished.Add(model.name);
            loaded(model);
        }

        void Open(RiderUnlockedPopupRequest request)
        {
            popup.SetArguments(new EventPayload(request.GetArguments()));
        }

        [Test]
        public void OneRiderInInfoModeShowsOneModelWithoutPriceOrCaption()
        {
            Open(new RiderUnlockedPopupRequest("title", "message", null, false,
                                               new RiderUnlockedGOPopup.CharacterSettings(ann, Default, string.Empty)));
            Frames.Run(5);
            CollectionAssert.AreEqual(new[] { "ann/" + Default }, loads);
            Assert.IsFalse(popup.priceGroup.activeSelf);
            Assert.IsTrue(popup.messageGroup.activeSelf);
            Assert.IsFalse(labels[0].gameObject.activeSelf);
            Assert.IsTrue(popup.slotRoots[0].activeSelf);
            Assert.IsFalse(popup.slotRoots[1].activeSelf);
            Assert.IsFalse(popup.slotParents[1].gameObject.activeSelf);
        }

        [Test]
        public void PurchaseModeWithTwoBonusOutfitsLoadsThreeModelsInTurn()
        {
            Open(RiderUnlockedPopupRequest.ForRider("title", "message", true, ann, true));
            Assert.IsTrue(popup.priceGroup.activeSelf);
            Assert.IsFalse(popup.messageGroup.activeSelf);
            // The second load starts only once the first has finished.
            Assert.AreEqual(1, loads.Count);
            Assert.IsTrue(Frames.RunUntil(() => finished.Count == 3, 30));
            CollectionAssert.AreEqual(new[] { "ann/" + Default, "ann/bonus_a", "ann/bonus_b" }, loads);
            Assert.IsTrue(labels[1].gameObject.activeSelf && labels[2].gameObject.activeSelf);
        }

        [Test]
        public void BuyingInThePopupAcceptsItAndLeavesThePaymentToTheOpener()
        {
            SaveManager.Data.counterA = 300;
            RiderUnlockedPopupRequest request = RiderUnlockedPopupRequest.ForRider("title", "message", true, ann, false);
            Open(request);
            popup.purchaseButton.SetCost(new Cost(100, 0, "coins"));
            popup.purchaseButton.Buy();
            Assert.IsTrue(popup.accepted);
            Assert.AreEqual(300, SaveManager.Data.counterA);
        }

        [Test]
        public void ADefinitionOfAnotherKindLeavesItsSlotEmptyButShown()
        {
            Open(new RiderUnlockedPopupRequest("title", "message", null, false,
                                               new RiderUnlockedGOPopup.CharacterSettings("not a definition", Default, string.Empty)));
            Frames.Run(3);
            CollectionAssert.IsEmpty(loads);
            Assert.IsTrue(popup.slotRoots[0].activeSelf);
        }
    }
}
